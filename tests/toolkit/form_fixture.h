// Small windows built in code on the headless backend, with test controls that
// fill their rectangle with one colour and record what they hear.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/png_writer.h"
#include "platform/headless/headless_backend.h"
#include "resources/embedded.h"
#include "toolkit/form.h"

namespace vesk::test {

inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kCyan{0, 255, 255};

// What a test control heard, with the position in its own coordinates.
struct Heard {
    EventType type;
    Point pos;
    FocusReason reason;
};

template <typename Base>
class Recording : public Base {
public:
    std::vector<Heard> heard;
    Rgb fill{0, 0, 0};

    void paint(Canvas& c) const override { c.fill_rect({0, 0, this->bounds().width, this->bounds().height}, fill); }
    int count(EventType t) const {
        int n = 0;
        for (const Heard& h : heard) n += h.type == t;
        return n;
    }
    const Heard* last(EventType t) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->type == t) return &*it;
        return nullptr;
    }

protected:
    bool handle(const Event& e) override {
        heard.push_back({e.type, e.pos, e.focus_reason});
        return true;
    }
};

// A windowed control that can hold the focus (a tab stop unless told otherwise).
class Box : public Recording<TWinControl> {
public:
    Box() { set_tab_stop(true); }
    std::string_view kind() const override { return "TBox"; }
    bool wants_arrows() const override { return uses_arrows; }
    bool wants_tab() const override { return uses_tab; }
    bool uses_arrows = false;
    bool uses_tab = false;
};

// A windowed container that never takes the focus, as a group box.
class Group : public Recording<TWinControl> {
public:
    std::string_view kind() const override { return "TGroup"; }
    bool accepts_focus() const override { return false; }
};

// A non-windowed control, as a label or a picture.
class Patch : public Recording<TControl> {
public:
    std::string_view kind() const override { return "TPatch"; }
};

template <typename T>
T& add(TWinControl& parent, Rect r, Rgb fill = {0, 0, 0}, const char* name = "") {
    auto c = std::make_unique<T>();
    T& ref = *c;
    ref.set_name(name);
    ref.set_bounds(r);
    ref.fill = fill;
    parent.add_child(std::move(c));
    return ref;
}

class FormTest : public ::testing::Test {
protected:
    static FontEngine& fonts() {
        static FontEngine engine(embedded_faces().regular, embedded_faces().bold);
        return engine;
    }

    HeadlessBackend backend;
    UiContext ui{backend, fonts()};

    std::unique_ptr<TForm> make_form(BorderStyle style = BorderStyle::bsNone, Rect bounds = {0, 0, 200, 150}) {
        auto f = std::make_unique<TForm>(ui);
        f->set_border_style(style);
        f->set_bounds(bounds);
        f->set_color(Color::system(SysColor::BtnFace));
        return f;
    }

    // The application loop's part that tests need: every queued event to its window,
    // then every window repaints what is dirty.
    void run_until_idle() {
        Event e;
        while (backend.poll_event(e))
            if (NativeTarget* t = ui.target(e.window)) t->handle_native(e);
        for (auto& [id, t] : ui.targets) t->flush();
    }

    void show(TForm& f) {
        f.show();
        run_until_idle();
    }

    // Input through the window, each followed by the loop running dry; a click's
    // position is in the control's own coordinates.
    void click(const TControl& c, Point local, MouseButton b = MouseButton::Left) {
        backend.click(c.form()->native_id(), c.surface_origin() + local, b);
        run_until_idle();
    }
    void key(const TForm& f, Key k, Modifiers m = {}) {
        backend.key(f.native_id(), k, m);
        run_until_idle();
    }
    void type(const TForm& f, const std::string& text) {
        backend.type_text(f.native_id(), text);
        run_until_idle();
    }

    Rgb pixel(const TForm& f, int x, int y) const { return Rgb::from_packed(backend.pixel(f.native_id(), x, y)); }
    // The bounding box of the presented pixels of colour c inside r (surface coordinates).
    Rect ink(const TForm& f, Rect r, Rgb c) const {
        Rect box;
        for (int y = r.top(); y < r.bottom(); ++y)
            for (int x = r.left(); x < r.right(); ++x)
                if (pixel(f, x, y) == c) box = box.united({x, y, 1, 1});
        return box;
    }

    // With VESK_TEST_PNG_DIR set, the window's presented pixels go to a PNG there, to
    // be looked at.
    void save_png(const TForm& f, const std::string& name) const { save_png(f.native_id(), name); }
    void save_png(WindowId w, const std::string& name) const {
        const char* dir = std::getenv("VESK_TEST_PNG_DIR");
        if (!dir) return;
        const auto& s = backend.snapshot(w);
        std::string error;
        EXPECT_TRUE(write_png(std::string(dir) + "/" + name + ".png", s.width, s.height, s.pixels.data(), s.width, false, error))
            << error;
    }
};

}  // namespace vesk::test
