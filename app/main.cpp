// The program's entry: open the display, then run the program on it.
#include <cstdio>
#include <string>

#include "app/program.h"
#include "platform/process.h"
#ifdef _WIN32
#include "platform/win32/win32_backend.h"
#else
#include "platform/x11/x11_backend.h"
#endif

int main(int /*argc*/, char** argv) {
    std::string error;
#ifdef _WIN32
    auto backend = vesk::open_win32_backend(error);
#else
    auto backend = vesk::open_x11_backend(error);
#endif
    if (!backend) {
        std::fprintf(stderr, "vesk: %s\n", error.c_str());
        return 1;
    }
    return vesk::run_program(*backend, vesk::executable_path(argv[0] ? argv[0] : "vesk"));
}
