// TSpeedButton: a button drawn by its parent, never taking the focus. It shows a
// glyph and a caption on a raised face (or flat), and with a GroupIndex it can stay
// down as one of a group.
//
// Pressing the left mouse button over it draws the face pushed in, with the glyph
// and caption one pixel right and down; while the button is held, moving off draws
// it raised and moving back pushed; releasing over it clicks it. With GroupIndex 0
// it never stays down. With a GroupIndex a click puts it down and the others of its
// group (the speed buttons of the same parent with that index) up; a click on one
// that is down puts it up only with AllowAllUp.
#pragma once

#include <optional>

#include "gfx/picture.h"
#include "toolkit/control.h"
#include "toolkit/window_bindings.h"
#include "toolkit/press_tracker.h"

namespace vesk {

class TSpeedButton : public TControl {
public:
    static constexpr std::string_view kKind = "TSpeedButton";
    TSpeedButton();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    bool flat() const { return m_flat; }
    void set_flat(bool on) { m_flat = on; invalidate(); }
    int group_index() const { return m_group_index; }
    void set_group_index(int v);  // 0 also puts the button up
    bool down() const { return m_down; }
    void set_down(bool on);  // refused (stays up) with GroupIndex 0; puts the group's others up
    bool allow_all_up() const { return m_allow_all_up; }
    void set_allow_all_up(bool on) { m_allow_all_up = on; }
    ButtonLayout layout() const { return m_layout; }
    void set_layout(ButtonLayout l) { m_layout = l; invalidate(); }
    int margin() const { return m_margin; }
    void set_margin(int v) { m_margin = v; invalidate(); }
    int spacing() const { return m_spacing; }
    void set_spacing(int v) { m_spacing = v; invalidate(); }
    int num_glyphs() const { return m_num_glyphs; }
    bool set_num_glyphs(int n);  // 1 .. 4 images side by side in the glyph
    bool transparent() const { return m_transparent; }
    void set_transparent(bool on) { m_transparent = on; invalidate(); }
    const std::optional<Picture>& glyph() const { return m_glyph; }
    void set_glyph(Picture p) { m_glyph = std::move(p); invalidate(); }

    void set_on_click(WindowBindings::Handler h) { m_on_click = std::move(h); }
    void click();  // runs the click handler, if any
    // What a click of the user does: a grouped button goes down (or up, where all may
    // be up), then the click handler runs.
    void press();
    // To a screen reader: a push button, or a toggle one in a group; its action presses it.
    AccessFacts access_facts() const override;
    std::vector<std::string> access_actions() const override;
    void do_access_action(int index) override;

    // Drawn pushed in while held with the pointer over it.
    bool is_drawn_pressed() const { return m_press.drawn_pressed(); }

    void paint(Canvas& canvas) const override;

protected:
    bool handle(const Event& e) override;

private:

    bool m_flat = false;
    int m_group_index = 0;
    bool m_down = false;
    bool m_allow_all_up = false;
    ButtonLayout m_layout = ButtonLayout::blGlyphLeft;
    int m_margin = 0;
    int m_spacing = 0;
    int m_num_glyphs = 1;
    bool m_transparent = false;
    std::optional<Picture> m_glyph;
    WindowBindings::Handler m_on_click;
    PressTracker m_press;
    bool m_hot = false;  // the pointer is over a flat button
};

}  // namespace vesk
