// A popup menu with a bar-break column, built from a small description: its layout,
// its pixels, how a right-click opens it, how it stays on the screen, and how the
// pointer and the keys choose from it.
#include <string>
#include <vector>

#include "gfx/edges.h"
#include "tests/toolkit/form_fixture.h"
#include "toolkit/button.h"
#include "toolkit/menu/menu.h"
#include "toolkit/menu/menu_look.h"
#include "toolkit/menu/menu_popup.h"
#include "toolkit/menu/menu_tracker.h"
#include "builder/builder.h"
#include "description/reader.h"

namespace vesk::test {
namespace {

constexpr const char* kDescription = R"(
Form9: TForm {
  BorderStyle = bsNone
  Left = 100
  Top = 50
  ClientWidth = 200
  ClientHeight = 150
  Color = clBtnFace
  Visible = true
  Button1: TButton {
    Left = 10
    Top = 10
    Width = 100
    Height = 50
    Caption = "Таблица"
    PopupMenu = PopupMenu1
  }
  PopupMenu1: TPopupMenu {
    N1: TMenuItem {
      Caption = "Обновить"
    }
    N2: TMenuItem {
      Caption = "Удалить"
      Break = mbBarBreak
      AutoLineReduction = maManual
      GroupIndex = 2
    }
    N3: TMenuItem {
      Caption = "Свойства"
      GroupIndex = 2
    }
  }
}
)";

class PopupMenuTest : public FormTest {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(ui);
        Result<Description> d = read_description(kDescription, "Test.form");
        ASSERT_TRUE(d) << d.error().to_string();
        Status s = build_window(*form, *d);
        ASSERT_TRUE(s) << s.error().to_string();
        menu = dynamic_cast<TPopupMenu*>(form->find_component("PopupMenu1"));
        ASSERT_NE(menu, nullptr);
        for (const char* name : {"N1", "N2", "N3"}) {
            TMenuItem* item = dynamic_cast<TMenuItem*>(form->find_component(name));
            ASSERT_NE(item, nullptr);
            item->set_on_click([this](TComponent& sender) { chosen.push_back(sender.name()); });
        }
        run_until_idle();
    }

    WindowId id() const { return form->native_id(); }
    MenuTracker* open_chain() const { return ui.menu_tracker; }
    const MenuPopup& popup() const { return open_chain()->popup(0); }
    Rect popup_rect() const { return backend.window(popup().native_id()).rect; }
    std::vector<WindowId> shown_popups() const {
        std::vector<WindowId> out;
        for (WindowId w : backend.visible_windows())
            if (backend.window(w).kind == WindowKind::Popup) out.push_back(w);
        return out;
    }
    Rgb popup_pixel(int x, int y) const { return Rgb::from_packed(backend.pixel(popup().native_id(), x, y)); }

    std::unique_ptr<TForm> form;
    TPopupMenu* menu = nullptr;
    std::vector<std::string> chosen;
};

TEST_F(PopupMenuTest, BarBreakStartsASecondColumnBehindAnEtchedLine) {
    ASSERT_TRUE(menu->popup({300, 200}, *form));
    run_until_idle();
    const PopupLayout& layout = popup().layout();
    ASSERT_EQ(layout.rects.size(), 3u);
    EXPECT_EQ(layout.columns, (std::vector<int>{0, 1, 1}));
    const Rect n1 = layout.rects[0], n2 = layout.rects[1], n3 = layout.rects[2];
    EXPECT_EQ(n1.top_left(), (Point{kPopupBorder, kPopupBorder}));
    EXPECT_EQ(n2.y, n1.y);
    EXPECT_EQ(n3.y, n2.bottom());
    EXPECT_EQ(n2.x, n1.right() + kPopupColumnGap);
    EXPECT_EQ(n1.height, 17);
    EXPECT_EQ(layout.size, (Size{n2.right() + kPopupBorder, 2 * 17 + 2 * kPopupBorder}));

    // The etched line: shadow then highlight, from the top of the items to their bottom,
    // also beside the first column's empty second row.
    ASSERT_EQ(layout.dividers.size(), 1u);
    const int x = layout.dividers[0];
    EXPECT_GE(x, n1.right());
    EXPECT_LT(x + 1, n2.x);
    const SystemColors& c = ui.colors;
    for (int y : {kPopupBorder, n1.bottom() + 3, n3.bottom() - 1}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(popup_pixel(x, y), c[SysColor::BtnShadow]);
        EXPECT_EQ(popup_pixel(x + 1, y), c[SysColor::BtnHighlight]);
    }
    // The raised frame, and the menu colour under the empty second row of column one.
    EXPECT_EQ(popup_pixel(0, 0), c[SysColor::Light3D]);
    EXPECT_EQ(popup_pixel(1, 1), c[SysColor::BtnHighlight]);
    EXPECT_EQ(popup_pixel(layout.size.width - 1, layout.size.height - 1), c[SysColor::DkShadow3D]);
    EXPECT_EQ(popup_pixel(n1.x + 2, n1.bottom() + 5), c[SysColor::Menu]);
}

