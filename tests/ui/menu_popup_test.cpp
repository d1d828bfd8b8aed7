// A popup menu with a bar-break column, built from a small description: its layout,
// its pixels, how a right-click opens it, how it stays on the screen, and how the
// pointer and the keys choose from it.
#include <string>
#include <vector>

#include "gfx/edges.h"
#include "tests/ui/form_fixture.h"
#include "toolkit/button.h"
#include "toolkit/menu.h"
#include "toolkit/menu_look.h"
#include "toolkit/menu_popup.h"
#include "toolkit/menu_tracker.h"
#include "ui_model/builder.h"
#include "ui_model/reader.h"

namespace vesk::test {
namespace {

// The tests lean on these numbers: the button covers x 10 to 109 and y 10 to 59 of the window, so
// a click at (40, 30) lands on it. The break on N2 starts the second column and N3 follows below
// it, which leaves the first column one row short.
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

// Every test starts with a window built from the description and no menu open. Choices are
// recorded by item name in chosen, so a test can check both what was chosen and that nothing else
// was.
class PopupMenuTest : public FormTest {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(ui);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use form and
        // menu without checking them again.
        Result<Description> d = read_description(kDescription, "Test.form");
        ASSERT_TRUE(d) << d.error().to_string();
        Status s = build_window(*form, *d);
        ASSERT_TRUE(s) << s.error().to_string();
        menu = dynamic_cast<TPopupMenu*>(form->find_component("PopupMenu1"));
        ASSERT_NE(menu, nullptr);
        for (const char* name : {"N1", "N2", "N3"}) {
            TMenuItem* item = dynamic_cast<TMenuItem*>(form->find_component(name));
            ASSERT_NE(item, nullptr);
            // The name is read from the sender, so the same handler does for all three items.
            item->set_on_click([this](TComponent& sender) { chosen.push_back(sender.name()); });
        }
        // Queued work is run here so that the tests begin with the window settled and ready for
        // clicks.
        run_until_idle();
    }

    WindowId id() const { return form->native_id(); }
    // This is null while no menu is open, which is how the tests check that one has closed.
    MenuTracker* open_chain() const { return ui.menu_tracker; }
    // The tracker is dereferenced unchecked, so this and the helpers built on it may be called
    // only while a menu is open.
    const MenuPopup& popup() const { return open_chain()->popup(0); }
    Rect popup_rect() const { return backend.window(popup().native_id()).rect; }
    // The windows are counted at the backend, apart from the tracker, so a popup left on the
    // screen after its chain ended would be noticed.
    std::vector<WindowId> shown_popups() const {
        std::vector<WindowId> out;
        for (WindowId w : backend.visible_windows())
            if (backend.window(w).kind == WindowKind::Popup) out.push_back(w);
        return out;
    }
    // The coordinates are those of the popup's own window, the same as in its layout, not of the
    // screen.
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
    // One column number for each item, in item order: N1 stands in column 0, N2 and N3 in column
    // 1.
    EXPECT_EQ(layout.columns, (std::vector<int>{0, 1, 1}));
    const Rect n1 = layout.rects[0], n2 = layout.rects[1], n3 = layout.rects[2];
    EXPECT_EQ(n1.top_left(), (Point{kPopupBorder, kPopupBorder}));
    // The positions are checked against each other and the layout constants, not as fixed numbers,
    // since the widths depend on how the captions measure in the font.
    EXPECT_EQ(n2.y, n1.y);
    EXPECT_EQ(n3.y, n2.bottom());
    EXPECT_EQ(n2.x, n1.right() + kPopupColumnGap);
    EXPECT_EQ(n1.height, kPopupItemHeight);
    // The taller column sets the height: two rows, although the first column has only one.
    EXPECT_EQ(layout.size, (Size{n2.right() + kPopupBorder, 2 * kPopupItemHeight + 2 * kPopupBorder}));

    // The etched line: shadow then highlight, from the top of the items to their bottom,
    // also beside the first column's empty second row.
    ASSERT_EQ(layout.dividers.size(), 1u);
    // A divider is given by the x of its dark line; the light one is drawn at x + 1. Both have to
    // fit in the gap between the columns, hence the two checks that follow.
    const int x = layout.dividers[0];
    EXPECT_GE(x, n1.right());
    EXPECT_LT(x + 1, n2.x);
    const SystemColors& c = ui.colors;
    // The first pixel row of the items, a row below N1 where its column is empty, and the last
    // pixel row of N3.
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
    // The click is given within the window and the popup stands in screen coordinates: 100 + 40
    // and 50 + 30 make (140, 80).
    EXPECT_EQ(popup_rect().top_left(), (Point{140, 80}));
    // The grab belongs to the form's window, not to the popup, which is why the other tests send
    // their keys to the form.
    EXPECT_EQ(backend.grab_window(), id());
    // Opening by the pointer highlights nothing until the pointer or a key moves onto an item.
    EXPECT_EQ(popup().highlighted(), -1);

    // Cyrillic captions take no access keys.
    for (const MenuEntry& e : popup().level()) EXPECT_EQ(e.access.key, 0u) << e.text;
}

TEST_F(PopupMenuTest, KeptOnTheScreen) {
    // The expected size comes from the same layout function and fonts, so the cases hold whatever
    // the captions measure.
    const Size size = layout_popup(top_level(*menu), fonts()).size;
    struct Case {
        const char* name;
        Point at;
        Point expected;
    };
    // A popup that doesn't fit is flipped to the other side of the point, not pushed in just far
    // enough: opened at x 1020, it ends at 1020 and begins at 1020 - width. Each axis is decided
    // by itself, so the second case changes only x and the third only y.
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
        // The chain is closed so that the next case opens with none before it.
        open_chain()->close();
    }
    // paRight puts the right edge at the point, paCenter the middle.
    menu->set_alignment(PopupAlignment::paRight);
    // The rectangle is read without running the queue first, so the popup must have its place as
    // soon as popup() returns. This menu is left open, and the next call replaces it.
    ASSERT_TRUE(menu->popup({400, 300}, *form));
    EXPECT_EQ(popup_rect().top_left(), (Point{400 - size.width, 300}));
    menu->set_alignment(PopupAlignment::paCenter);
    ASSERT_TRUE(menu->popup({400, 300}, *form));
    // The halving is an integer division, so with an odd width the left part is the smaller by a
    // pixel.
    EXPECT_EQ(popup_rect().top_left(), (Point{400 - size.width / 2, 300}));
    open_chain()->close();
}

