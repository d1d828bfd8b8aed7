// The program's entry: open the display, then run the program on it.
#include <cstdio>
#include <string>

#include "app/program.h"
#include "platform/process.h"
#include "platform/native_backend.h"

int main(int /*argc*/, char** argv) {
    std::string error;
    auto backend = vesk::open_native_backend(error);
    if (!backend) {
        std::fprintf(stderr, "vesk: %s\n", error.c_str());
        return 1;
    }
    return vesk::run_program(*backend, vesk::executable_path(argv[0] ? argv[0] : "vesk"));
}
