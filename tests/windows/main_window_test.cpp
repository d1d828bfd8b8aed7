// The main window as the program builds it: the whole window set on the headless
// backend, then the geometry of every control, the gauge's pixels, the speed
// button and the search button, the tab sequence and arrow keys, the focus left
// alone by clicks on controls that never take it, and a search that changes nothing.
#include <string>
#include <vector>

#include "tests/windows/windows_fixture.h"

namespace vesk::test {
namespace {

// The window set as the program builds it, with the main window shown and active.
class MainWindowTest : public WindowSetTest {
protected:
    void SetUp() override { fresh(); }

    // A new window set, for each table row that needs one.
    void fresh() {
        build_all();
        form = form1.get();
        show_restored(*form);
    }

    FontEngine& fonts() { return FormTest::fonts(); }
    WindowId id() const { return form->native_id(); }
    void run() { run_until_idle(); }
    // A point of a control in the window's surface, from the control's top-left corner.
    Point on(const TControl& c, Point offset = {2, 2}) const { return c.surface_origin() + offset; }
    void click(const TControl& c, Point offset = {2, 2}) {
        backend.click(id(), on(c, offset));
        run();
    }
    void key(Key k, Modifiers m = {}) {
        backend.key(id(), k, m);
        run();
    }
    std::string focused() const {
        const TWinControl* f = form->focused_control();
        return f ? f->name() : "none";
    }
    Rgb at(Point p) const { return Rgb::from_packed(backend.pixel(id(), p.x, p.y)); }
    const SystemColors& colors() const { return form->context().colors; }

