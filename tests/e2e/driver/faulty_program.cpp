// The program with a fault built in, for the end-to-end tests of the error boxes:
//   vesk-e2e-faulty press   the main window gets a 20 x 10 area at (100, 370) of its
//                           client area whose press escapes with an error
//   vesk-e2e-faulty build   the window set fails to build after the main window
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/program.h"
#include "platform/native_backend.h"
#include "toolkit/control.h"
#include "windows/Unit1.h"

namespace {

class TFaulty : public vesk::TControl {
public:
    std::string_view kind() const override { return "TFaulty"; }

protected:
    bool handle(const vesk::Event& e) override {
        if (e.type == vesk::EventType::MouseDown) throw std::runtime_error("Access violation");
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bool on_press = argc > 1 && std::strcmp(argv[1], "press") == 0;
    std::string error;
    auto backend = vesk::open_native_backend(error);
    if (!backend) {
        std::fprintf(stderr, "vesk-e2e-faulty: %s\n", error.c_str());
        return 1;
    }
    auto build = [on_press](vesk::TApplication& app, vesk::WindowSet& set) -> vesk::Status {
        vesk::Status s = vesk::create_window_set(app, set);
        if (!s) return s;
        if (!on_press) throw std::runtime_error("kinds table: no row for TEdit");
        auto& faulty = set.Form1->add_child(std::make_unique<TFaulty>());
        faulty.set_bounds({100, 370, 20, 10});
        return s;
    };
    return vesk::run_program(*backend, "vesk", build);
}