TEST_F(PopupMenuTest, RightClickOpensItWithItsCornerAtThePointer) {
    // Button1 lies at (10, 10) in a window whose surface is at (100, 50).
    backend.click(id(), {40, 30}, MouseButton::Right);
    run_until_idle();
    ASSERT_NE(open_chain(), nullptr);
    EXPECT_EQ(shown_popups().size(), 1u);
    EXPECT_EQ(popup_rect().top_left(), (Point{140, 80}));
    EXPECT_EQ(backend.grab_window(), id());
    EXPECT_EQ(popup().highlighted(), -1);

    // Cyrillic captions take no access keys.
    for (const MenuEntry& e : popup().level()) EXPECT_EQ(e.access.key, 0u) << e.text;
}

TEST_F(PopupMenuTest, KeptOnTheScreen) {
    const Size size = layout_popup(top_level(*menu), fonts(), menu_font(96)).size;
    struct Case {
        const char* name;
        Point at;
        Point expected;
    };
    const Case cases[] = {
        {"room enough", {10, 20}, {10, 20}},
        {"past the right edge: to the left of the point", {1020, 100}, {1020 - size.width, 100}},
        {"past the bottom: above the point", {100, 760}, {100, 760 - size.height}},
        {"past both", {1023, 767}, {1023 - size.width, 767 - size.height}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(menu->popup(c.at, *form));
        run_until_idle();
        EXPECT_EQ(popup_rect(), (Rect{c.expected.x, c.expected.y, size.width, size.height}));
        open_chain()->close();
    }
    // paRight puts the right edge at the point, paCenter the middle.
    menu->set_alignment(PopupAlignment::paRight);
    ASSERT_TRUE(menu->popup({400, 300}, *form));
    EXPECT_EQ(popup_rect().top_left(), (Point{400 - size.width, 300}));
    menu->set_alignment(PopupAlignment::paCenter);
    ASSERT_TRUE(menu->popup({400, 300}, *form));
    EXPECT_EQ(popup_rect().top_left(), (Point{400 - size.width / 2, 300}));
    open_chain()->close();
}

TEST_F(PopupMenuTest, KeysMoveDownAndAcrossColumnsAndEnterChooses) {
    ASSERT_TRUE(menu->popup({300, 200}, *form));
    run_until_idle();
    auto key = [&](Key k) {
        backend.key(k);
        run_until_idle();
    };
    key(Key::Down);
    EXPECT_EQ(popup().highlighted(), 0);
    key(Key::Right);  // into the second column, beside "Обновить"
    EXPECT_EQ(popup().highlighted(), 1);
    key(Key::Down);
    EXPECT_EQ(popup().highlighted(), 2);
    key(Key::Down);  // wraps
    EXPECT_EQ(popup().highlighted(), 0);
    key(Key::Up);
    EXPECT_EQ(popup().highlighted(), 2);
    key(Key::Left);  // back to the first column
    EXPECT_EQ(popup().highlighted(), 0);
    EXPECT_TRUE(chosen.empty());
    key(Key::Enter);
    EXPECT_EQ(chosen, (std::vector<std::string>{"N1"}));
    EXPECT_EQ(open_chain(), nullptr);
    EXPECT_TRUE(shown_popups().empty());
    EXPECT_EQ(backend.grab_window(), 0u);
}

TEST_F(PopupMenuTest, ThePointerChoosesOnReleaseAndAClickOutsideIsUsedUp) {
    TButton* button = dynamic_cast<TButton*>(form->find_component("Button1"));
    ASSERT_NE(button, nullptr);
    int button_clicks = 0;
    button->set_on_click([&](TComponent&) { ++button_clicks; });

    ASSERT_TRUE(menu->popup({300, 200}, *form));
    run_until_idle();
    const WindowId p = popup().native_id();
    const Rect n3 = popup().layout().rects[2];
    const Point on_n3{n3.x + 5, n3.y + 5};
    backend.move(p, on_n3);
    run_until_idle();
    EXPECT_EQ(popup().highlighted(), 2);
    EXPECT_EQ(popup_pixel(on_n3.x, on_n3.y), ui.colors[SysColor::Highlight]);
    backend.move(p, {1, 1});  // the frame: nothing is highlighted there
    run_until_idle();
    EXPECT_EQ(popup().highlighted(), -1);
    backend.click(p, on_n3);
    run_until_idle();
    EXPECT_EQ(chosen, (std::vector<std::string>{"N3"}));
    EXPECT_EQ(open_chain(), nullptr);

    // A click on the button while the menu is open closes it, and the button hears nothing.
    ASSERT_TRUE(menu->popup({300, 200}, *form));
    run_until_idle();
    backend.click(id(), {40, 30});
    run_until_idle();
    EXPECT_EQ(open_chain(), nullptr);
    EXPECT_TRUE(shown_popups().empty());
    EXPECT_EQ(button_clicks, 0);
    EXPECT_EQ(chosen.size(), 1u);
    // Afterwards the button works again.
    backend.click(id(), {40, 30});
    run_until_idle();
    EXPECT_EQ(button_clicks, 1);
}

TEST_F(PopupMenuTest, NothingOpensWithoutTheGrabOrWithoutVisibleItems) {
    backend.set_grab_refused(true);
    EXPECT_FALSE(menu->popup({300, 200}, *form));
    run_until_idle();
    EXPECT_EQ(open_chain(), nullptr);
    EXPECT_TRUE(shown_popups().empty());
    backend.set_grab_refused(false);

    for (const char* name : {"N1", "N2", "N3"}) dynamic_cast<TMenuItem*>(form->find_component(name))->set_visible(false);
    EXPECT_FALSE(menu->popup({300, 200}, *form));
    EXPECT_EQ(open_chain(), nullptr);
}

TEST_F(PopupMenuTest, OneChainAtATime) {
    TPopupMenu other;
    auto item = std::make_unique<TMenuItem>();
    item->set_caption("Other");
    other.add_item(std::move(item));
    ASSERT_TRUE(menu->popup({300, 200}, *form));
    run_until_idle();
    ASSERT_TRUE(other.popup({500, 200}, *form));
    run_until_idle();
    EXPECT_FALSE(menu->is_open());
    EXPECT_TRUE(other.is_open());
    EXPECT_EQ(shown_popups().size(), 1u);
    EXPECT_EQ(popup().level()[0].text, "Other");
    other.tracker().close();
}

TEST_F(PopupMenuTest, EscapeAndLosingTheGrabClose) {
    ASSERT_TRUE(menu->popup({300, 200}, *form));
    run_until_idle();
    backend.key(Key::Escape);
    run_until_idle();
    EXPECT_EQ(open_chain(), nullptr);
    EXPECT_TRUE(chosen.empty());

    ASSERT_TRUE(menu->popup({300, 200}, *form));
    run_until_idle();
    backend.break_grab();
    run_until_idle();
    EXPECT_EQ(open_chain(), nullptr);
    EXPECT_TRUE(shown_popups().empty());
}

// A popup menu made in code, with a shortcut, separators to reduce, a disabled
// item and a sub-menu.
class SubMenuTest : public FormTest {
protected:
    void SetUp() override {
        form = make_form(BorderStyle::bsNone, {0, 0, 200, 150});
        form->show();
        run_until_idle();
        add(menu_items(), "&Undo").set_shortcut(16384 + 'Z');
        add(menu_items(), "-");
        add(menu_items(), "Cu&t").set_enabled(false);
        view = &add(menu_items(), "View");
        add(*view, "Large");
        add(*view, "Small").set_checked(true);
        add(menu_items(), "-");
        add(menu_items(), "-");
        add(menu_items(), "Exit");
        add(menu_items(), "-");
    }
    TPopupMenu& menu_items() { return menu; }
    TMenuItem& add(TPopupMenu& to, const char* caption) { return to.add_item(item(caption)); }
    TMenuItem& add(TMenuItem& to, const char* caption) { return to.add_item(item(caption)); }
    std::unique_ptr<TMenuItem> item(const char* caption) {
        auto i = std::make_unique<TMenuItem>();
        i->set_caption(caption);
        i->set_name(caption);
        i->set_on_click([this](TComponent& sender) { chosen.push_back(sender.name()); });
        return i;
    }
    void key(Key k) {
        backend.key(k);
        run_until_idle();
    }
    MenuTracker& chain() { return *ui.menu_tracker; }
    const TMenuItem* lit(int level) {
        const MenuPopup& p = chain().popup(level);
        return p.highlighted() < 0 ? nullptr : p.level()[static_cast<std::size_t>(p.highlighted())].item;
    }

    std::unique_ptr<TForm> form;
    TPopupMenu menu;
    TMenuItem* view = nullptr;
    std::vector<std::string> chosen;
};

TEST_F(SubMenuTest, LevelsSkipAndOpenAsTheKeysAsk) {
    ASSERT_TRUE(menu.popup({50, 40}, *form));
    run_until_idle();
    const std::vector<MenuEntry>& level = chain().popup(0).level();
    std::vector<std::string> texts;
    for (const MenuEntry& e : level) texts.push_back(e.line ? "-" : e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Undo", "-", "Cut", "View", "-", "Exit"}));
    EXPECT_EQ(level[0].shortcut, "Ctrl+Z");
    EXPECT_EQ(level[3].access, (AccessKey{U'V', 0}));
    EXPECT_EQ(level[5].access, (AccessKey{U'E', 0}));
    EXPECT_TRUE(level[3].has_submenu);

    key(Key::Down);
    EXPECT_EQ(lit(0), &*menu.items()[0]);
    key(Key::Down);  // past the separator and the disabled "Cut"
    EXPECT_EQ(lit(0), view);
    key(Key::Right);
    ASSERT_EQ(chain().depth(), 2);
    EXPECT_EQ(chain().popup(1).parent(), view);
    EXPECT_EQ(lit(1), &*view->items()[0]);
    key(Key::Left);
    EXPECT_EQ(chain().depth(), 1);
    EXPECT_EQ(lit(0), view);
    key(Key::Enter);
    EXPECT_EQ(chain().depth(), 2);
    key(Key::Escape);
    EXPECT_EQ(chain().depth(), 1);
    key(key_for('t'));  // "Cut" is disabled: its key does nothing
    EXPECT_EQ(chain().depth(), 1);
    // The sub-menu's item has run its click each time the sub-menu opened.
    EXPECT_EQ(chosen, (std::vector<std::string>{"View", "View"}));
    key(key_for('v'));  // opens the sub-menu
    EXPECT_EQ(chain().depth(), 2);
    key(key_for('s'));  // "Small"
    EXPECT_EQ(chosen, (std::vector<std::string>{"View", "View", "View", "Small"}));
    EXPECT_EQ(ui.menu_tracker, nullptr);
}

TEST_F(SubMenuTest, HoverOpensTheSubMenuBesideItsItem) {
    ASSERT_TRUE(menu.popup({50, 40}, *form));
    run_until_idle();
    const MenuPopup& top = chain().popup(0);
    const Rect row = top.entry_screen_rect(3);
    backend.move(top.native_id(), row.top_left() - top.screen_rect().top_left() + Point{5, 5});
    run_until_idle();
    ASSERT_EQ(chain().depth(), 2);
    const MenuPopup& sub = chain().popup(1);
    EXPECT_EQ(sub.screen_rect().top_left(), (Point{top.screen_rect().right() - kPopupBorder, row.y - kPopupBorder}));
    EXPECT_EQ(lit(0), view);
    EXPECT_EQ(lit(1), nullptr);
    // Back onto "Undo": the sub-menu closes.
    const Rect undo = top.entry_screen_rect(0);
    backend.move(top.native_id(), undo.top_left() - top.screen_rect().top_left() + Point{5, 5});
    run_until_idle();
    EXPECT_EQ(chain().depth(), 1);
    // Open it again and release on "Small", in the sub-menu's own window.
    backend.move(top.native_id(), row.top_left() - top.screen_rect().top_left() + Point{5, 5});
    run_until_idle();
    const Rect small = chain().popup(1).layout().rects[1];
    backend.click(chain().popup(1).native_id(), {small.x + 5, small.y + 5});
    run_until_idle();
    EXPECT_EQ(ui.menu_tracker, nullptr);
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.back(), "Small");
}

TEST_F(SubMenuTest, ALeftButtonMenuIgnoresTheRightButton) {
    menu.set_track_button(TrackButton::tbLeftButton);
    ASSERT_TRUE(menu.popup({50, 40}, *form));
    run_until_idle();
    const MenuPopup& top = chain().popup(0);
    const Rect exit = top.layout().rects[5];
    backend.click(top.native_id(), {exit.x + 5, exit.y + 5}, MouseButton::Right);
    run_until_idle();
    EXPECT_TRUE(chosen.empty());
    ASSERT_NE(ui.menu_tracker, nullptr);
    backend.click(top.native_id(), {exit.x + 5, exit.y + 5});
    run_until_idle();
    EXPECT_EQ(chosen, (std::vector<std::string>{"Exit"}));
}

}  // namespace
}  // namespace vesk::test
