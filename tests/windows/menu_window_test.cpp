// The main window's menu bar as a user drives it on the headless backend: opening
// by click and by keys, moving along the bar and through the items, choosing, Esc,
// clicks outside, the F1 shortcut with the focus in the E-number box, and Alt+F4
// with a menu open. The handlers of the File menu are recorded with their sender.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/toolkit/form_fixture.h"
#include "toolkit/menu/menu_bar.h"
#include "toolkit/menu/menu_look.h"
#include "toolkit/menu/menu_tracker.h"
#include "builder/builder.h"
#include "windows/Unit1.h"
#include "windows/Unit23.h"

namespace vesk {
namespace {

// The main window with its three handlers bound to recorders, by the names the
// description binds: the window is built exactly as the program builds it.
class RecordingForm1 : public TForm1 {
public:
    explicit RecordingForm1(UiContext& ui) : TForm1(ui) {
        for (std::string name : {"N2Click", "N3Click", "N6Click"})
            register_handler(name, [this, name](TComponent& sender) { calls.push_back(name + "(" + sender.name() + ")"); });
    }
    std::vector<std::string> calls;
};

class MainMenuTest : public test::FormTest {
protected:
    void SetUp() override {
        form = std::make_unique<RecordingForm1>(ui);
        ui.main_form = form.get();
        Status s = load_window(*form);
        ASSERT_TRUE(s) << s.error().to_string();
        run_until_idle();
        ASSERT_TRUE(form->is_active());
        // Every other item records that it was chosen, through its click.
        for (TMenuItem* i : {form->N1, form->N4, form->N5, form->N7, form->N8, form->UpDate1, form->N9, form->N10,
                             form->N11, form->N12, form->N13, form->About1})
            i->set_on_click([this](TComponent& sender) { clicks.push_back(sender.name()); });
    }

    WindowId id() const { return form->native_id(); }
    // The middle of bar caption i, in the window's surface.
    Point caption(int i) const {
        const std::vector<Rect> r = bar_item_rects(top_level(*form->MainMenu1), fonts(), menu_font(96));
        const Rect c = r[static_cast<std::size_t>(i)];
        return {c.x + c.width / 2, c.y + c.height / 2};
    }
    void click(Point surface) {
        backend.click(id(), surface);
        run_until_idle();
    }
    void key(Key k, Modifiers m = {}) {
        backend.key(id(), k, m);
        run_until_idle();
    }

    MenuTracker* chain() const { return ui.menu_tracker; }
    bool is_open() const { return chain() != nullptr; }
    const MenuPopup& drop_down() const { return chain()->popup(0); }
    // The item of the open drop-down, and its highlighted item; null when none is.
    const TMenuItem* open_menu() const { return chain() && chain()->depth() > 0 ? drop_down().parent() : nullptr; }
    const TMenuItem* highlighted() const {
        if (!chain() || chain()->depth() == 0 || drop_down().highlighted() < 0) return nullptr;
        return drop_down().level()[static_cast<std::size_t>(drop_down().highlighted())].item;
    }
    // The middle of item i of the open drop-down, in the pop-up window.
    Point item(int i) const {
        const Rect r = drop_down().layout().rects[static_cast<std::size_t>(i)];
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    std::vector<WindowId> shown_popups() const {
        std::vector<WindowId> out;
        for (WindowId w : backend.visible_windows())
            if (backend.window(w).kind == WindowKind::Popup) out.push_back(w);
        return out;
    }
    Rgb surface_pixel(Point p) const { return Rgb::from_packed(backend.pixel(id(), p.x, p.y)); }

    std::unique_ptr<RecordingForm1> form;
    std::vector<std::string> clicks;  // items other than N2, N3, N6
};

TEST_F(MainMenuTest, ClickOpensUnderTheCaptionHoverHighlightsClickChooses) {
    click(caption(0));
    ASSERT_EQ(open_menu(), form->N1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"N1"}));  // a menu's own click runs as it opens
    clicks.clear();
    ASSERT_EQ(shown_popups().size(), 1u);
    const HeadlessBackend::Window& p = backend.window(shown_popups()[0]);
    EXPECT_EQ(p.rect.top_left(), (Point{0, 19}));
    EXPECT_EQ(p.owner, id());
    EXPECT_EQ(backend.grab_window(), id());
    EXPECT_EQ(highlighted(), nullptr);
    // The open caption is drawn pressed in: shadow at its top-left corner.
    EXPECT_EQ(surface_pixel({0, 0}), ui.colors[SysColor::BtnShadow]);

