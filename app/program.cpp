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
    app.run();
    access.stop();
    app.shutdown();
    return 0;
}

}  // namespace vesk
