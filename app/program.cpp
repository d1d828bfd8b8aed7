#include "app/program.h"

#include <cstdio>
#include <exception>

#include "app/accessibility.h"
#include "app/application.h"
#include "gfx/font.h"
#include "resources/embedded.h"

namespace vesk {

int run_program(Backend& backend, const std::string& exe_path) {
    return run_program(backend, exe_path, create_window_set);
}

int run_program(Backend& backend, const std::string& exe_path, const WindowSetBuilder& build) {
    std::unique_ptr<FontEngine> fonts;
    try {
        const EmbeddedFaces faces = embedded_faces();
        fonts = std::make_unique<FontEngine>(faces.regular, faces.bold);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vesk: %s\n", e.what());
        return 1;
    }
    TApplication app(backend, *fonts, exe_path);
    StartupShow show = backend.startup_show();

    // Whatever fails until the window set stands, returned or thrown, ends the
    // program with the "Application Error" box and exit code 1.
    WindowSet set;
    Status built = ok_status();
    try {
        app.start();
        app.initialize();
        built = build(app, set);
    } catch (...) {
        built = current_exception_error();
    }
    if (!built) {
        try {
            app.report_build_failure(built.error());
        } catch (...) {
            // The line on standard error went out first; the box could not be shown.
        }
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
    // The end of the run, once: after the loop, or inside the window system's
    // session end, which may not let the loop return.
    bool ended = false;
    auto end_run = [&] {
        if (ended) return;
        ended = true;
        access.stop();
        app.shutdown();
    };
    backend.set_session_end_handler(end_run);
    app.run();
    backend.set_session_end_handler(nullptr);
    end_run();
    return 0;
}

}  // namespace vesk
