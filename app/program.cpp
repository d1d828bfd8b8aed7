#include "app/program.h"

#include <cstdio>
#include <exception>

#include "app/application.h"
#include "app/window_set.h"
#include "gfx/font.h"
#include "gfx/picture.h"

namespace vesk {
namespace {

// The program's icon resource for the task-bar entry; an empty list when it cannot
// be read leaves the window system's generic icon.
std::vector<IconImage> application_icon() {
    std::string error;
    auto picture = load_picture("app_icon.ico", error);
    if (!picture) return {};
    return picture->icon_images();
}

}  // namespace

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
    backend.set_application_title(app.title());
    std::vector<IconImage> icon = application_icon();
    backend.set_application_icon(icon);
    backend.show_application(show == StartupShow::MinimizedNoActivate);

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
    app.run();
    app.shutdown();
    return 0;
}

}  // namespace vesk
