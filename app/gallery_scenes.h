// The pictures of the windows as a user would see them. A scene builds the whole
// window set on the headless backend, lets its setup act as a user would (events
// injected, then run until idle), and renders one window: its client area and menu
// bar, the frame and title bar of a sizeable window around them (a frameless window
// has neither), and every pop-up window the setup left open (menus, drop-down
// lists) over the desktop where they stand.
//
// The gallery writes the scenes to PNG files; the golden test compares them with
// the pictures kept in the repository. A new picture is one line of the table in
// gallery_scenes.cpp.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/window_set.h"
#include "gfx/canvas.h"
#include "gfx/font.h"
#include "platform/headless/headless_backend.h"

namespace vesk::gallery {

// The window set of one run, built as the program builds it, on a headless backend.
class Session {
public:
    explicit Session(FontEngine& fonts);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Whether the seven windows were built; otherwise error() says why.
    bool is_built() const { return m_built; }
    const std::string& error() const { return m_error; }

    HeadlessBackend& backend() { return m_backend; }
    TApplication& app() { return *m_app; }
    WindowSet& windows() { return m_set; }
    // Handles what is queued and repaints, as the event loop does when it goes idle.
    void run() { m_app->process_events(); }

private:
    HeadlessBackend m_backend;
    std::unique_ptr<TApplication> m_app;
    WindowSet m_set;
    bool m_built = false;
    std::string m_error;
};

struct Scene {
    std::string_view file;              // "form1.png"
    TForm& (*window)(WindowSet&);       // the window shown in the picture
    void (*setup)(Session&) = nullptr;  // what the user does first; null: the windows as built
};

// Every scene, in the order the gallery writes them.
std::span<const Scene> scenes();
const Scene* find_scene(std::string_view file);

// The picture of a scene on a fresh window set, or nothing with error set.
std::optional<Canvas> render(const Scene& scene, FontEngine& fonts, std::string& error);

// The picture of one window of a session as it stands now.
Canvas render_window(Session& session, TForm& form);

}  // namespace vesk::gallery