    backend.move(p.id, item(1));
    run_until_idle();
    EXPECT_EQ(highlighted(), form->N3);
    EXPECT_EQ(Rgb::from_packed(backend.pixel(p.id, item(1).x, item(1).y - 6)), ui.colors[SysColor::Highlight]);
    backend.move(p.id, item(0));
    run_until_idle();
    EXPECT_EQ(highlighted(), form->N2);

    backend.click(p.id, item(0));
    run_until_idle();
    EXPECT_FALSE(is_open());
    EXPECT_TRUE(shown_popups().empty());
    EXPECT_EQ(backend.grab_window(), 0u);
    EXPECT_EQ(form->calls, (std::vector<std::string>{"N2Click(N2)"}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(surface_pixel({0, 0}), ui.colors[SysColor::Menu]);
}

TEST_F(MainMenuTest, MovingAlongTheBarSwitchesMenusAndTheOpenCaptionCloses) {
    click(caption(0));
    const std::vector<const TMenuItem*> menus = {form->N1, form->N5, form->UpDate1, form->N11};
    for (int i : {1, 2, 3, 0}) {
        SCOPED_TRACE(i);
        backend.move(id(), caption(i));
        run_until_idle();
        EXPECT_EQ(open_menu(), menus[static_cast<std::size_t>(i)]);
        EXPECT_EQ(shown_popups().size(), 1u);
    }
    // The drop-down of "Помощь" stands under its caption.
    backend.move(id(), caption(3));
    run_until_idle();
    const Rect help = bar_item_rects(top_level(*form->MainMenu1), fonts(), menu_font(96))[3];
    EXPECT_EQ(backend.window(shown_popups()[0]).rect.top_left(), (Point{help.x, help.bottom()}));

    // A press on the open caption closes everything, and its release goes nowhere.
    click(caption(3));
    EXPECT_FALSE(is_open());
    EXPECT_TRUE(shown_popups().empty());
    EXPECT_TRUE(form->calls.empty());
}

TEST_F(MainMenuTest, DownAndUpWrapAndEnterChooses) {
    click(caption(0));
    const std::vector<const TMenuItem*> down = {form->N2, form->N3, form->N4, form->N6, form->N2};
    for (const TMenuItem* want : down) {
        key(Key::Down);
        EXPECT_EQ(highlighted(), want) << want->name();
    }
    key(Key::Up);
    EXPECT_EQ(highlighted(), form->N6);
    key(Key::Up);
    EXPECT_EQ(highlighted(), form->N4);
    key(Key::Down);
    key(Key::Enter);  // "Выход": its handler runs, and the program goes on
    EXPECT_EQ(form->calls, (std::vector<std::string>{"N6Click(N6)"}));
    EXPECT_FALSE(is_open());
    EXPECT_FALSE(ui.quit_requested);
    EXPECT_TRUE(form->is_visible());
}

// Home and End go to the first and the last item that can be chosen, passing over
// separators and disabled items; with only the bar selected they do nothing.
TEST_F(MainMenuTest, HomeAndEndGoToTheEndsOfTheOpenMenu) {
    struct Case {
        const char* name;
        std::function<void()> change;  // to the File menu's items before it opens
        int downs;                     // Down presses after the menu opens
        const TMenuItem* home;
        const TMenuItem* end;
    } const cases[] = {
        {"nothing highlighted", [] {}, 0, form->N2, form->N6},
        {"from the middle", [] {}, 2, form->N2, form->N6},
        {"a separator first, the last disabled", [&] {
             form->N2->set_caption("-");
             form->N6->set_enabled(false);
         }, 1, form->N3, form->N4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        click(caption(0));
        ASSERT_EQ(open_menu(), form->N1);
        for (int i = 0; i < c.downs; ++i) key(Key::Down);
        key(Key::End);
        EXPECT_EQ(highlighted(), c.end);
        key(Key::End);
        EXPECT_EQ(highlighted(), c.end);
        key(Key::Home);
        EXPECT_EQ(highlighted(), c.home);
        key(Key::Home);
        EXPECT_EQ(highlighted(), c.home);
        key(Key::End);
        EXPECT_EQ(highlighted(), c.end);
        EXPECT_TRUE(form->calls.empty());
        key(Key::Escape);
        key(Key::Escape);
        ASSERT_FALSE(is_open());
    }
    // The bar alone: Home and End leave the selected caption and open nothing.
    key(Key::F10);
    key(Key::Right);
    key(Key::End);
    key(Key::Home);
    ASSERT_TRUE(is_open());
    EXPECT_EQ(chain()->depth(), 0);
    EXPECT_EQ(form->MainMenu1->bar_look().hot, form->N5);
}

TEST_F(MainMenuTest, EscClosesOneLevelAtATime) {
    click(caption(1));
    key(Key::Escape);
    ASSERT_TRUE(is_open());
    EXPECT_EQ(chain()->depth(), 0);
    EXPECT_TRUE(shown_popups().empty());
    EXPECT_EQ(form->MainMenu1->bar_look().hot, form->N5);
    EXPECT_EQ(form->MainMenu1->bar_look().hot_look, BarHot::Raised);
    // Raised: the highlight at the caption's top-left corner.
    const Rect r = bar_item_rects(top_level(*form->MainMenu1), fonts(), menu_font(96))[1];
    EXPECT_EQ(surface_pixel(r.top_left()), ui.colors[SysColor::BtnHighlight]);
    key(Key::Escape);
    EXPECT_FALSE(is_open());
    EXPECT_EQ(form->MainMenu1->bar_look().hot, nullptr);
    EXPECT_EQ(backend.grab_window(), 0u);
    EXPECT_EQ(surface_pixel(r.top_left()), ui.colors[SysColor::Menu]);
    EXPECT_TRUE(clicks.size() == 1 && form->calls.empty());
}

TEST_F(MainMenuTest, AClickOutsideClosesWithoutChoosingAndGoesNoFurther) {
    form->Edit1->set_text("12");
    run_until_idle();
    ASSERT_EQ(form->focused_control(), form->Edit1);
    click(caption(0));
    backend.move(shown_popups()[0], item(0));
    run_until_idle();
    // On MaskEdit1, which would take the focus from a click.
    const Point on_mask = form->MaskEdit1->surface_origin() + Point{5, 5};
    click(on_mask);
    EXPECT_FALSE(is_open());
    EXPECT_TRUE(shown_popups().empty());
    EXPECT_EQ(form->focused_control(), form->Edit1);
    EXPECT_TRUE(form->calls.empty());

    // Far outside the window: reported to the grabbing window, outside its surface.
    click(caption(2));
    Event press;
    press.type = EventType::MouseDown;
    press.window = id();
    press.button = MouseButton::Left;
    press.pos = {600, 500};
    backend.push(press);
    press.type = EventType::MouseUp;
    backend.push(press);
    run_until_idle();
    EXPECT_FALSE(is_open());
    EXPECT_TRUE(form->calls.empty());
}

TEST_F(MainMenuTest, AltWithAnAccessKeyOpensAndALetterChooses) {
    key(key_for('U'), {.alt = true});
    ASSERT_EQ(open_menu(), form->UpDate1);
    EXPECT_EQ(highlighted(), form->N9);  // opened from the keyboard: its first item

    // In "Помощь", A chooses "About".
    key(Key::Right);
    ASSERT_EQ(open_menu(), form->N11);
    clicks.clear();
    key(key_for('A'));
    EXPECT_FALSE(is_open());
    EXPECT_EQ(clicks, (std::vector<std::string>{"About1"}));
    EXPECT_TRUE(form->calls.empty());

    // Letters that are nobody's access key do nothing; Cyrillic captions have none.
    key(key_for('F'), {.alt = true});
    EXPECT_FALSE(is_open());
}

TEST_F(MainMenuTest, F10AndAltAloneSelectTheFirstCaption) {
    key(Key::F10);
    ASSERT_TRUE(is_open());
    EXPECT_EQ(chain()->depth(), 0);
    EXPECT_EQ(form->MainMenu1->bar_look().hot, form->N1);
    EXPECT_EQ(form->MainMenu1->bar_look().hot_look, BarHot::Raised);
    key(Key::Left);  // wraps along the bar
    EXPECT_EQ(form->MainMenu1->bar_look().hot, form->N11);
    key(Key::Down);
    EXPECT_EQ(open_menu(), form->N11);
    EXPECT_EQ(highlighted(), form->N12);
    key(Key::Left);  // between open menus
    EXPECT_EQ(open_menu(), form->UpDate1);
    key(Key::F10);
    EXPECT_FALSE(is_open());

    // Alt pressed and released with nothing between; Alt again closes.
    key(Key::Alt);
    ASSERT_TRUE(is_open());
    EXPECT_EQ(form->MainMenu1->bar_look().hot, form->N1);
    key(Key::Alt);
    EXPECT_FALSE(is_open());
    // Alt with anything between selects nothing: a click, the wheel, another client's
    // grab (a window manager's Alt+drag, which the window never hears as a press).
    struct Between { const char* name; std::function<void()> happen; };
    const Point inside = form->Edit1->surface_origin() + Point{3, 3};
    const Between betweens[] = {
        {"a click", [&] { backend.click(id(), inside); }},
        {"the wheel", [&] {
             Event wheel;
             wheel.type = EventType::MouseWheel;
             wheel.window = id();
             wheel.pos = inside;
             backend.push(wheel);
         }},
        {"another client's grab", [&] {
             Event grabbed;
             grabbed.type = EventType::InputGrabbed;
             grabbed.window = id();
             backend.push(grabbed);
         }},
        // Alt plus a letter that is nobody's access key, and plus a key the keyboard
        // map gives no key code.
        {"a letter that opens nothing", [&] { backend.key(id(), key_for('F'), {.alt = true}); }},
        {"a key without a code", [&] { backend.key(id(), Key::None, {.alt = true}); }},
    };
    for (const Between& b : betweens) {
        SCOPED_TRACE(b.name);
        backend.key_down(id(), Key::Alt);
        b.happen();
        backend.key_up(id(), Key::Alt, {.alt = true});
        run_until_idle();
        EXPECT_FALSE(is_open());
        EXPECT_EQ(form->MainMenu1->bar_look().hot, nullptr);
        // The next key reaches the box (which holds four characters).
        form->Edit1->set_text("");
        backend.type_text(id(), "7");
        run_until_idle();
        EXPECT_EQ(form->Edit1->text(), "7");
    }
}

TEST_F(MainMenuTest, F1IsTheShortcutOfHelpAndTheBoxNeverSeesIt) {
    // "12" with the caret after "1": typing after F1 shows where the caret stayed.
    backend.type_text(id(), "12");
    key(Key::Left);
    ASSERT_EQ(form->Edit1->text(), "12");
    clicks.clear();
    key(Key::F1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"N11", "N12"}));
    EXPECT_FALSE(is_open());
    EXPECT_TRUE(shown_popups().empty());
    EXPECT_TRUE(form->calls.empty());
    EXPECT_EQ(form->Edit1->text(), "12");
    backend.type_text(id(), "3");
    run_until_idle();
    EXPECT_EQ(form->Edit1->text(), "132");

    // F1 with a modifier is no shortcut.
    clicks.clear();
    key(Key::F1, {.shift = true});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MainMenuTest, F1InAnOpenMenuShowsNoHelpAndKeepsTheMenu) {
    click(caption(3));
    key(Key::Down);
    clicks.clear();
    key(Key::F1);
    ASSERT_TRUE(is_open());
    EXPECT_EQ(highlighted(), form->N12);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(shown_popups().size(), 1u);
    EXPECT_EQ(backend.visible_windows().size(), 2u);  // the window and the drop-down, nothing else
}

TEST_F(MainMenuTest, TheShortcutShowsRightAlignedOnItsItemOnly) {
    click(caption(3));
    const std::vector<MenuEntry>& level = drop_down().level();
    ASSERT_EQ(level.size(), 3u);
    EXPECT_EQ(level[0].shortcut, "F1");
    EXPECT_EQ(level[1].shortcut, "");
    EXPECT_EQ(level[2].shortcut, "");
    EXPECT_EQ(level[2].access, (AccessKey{U'A', 0}));
    // Ink of "F1" ends before the arrow column at the right.
    const WindowId p = shown_popups()[0];
    const Rect r = drop_down().layout().rects[0];
    int last_ink = -1;
    for (int x = r.x; x < r.right(); ++x)
        for (int y = r.y; y < r.bottom(); ++y)
            if (Rgb::from_packed(backend.pixel(p, x, y)) == ui.colors[SysColor::MenuText]) last_ink = x;
    EXPECT_GT(last_ink, r.right() - kPopupTextRight - 8);
    EXPECT_LT(last_ink, r.right() - kPopupTextRight);
}

TEST_F(MainMenuTest, AltF4WithAMenuOpenClosesItThenTheWindow) {
    click(caption(0));
    ASSERT_TRUE(is_open());
    key(Key::F4, {.alt = true});
    EXPECT_FALSE(is_open());
    EXPECT_TRUE(shown_popups().empty());
    EXPECT_TRUE(ui.quit_requested);
    EXPECT_TRUE(form->calls.empty());
}

TEST_F(MainMenuTest, LosingTheActivationOrTheGrabCloses) {
    click(caption(0));
    backend.break_grab();
    run_until_idle();
    EXPECT_FALSE(is_open());
    EXPECT_EQ(form->MainMenu1->bar_look().hot, nullptr);

    backend.set_grab_refused(true);
    click(caption(0));
    EXPECT_FALSE(is_open());
    EXPECT_TRUE(shown_popups().empty());
}

// The main window's two file dialogs as built from its description.
TEST_F(MainMenuTest, TheFileDialogsHoldTheirStoredSettings) {
    const TOpenDialog& open = *form->OpenDialog1;
    const TSaveDialog& save = *form->SaveDialog1;
    EXPECT_EQ(open.file_name(), "D:\\Program Files (Instal)\\jhjhjghjhgjg");
    EXPECT_EQ(save.file_name(), "D:\\Program Files (Instal)\\212312312");
    EXPECT_EQ(open.file_types(), (std::vector<FileType>{{"Файл информации о E добавки.<*.eif>", "*.eif"}}));
    EXPECT_EQ(save.file_types(), (std::vector<FileType>{{"Файл информации о Е добавки. <*.eif>", "*.eif"},
                                                        {"Текстовый файл <*.txt>", "*.txt"}}));
    EXPECT_EQ(open.filter_index(), 1);
    EXPECT_EQ(save.filter_index(), 2);
    EXPECT_EQ(save.selected_type()->description, "Текстовый файл <*.txt>");
    for (const TOpenDialog* d : {&open, static_cast<const TOpenDialog*>(&save)}) {
        EXPECT_TRUE(d->has(OpenOption::ofHideReadOnly));
        EXPECT_TRUE(d->has(OpenOption::ofEnableSizing));
        EXPECT_TRUE(d->title().empty() && d->default_ext().empty() && d->initial_dir().empty());
    }
    // The Latin "E" in one, the Cyrillic "Е" in the other.
    EXPECT_NE(open.file_types()[0].description.find("о E д"), std::string::npos);
    EXPECT_NE(save.file_types()[0].description.find("о Е д"), std::string::npos);
    EXPECT_EQ(open.file_types()[0].description.find("о Е д"), std::string::npos);
}

// The popup menu of the update window's value list editor, as built from its
// description: a right-click on the title row opens it at the pointer.
using UpdateWindowPopup = test::FormTest;

TEST_F(UpdateWindowPopup, RightClickOnTheTableOpensTwoColumns) {
    TForm2 form2(ui);
    Status s = load_window(form2);
    ASSERT_TRUE(s) << s.error().to_string();
    form2.set_window_state(WindowState::wsNormal);
    show(form2);
    const Point title = form2.ValueListEditor1->surface_origin() + Point{20, 5};
    backend.click(form2.native_id(), title, MouseButton::Right);
    run_until_idle();
    ASSERT_NE(ui.menu_tracker, nullptr);
    const MenuPopup& p = ui.menu_tracker->popup(0);
    ASSERT_EQ(p.level().size(), 3u);
    EXPECT_EQ(p.layout().columns, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(p.layout().dividers.size(), 1u);
    EXPECT_EQ(p.screen_rect().top_left(), backend.window(form2.native_id()).rect.top_left() + title);
    ui.menu_tracker->close();
}

}  // namespace
}  // namespace vesk
