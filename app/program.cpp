#include "app/program.h"

#include <cstdio>
#include <exception>

#include "app/accessibility.h"
#include "app/application.h"
#include "app/window_set.h"
#include "gfx/font.h"

namespace vesk {

int run_program(Backend& backend, const std::string& exe_path) {
    std::unique_ptr<FontEngine> fonts;
    try {
        fonts = std::make_unique<FontEngine>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vesk: %s\n", e.what());
        return 1;
    }
    TApplication app(backend, *fonts, exe_path);
    StartupShow show = backend.startup_show();
    app.start();

    app.initialize();
    WindowSet set;
    if (Status s = create_window_set(app, set); !s) {
        app.report_build_failure(s.error());
        app.shutdown();
        return 1;
    }

    TForm* main = app.main_form();
    if (main != nullptr) {
        if (show == StartupShow::Maximized) main->set_window_state(WindowState::wsMaximized);
        if (show == StartupShow::MinimizedNoActivate) backend.minimize_application();
    }
    AccessibilitySupport access(app);
    app.set_on_first_frame([&access] { access.start(); });
    app.run();
    access.stop();
    app.shutdown();
    return 0;
}

}  // namespace vesk
