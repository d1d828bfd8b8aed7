// A window with a main menu: the bar lies above the client area, in the surface but
// outside the client size, and key presses reach the menu's shortcuts before the
// focused control.
#include "tests/toolkit/form_fixture.h"
#include "toolkit/menu/menu.h"

namespace vesk::test {
namespace {

using MenuBarTest = FormTest;

TEST_F(MenuBarTest, TheBarSitsAboveTheClientAreaAndTakesShortcutsFirst) {
    auto f = make_form(BorderStyle::bsNone, {0, 0, 120, 80});
    f->begin_build();
    f->set_auto_size(true);
    Box& box = add<Box>(*f, {0, 0, 100, 60}, kBlue);
    auto menu = std::make_unique<TMainMenu>();
    auto item = std::make_unique<TMenuItem>();
    item->set_caption("Help");
    item->set_shortcut(static_cast<int>(Key::F1));
    int clicks = 0;
    item->set_on_click([&](TComponent&) { ++clicks; });
    menu->add_item(std::move(item));
    TMainMenu* bar = menu.get();
    f->add_component(std::move(menu));
    f->set_menu(bar);
    f->end_build();
    f->show();
    run_until_idle();

    const int h = f->menu_bar_height();
    ASSERT_GT(h, 0);
    EXPECT_EQ(f->client_size(), (Size{100, 60}));
    EXPECT_EQ(f->surface_size(), (Size{100, 60 + h}));
    EXPECT_EQ(backend.window(f->native_id()).rect, (Rect{0, 0, 100, 60 + h}));
    EXPECT_EQ(box.surface_origin(), (Point{0, h}));
    EXPECT_EQ(pixel(*f, 5, h), kBlue);
    EXPECT_NE(pixel(*f, 5, 2), kBlue);

    // F1 is the item's shortcut: the focused control never hears it. Other keys pass.
    backend.key(f->native_id(), Key::F1);
    backend.key(f->native_id(), function_key(2));
    run_until_idle();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box.count(EventType::KeyDown), 1);

    // A press on the bar does not reach the control below it.
    backend.click(f->native_id(), {5, h - 2});
    backend.click(f->native_id(), {5, h});
    run_until_idle();
    ASSERT_EQ(box.count(EventType::MouseDown), 1);
    EXPECT_EQ(box.last(EventType::MouseDown)->pos, (Point{5, 0}));
}

}  // namespace
}  // namespace vesk::test
