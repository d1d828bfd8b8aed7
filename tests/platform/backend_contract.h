// What every backend must report alike, as one table: which window a key is
// reported for (the key window, never a popup, grab or no grab), when a grab is
// lost, and the application's minimise and restore. Run against the headless
// backend (backend_contract_test.cpp) and against the Windows backend.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"

namespace vesk::contract {

// What the window system sees the user or the program do, in order.
enum class Step { ShowMain, ShowFramed, ShowPopup, GrabPopup, ReleaseGrab, TypeKey, Minimize, Restore };
enum class Role { Main, Framed, Popup };

struct Reported {
    EventType type;
    Role window;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Reported> expected;  // the events of the types below, in order
};

// The event types the table speaks of; a backend's others (focus, exposures) differ.
inline bool in_contract(EventType t) {
    return t == EventType::KeyDown || t == EventType::CaptureLost || t == EventType::AppMinimized ||
           t == EventType::AppRestored;
}

inline const std::vector<Case>& cases() {
    using enum Step;
    static const std::vector<Case> table = {
        {"a key goes to the shown main window", {ShowMain, TypeKey}, {{EventType::KeyDown, Role::Main}}},
        {"a key goes to the active framed window",
         {ShowMain, ShowFramed, TypeKey},
         {{EventType::KeyDown, Role::Framed}}},
        {"a popup's grab leaves the keys with the window it belongs to",
         {ShowMain, ShowPopup, GrabPopup, TypeKey},
         {{EventType::KeyDown, Role::Main}}},
        {"a released grab is not lost",
         {ShowMain, ShowPopup, GrabPopup, ReleaseGrab, TypeKey},
         {{EventType::KeyDown, Role::Main}}},
        {"minimising loses the grab, then reports for the main window",
         {ShowMain, ShowPopup, GrabPopup, Minimize},
         {{EventType::CaptureLost, Role::Popup}, {EventType::AppMinimized, Role::Main}}},
        {"a repeated minimise or restore reports nothing more",
         {ShowMain, Minimize, Minimize, Restore, Restore},
         {{EventType::AppMinimized, Role::Main}, {EventType::AppRestored, Role::Main}}},
    };
    return table;
}

// How a test reaches a backend's window system.
class Driver {
public:
    virtual ~Driver() = default;
    virtual Backend& backend() = 0;
    // The keyboard sends a key press to whichever window has the focus.
    virtual void type_key(Key k) = 0;
    virtual std::vector<Event> drain() = 0;
};

// Runs one case on a backend with no windows yet: a frameless main window, a
// framed window and a popup of the main window, shown as the steps say.
inline void run(Driver& d, const Case& c) {
    SCOPED_TRACE(c.name);
    Backend& b = d.backend();
    WindowSpec main_spec{WindowKind::Frameless, "Main", {0, 0, 200, 120}, true, 0};
    main_spec.main = true;
    const WindowId main = b.create_window(main_spec);
    const WindowId framed = b.create_window({WindowKind::Sizeable, "Framed", {300, 200, 160, 100}, false, 0});
    const WindowId popup = b.create_window({WindowKind::Popup, "Popup", {20, 40, 80, 60}, false, main});
    ASSERT_TRUE(main && framed && popup);
    d.drain();
    std::vector<Event> seen;
    auto collect = [&] {
        for (const Event& e : d.drain())
            if (in_contract(e.type)) seen.push_back(e);
    };
    for (Step s : c.steps) {
        switch (s) {
        case Step::ShowMain: b.show_window(main, true); break;
        case Step::ShowFramed: b.show_window(framed, true); break;
        case Step::ShowPopup: b.show_window(popup, false); break;
        case Step::GrabPopup: ASSERT_TRUE(b.grab_pointer(popup, CursorShape::Arrow, 0)); break;
        case Step::ReleaseGrab: b.release_grab(); break;
        case Step::TypeKey: d.type_key(Key::Down); break;
        case Step::Minimize: b.minimize_application(); break;
        case Step::Restore: b.restore_application(); break;
        }
        collect();
    }
    auto id_of = [&](Role r) { return r == Role::Main ? main : r == Role::Framed ? framed : popup; };
    ASSERT_EQ(seen.size(), c.expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].type, c.expected[i].type) << "event " << i;
        EXPECT_EQ(seen[i].window, id_of(c.expected[i].window)) << "event " << i;
    }
    b.release_grab();
    b.restore_application();
    d.drain();
    for (WindowId id : {popup, framed, main}) b.destroy_window(id);
}

}  // namespace vesk::contract