TEST_F(PopupMenuTest, KeysMoveDownAndAcrossColumnsAndEnterChooses) {
    ASSERT_TRUE(menu->popup({300, 200}, *form));
    run_until_idle();
    // Keys go to the form's window, which holds the grab, and the queue is run so that the
    // highlight can be read straight after.
    auto key = [&](Key k) {
        backend.key(id(), k);
        run_until_idle();
    };
    // With nothing highlighted yet, Down goes to the first item.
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
    // N3 is in the second row, where the first column has no item, so Left ends on N1.
    key(Key::Left);  // back to the first column
    EXPECT_EQ(popup().highlighted(), 0);
    // Moving the highlight must not choose anything; only the Enter that follows does.
    EXPECT_TRUE(chosen.empty());
    key(Key::Enter);
    EXPECT_EQ(chosen, (std::vector<std::string>{"N1"}));
    EXPECT_EQ(open_chain(), nullptr);
    EXPECT_TRUE(shown_popups().empty());
    // Window 0 stands for no window: choosing an item gives the grab back along with closing the
    // popup.
    EXPECT_EQ(backend.grab_window(), 0u);
}

TEST_F(PopupMenuTest, ThePointerChoosesOnReleaseAndAClickOutsideIsUsedUp) {
    TButton* button = dynamic_cast<TButton*>(form->find_component("Button1"));
    ASSERT_NE(button, nullptr);
    int button_clicks = 0;
    button->set_on_click([&](TComponent&) { ++button_clicks; });

    ASSERT_TRUE(menu->popup({300, 200}, *form));
    run_until_idle();
    // The window and the rectangle below are copied while the menu is open, as popup() can't be
    // asked once it closes.
    const WindowId p = popup().native_id();
    const Rect n3 = popup().layout().rects[2];
    // Five pixels in from the item's corner, at a spot where the highlight's fill shows and not
    // the caption.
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
    // The point lies on Button1, so without the menu this click would count; the same click is
    // repeated below to prove it.
    backend.click(id(), {40, 30});
    run_until_idle();
    EXPECT_EQ(open_chain(), nullptr);
    EXPECT_TRUE(shown_popups().empty());
    EXPECT_EQ(button_clicks, 0);
    // Still only N3 from before: closing by a click outside chooses nothing.
    EXPECT_EQ(chosen.size(), 1u);
    // Afterwards the button works again.
    backend.click(id(), {40, 30});
    run_until_idle();
    EXPECT_EQ(button_clicks, 1);
}

TEST_F(PopupMenuTest, NothingOpensWithoutTheGrabOrWithoutVisibleItems) {
    // Without the grab the menu would not hear clicks elsewhere, so popup() gives up, returns
    // false and leaves neither a chain nor a window behind.
    backend.set_grab_refused(true);
    EXPECT_FALSE(menu->popup({300, 200}, *form));
    run_until_idle();
    EXPECT_EQ(open_chain(), nullptr);
    EXPECT_TRUE(shown_popups().empty());
    backend.set_grab_refused(false);

    // The casts need no check here, since SetUp has already found each of these items.
    for (const char* name : {"N1", "N2", "N3"}) dynamic_cast<TMenuItem*>(form->find_component(name))->set_visible(false);
    EXPECT_FALSE(menu->popup({300, 200}, *form));
    EXPECT_EQ(open_chain(), nullptr);
}

TEST_F(PopupMenuTest, OneChainAtATime) {
    // This menu is built by hand and isn't part of the form, so the two menus share nothing but
    // the UI they open in.
    TPopupMenu other;
    auto item = std::make_unique<TMenuItem>();
    item->set_caption("Other");
    other.add_item(std::move(item));
    ASSERT_TRUE(menu->popup({300, 200}, *form));
    run_until_idle();
    // The first menu is left open on purpose: opening the second has to close it.
    ASSERT_TRUE(other.popup({500, 200}, *form));
    run_until_idle();
    EXPECT_FALSE(menu->is_open());
    EXPECT_TRUE(other.is_open());
    EXPECT_EQ(shown_popups().size(), 1u);
    EXPECT_EQ(popup().level()[0].text, "Other");
    // The second menu is a local and is destroyed when the test ends, so its chain is closed while
    // it still exists.
    other.tracker().close();
}

TEST_F(PopupMenuTest, EscapeAndLosingTheGrabClose) {
    ASSERT_TRUE(menu->popup({300, 200}, *form));
    run_until_idle();
    backend.key(id(), Key::Escape);
    run_until_idle();
    EXPECT_EQ(open_chain(), nullptr);
    EXPECT_TRUE(chosen.empty());

    ASSERT_TRUE(menu->popup({300, 200}, *form));
    run_until_idle();
    // The grab is taken away from outside, with no key or click; the menu has to notice that by
    // itself and close its window too.
    backend.break_grab();
    run_until_idle();
    EXPECT_EQ(open_chain(), nullptr);
    EXPECT_TRUE(shown_popups().empty());
}

}  // namespace
}  // namespace vesk::test