    TForm1* form = nullptr;
};

TEST_F(MainWindowTest, EveryControlStandsWhereTheDescriptionPutsIt) {
    EXPECT_EQ(form->bounds().top_left(), (Point{0, 0}));
    EXPECT_EQ(form->client_size(), (Size{289, 401}));
    EXPECT_EQ(form->surface_size(), (Size{289, 421}));
    EXPECT_EQ(backend.window(id()).rect, (Rect{0, 0, 289, 421}));
    EXPECT_EQ(form->menu_bar_height(), 20);

    struct Place {
        const TControl* control;
        Rect bounds;  // in the parent's client area; a label's size is its text's
        int stored_width = 0;  // labels: the width the description stores
    };
    auto label = [&](const TLabel* l, int x, int y, int stored) {
        const Size s = fonts().text_extent(l->font(), l->caption());
        return Place{l, {x, y, s.width, s.height}, stored};
    };
    const Place places[] = {
        {form->Image1, {0, 0, 289, 73}},
        {form->Gauge1, {8, 384, 273, 17}},
        label(form->Label6, 8, 368, 66),
        {form->GroupBox1, {16, 80, 273, 73}},
        label(form->Label1, 8, 16, 154),
        {form->Image2, {216, 8, 41, 65}},
        {form->Edit1, {8, 34, 33, 21}},
        {form->Button1, {64, 32, 75, 25}},
        {form->GroupBox2, {8, 168, 273, 193}},
        label(form->Label2, 8, 24, 50),
        label(form->Label3, 8, 64, 64),
        label(form->Label4, 8, 104, 117),
        label(form->Label5, 8, 144, 37),
        {form->SpeedButton1, {240, 8, 25, 25}},
        {form->MaskEdit1, {8, 40, 257, 21}},
        {form->MaskEdit2, {8, 80, 257, 21}},
        {form->MaskEdit3, {8, 120, 257, 21}},
        {form->MaskEdit4, {8, 160, 257, 21}},
    };
    for (const Place& p : places) {
        ASSERT_NE(p.control, nullptr);
        SCOPED_TRACE(p.control->name());
        EXPECT_EQ(p.control->bounds(), p.bounds);
        EXPECT_TRUE(p.control->is_showing());
        if (p.stored_width > 0) {
            EXPECT_EQ(p.bounds.height, 13);
            EXPECT_NEAR(p.bounds.width, p.stored_width, 4);
        }
    }
}

TEST_F(MainWindowTest, GaugeShowsABlackFrameAWhiteInsideAndAnInvertedZeroPercent) {
    const TGauge& g = *form->Gauge1;
    const Rect r = g.surface_rect();
    ASSERT_EQ(r, (Rect{8, 404, 273, 17}));
    EXPECT_EQ(g.percent_done(), 0);

    // What the inside should show: white, with "0%" drawn in black in the middle.
    const Rect inside = r.shrunk(1);
    Canvas expected(inside.width, inside.height, kWhite);
    const int w = fonts().text_width(g.font(), "0%");
    const int h = fonts().metrics(g.font()).cell_height;
    fonts().draw_text(expected, {(inside.width - w) / 2, (inside.height - h) / 2}, g.font(), "0%", kBlack);

    const Rgb hot = colors()[SysColor::HotLight];
    int frame_faults = 0, inside_faults = 0, hot_pixels = 0, black_inside = 0;
    for (int y = r.top(); y < r.bottom(); ++y)
        for (int x = r.left(); x < r.right(); ++x) {
            const Rgb c = at({x, y});
            hot_pixels += c == hot;
            if (inside.contains({x, y})) {
                inside_faults += c != expected.pixel(x - inside.x, y - inside.y);
                black_inside += c == kBlack;
            } else {
                frame_faults += c != kBlack;
            }
        }
    EXPECT_EQ(frame_faults, 0);
    EXPECT_EQ(inside_faults, 0);
    EXPECT_EQ(hot_pixels, 0);
    EXPECT_GT(black_inside, 20);
    // Centred: as much white left of the text as right of it, to a pixel.
    int left = inside.right(), right = inside.left();
    for (int y = inside.top(); y < inside.bottom(); ++y)
        for (int x = inside.left(); x < inside.right(); ++x)
            if (at({x, y}) == kBlack) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    EXPECT_LE(std::abs((left - inside.left()) - (inside.right() - right)), 2);
}

TEST_F(MainWindowTest, SpeedButtonClicksOnReleaseOverItAndNeverStaysDown) {
    TSpeedButton& sb = *form->SpeedButton1;
    const Point in = on(sb, {12, 12}), edge = on(sb, {24, 24}), out = on(sb, {40, 12});
    struct Case {
        const char* name;
        std::vector<std::pair<char, Point>> inputs;  // 'd'own, 'm'ove, 'u'p
        int clicks;
    };
    const Case cases[] = {
        {"press and release inside", {{'d', in}, {'u', in}}, 1},
        {"press, move out, release", {{'d', in}, {'m', out}, {'u', out}}, 0},
        {"move out and back", {{'d', in}, {'m', out}, {'m', edge}, {'u', edge}}, 1},
        {"press outside, release over it", {{'d', out}, {'m', in}, {'u', in}}, 0},
    };
    int clicks = 0;
    sb.set_on_click([&](TComponent&) { ++clicks; });
    // The glyph's red, where the raised face shows it and where the pushed one does.
    auto red_box = [&] {
        Rect box;
        const Rect r = sb.surface_rect();
        for (int y = r.top(); y < r.bottom(); ++y)
            for (int x = r.left(); x < r.right(); ++x)
                if (at({x, y}) == kRed) box = box.united({x, y, 1, 1});
        return box;
    };
    run();
    const Rect raised = red_box();
    ASSERT_FALSE(raised.is_empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        for (const auto& [kind, p] : c.inputs) {
            if (kind == 'd') backend.press(id(), p);
            if (kind == 'm') backend.move(id(), p);
            if (kind == 'u') backend.release(id(), p);
            run();
            // Pushed, with the glyph one pixel right and down, only while held over it.
            const bool held_over = sb.is_drawn_pressed();
            EXPECT_EQ(red_box(), held_over ? raised.translated(1, 1) : raised);
            EXPECT_EQ(at(on(sb, {0, 0})), colors()[held_over ? SysColor::DkShadow3D : SysColor::BtnHighlight]);
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(sb.is_drawn_pressed());
        EXPECT_FALSE(sb.down());
        EXPECT_EQ(focused(), "Edit1");
    }
}

TEST_F(MainWindowTest, SearchButtonIsClickedByTheMouseSpaceAndEnterWhileFocused) {
    TButton& b = *form->Button1;
    const Point in = on(b, {30, 12}), out = on(b, {100, 12});
    struct Case {
        const char* name;
        bool focus_first;
        std::vector<std::pair<char, Point>> inputs;  // 'd'own, 'm'ove, 'u'p, 's'pace, 'e'nter, 'x' disable
        int clicks;
    };
    const Case cases[] = {
        {"click", false, {{'d', in}, {'u', in}}, 1},
        {"release outside", false, {{'d', in}, {'m', out}, {'u', out}}, 0},
        {"space while focused", true, {{'s', {}}}, 1},
        {"enter while focused", true, {{'e', {}}}, 1},
        {"space and enter in the edit box", false, {{'s', {}}, {'e', {}}}, 0},
        {"disabled", true, {{'x', {}}, {'d', in}, {'u', in}, {'s', {}}, {'e', {}}}, 0},
    };
    int clicks = 0;
    b.set_on_click([&](TComponent&) { ++clicks; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        b.set_enabled(true);
        form->Edit1->set_focus();
        if (c.focus_first) key(Key::Tab);
        ASSERT_EQ(focused(), c.focus_first ? "Button1" : "Edit1");
        for (const auto& [kind, p] : c.inputs) {
            if (kind == 'd') backend.press(id(), p);
            if (kind == 'm') backend.move(id(), p);
            if (kind == 'u') backend.release(id(), p);
            if (kind == 's') backend.key(id(), Key::Space);
            if (kind == 'e') backend.key(id(), Key::Enter);
            if (kind == 'x') b.set_enabled(false);
            run();
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(b.is_drawn_pressed());
    }
}

TEST_F(MainWindowTest, FocusStartsInTheNumberBoxAndTabCyclesBothWays) {
    EXPECT_TRUE(form->is_active());
    EXPECT_EQ(focused(), "Edit1");
    const std::vector<std::string> cycle = {"Button1", "MaskEdit1", "MaskEdit2", "MaskEdit3", "MaskEdit4", "Edit1"};
    for (const std::string& next : cycle) {
        key(Key::Tab);
        EXPECT_EQ(focused(), next);
    }
    const std::vector<std::string> back = {"MaskEdit4", "MaskEdit3", "MaskEdit2", "MaskEdit1", "Button1", "Edit1"};
    for (const std::string& previous : back) {
        key(Key::Tab, {.shift = true});
        EXPECT_EQ(focused(), previous);
    }
}

TEST_F(MainWindowTest, EveryArrowInTheSearchButtonMovesToTheNumberBox) {
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) {
        SCOPED_TRACE(static_cast<int>(k));
        form->Button1->set_focus();
        run();
        ASSERT_EQ(focused(), "Button1");
        key(k);
        EXPECT_EQ(focused(), "Edit1");
    }
}

TEST_F(MainWindowTest, ClickingControlsThatNeverTakeTheFocusLeavesItWhereItWas) {
    form->MaskEdit2->set_focus();
    run();
    const TControl* targets[] = {form->Image1,  form->Gauge1, form->Label6,    form->GroupBox1,   form->Label1,
                                 form->Image2,  form->GroupBox2, form->Label4, form->SpeedButton1};
    for (const TControl* c : targets) {
        SCOPED_TRACE(c->name());
        click(*c);
        EXPECT_EQ(focused(), "MaskEdit2");
    }
    // The search button and an edit box do take it.
    click(*form->Button1, {10, 10});
    EXPECT_EQ(focused(), "Button1");
}

// AutoSelect selects the number box's text when the focus enters it from another
// control by the keyboard; giving the window back its activation leaves the caret
// and the selection as the user left them.
TEST_F(MainWindowTest, ReactivationKeepsTheCaretAndSelectionOfTheNumberBox) {
    struct Case { const char* name; bool by_click; };
    const Case cases[] = {{"the window system gives the activation back", false},
                          {"a click on the banner", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        const LineEditor& text = form->Edit1->editor();
        ASSERT_EQ(focused(), "Edit1");
        backend.type_text(id(), "12");
        key(Key::Left);
        ASSERT_EQ(text.caret(), 1u);
        ASSERT_FALSE(text.has_selection());

        TForm* other = form5.get();
        other->show();
        run();
        ASSERT_TRUE(other->is_active());
        ASSERT_FALSE(form->is_active());
        if (c.by_click) {
            click(*form->Image1, {40, 20});
        } else {
            backend.activate_window(id());
            run();
        }
        ASSERT_TRUE(form->is_active());
        EXPECT_EQ(focused(), "Edit1");
        EXPECT_EQ(text.caret(), 1u);
        EXPECT_FALSE(text.has_selection()) << "the field is not selected again";
        backend.type_text(id(), "3");
        run();
        EXPECT_EQ(form->Edit1->text(), "132") << "typing goes on where the caret was";

        // Entering by the keyboard selects.
        key(Key::Tab);
        key(Key::Tab, {.shift = true});
        ASSERT_EQ(focused(), "Edit1");
        EXPECT_TRUE(text.is_all_selected());
        other->hide();
        run();
    }
}

// What a search leaves behind: everything but the focus and the number box's text
// as it was before the click.
struct WindowState {
    std::string status;
    int progress = 0;
    std::vector<std::string> fields;
    std::vector<bool> others_visible;
    std::vector<WindowId> on_screen;

    friend bool operator==(const WindowState&, const WindowState&) = default;
};

TEST_F(MainWindowTest, ASearchChangesNothing) {
    auto state = [&] {
        WindowState s;
        s.status = form->Label6->caption();
        s.progress = form->Gauge1->progress();
        for (const TMaskEdit* m : {form->MaskEdit1, form->MaskEdit2, form->MaskEdit3, form->MaskEdit4})
            s.fields.push_back(m->text());
        for (const TForm* f :
             std::initializer_list<const TForm*>{form2.get(), form3.get(), form4.get(), form5.get(), form6.get(), form7.get()})
            s.others_visible.push_back(f->is_visible());
        s.on_screen = backend.visible_windows();
        return s;
    };
    struct Case {
        const char* name;
        std::string typed;
    };
    const Case cases[] = {{"empty", ""}, {"four digits", "3300"}, {"letters", "abcd"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->Edit1->set_focus();
        run();
        if (!c.typed.empty()) {
            backend.type_text(id(), c.typed);
            run();
        }
        ASSERT_EQ(form->Edit1->text(), c.typed);
        const WindowState before = state();
        EXPECT_EQ(before.status, "Бездействие");
        EXPECT_EQ(before.progress, 0);
        EXPECT_EQ(before.others_visible, std::vector<bool>(6, false));
        EXPECT_EQ(before.on_screen, std::vector<WindowId>{id()});

        click(*form->Button1, {30, 12});
        EXPECT_EQ(state(), before);
        EXPECT_EQ(form->Edit1->text(), c.typed);
        EXPECT_EQ(form->Gauge1->percent_done(), 0);
        // Clear the box for the next case.
        form->Edit1->set_caption("");
    }
}

}  // namespace
}  // namespace vesk::test
