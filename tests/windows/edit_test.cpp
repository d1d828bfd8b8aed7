// Edit boxes in the real main window, built from its description on the headless
// backend: typing, MaxLength, the clipboard, AutoSelect, the selection's and the
// caret's pixels, the mouse, the box's own menu, and long texts.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/toolkit/form_fixture.h"
#include "toolkit/edit.h"
#include "toolkit/menu/edit_context_menu.h"
#include "toolkit/menu/menu.h"
#include "toolkit/menu/menu_level.h"
#include "toolkit/menu/menu_popup.h"
#include "toolkit/menu/menu_tracker.h"
#include "builder/builder.h"

namespace vesk::test {
namespace {

void register_handlers(TForm& form, const Record& r) {
    for (const Setting& s : r.settings)
        if (s.name.starts_with("On")) form.register_handler(s.value.text, [](TComponent&) {});
    for (const Record& child : r.children) register_handlers(form, child);
}

class EditTest : public FormTest {
protected:
    void SetUp() override {
        Result<Description> d = find_description("TForm1");
        ASSERT_TRUE(d.ok()) << d.error().to_string();
        form = std::make_unique<TForm>(ui);
        register_handlers(*form, d->root);  // the window class's handlers are its own: here no-ops
        Status s = build_window(*form, *d);
        ASSERT_TRUE(s.ok()) << s.error().to_string();
        run_until_idle();
        ASSERT_TRUE(form->is_active());
        id = form->native_id();
    }

    TEdit& edit(std::string_view name) {
        auto* e = dynamic_cast<TEdit*>(form->find_component(name));
        EXPECT_NE(e, nullptr) << name;
        return *e;
    }
    // A point of a box, in its window's surface.
    Point at(const TEdit& e, Point local) const { return e.surface_origin() + local; }
    Point at_position(const TEdit& e, std::size_t pos) const { return at(e, {e.x_of(pos), 8}); }
    Rgb pixel_of(const TEdit& e, int x, int y) const { return pixel(*form, e.surface_origin().x + x, e.surface_origin().y + y); }
    Rgb color(SysColor c) const { return ui.colors[c]; }

    // Keys go where the keyboard sends them: the key window (the main window here).
    void key(Key k, Modifiers m = {}) { backend.key(k, m); }
    void ctrl(char c) { key(key_for(c), {.ctrl = true}); }
    // Each character with a key press before it, as a keyboard sends it (the headless
    // backend's type_text sends none for punctuation and Cyrillic letters).
    void type(const std::string& s) {
        for (std::size_t i = 0; i < s.size();) {
            std::size_t n = 1;
            while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
            const char c = s[i];
            const bool keyed = n == 1 && std::isalnum(static_cast<unsigned char>(c));
            const Key k = keyed ? key_for(c) : c == ' ' ? Key::Space : Key::None;
            backend.key_down(k);
            Event text;
            text.type = EventType::TextInput;
            text.window = backend.key_window();
            text.text = s.substr(i, n);
            backend.push(text);
            backend.key_up(k);
            i += n;
        }
    }
    void focus(TEdit& e) {
        e.set_focus(FocusReason::Keyboard);
        run_until_idle();
    }
    // Pixels of the colour in the box's text area.
    int count_in(const TEdit& e, Rgb c) const {
        const Rect v = e.text_view();
        int n = 0;
        for (int y = v.top(); y < v.bottom(); ++y)
            for (int x = v.left(); x < v.right(); ++x) n += pixel_of(e, x, y) == c;
        return n;
    }
    // Whether the caret's column is drawn at position pos: the whole cell inverted.
    bool caret_drawn_at(const TEdit& e, std::size_t pos) const {
        const int x = e.x_of(pos);
        const Rgb ink = Rgb::from_packed(~ui.colors.resolve(e.color()).packed() & 0xFFFFFF);
        for (int y = e.text_origin().y; y < e.text_origin().y + 13; ++y)
            if (pixel_of(e, x, y) != ink) return false;
        return true;
    }

    std::unique_ptr<TForm> form;
    WindowId id = 0;
};

TEST_F(EditTest, Edit1KeepsFourTypedCharacters) {
    TEdit& e1 = edit("Edit1");
    ASSERT_TRUE(e1.has_focus());
    type("12345");
    type("6");
    run_until_idle();
    EXPECT_EQ(e1.text(), "1234");
    EXPECT_EQ(e1.editor().caret(), 4u);
    // Letters and punctuation go in as readily as digits; Enter and Esc do nothing.
    key(Key::Backspace);
    key(Key::Backspace);
    type("a,ж!");
    key(Key::Enter);
    key(Key::Escape);
    run_until_idle();
    EXPECT_EQ(e1.text(), "12a,");
}

TEST_F(EditTest, CyrillicIntoADataField) {
    TEdit& m1 = edit("MaskEdit1");
    key(Key::Tab);  // Button1
    key(Key::Tab);  // MaskEdit1
    type("Привет, мир");
    run_until_idle();
    ASSERT_TRUE(m1.has_focus());
    EXPECT_EQ(m1.text(), "Привет, мир");
    key(Key::Left, {.shift = true, .ctrl = true});
    run_until_idle();
    EXPECT_EQ(m1.editor().selected_text(), "мир");
}

TEST_F(EditTest, CopyAndPasteThroughTheClipboard) {
    TEdit& m1 = edit("MaskEdit1");
    TEdit& m2 = edit("MaskEdit2");
    TEdit& e1 = edit("Edit1");
    focus(m1);
    type("Добавка");
    ctrl('A');
    ctrl('C');
    run_until_idle();
    EXPECT_EQ(backend.clipboard_text(), "Добавка");
    focus(m2);
    ctrl('V');
    key(Key::Insert, {.shift = true});
    run_until_idle();
    EXPECT_EQ(m2.text(), "ДобавкаДобавка");
    // Cut takes the selection away; into Edit1 a paste keeps the first four characters.
    key(Key::Home, {.shift = true});
    key(Key::Delete, {.shift = true});
    run_until_idle();
    EXPECT_EQ(m2.text(), "");
    EXPECT_EQ(backend.clipboard_text(), "ДобавкаДобавка");
    backend.set_clipboard_text("E330x!");
    focus(e1);
    ctrl('V');
    run_until_idle();
    EXPECT_EQ(e1.text(), "E330");
    // The paste is one change: undone at once, and redone.
    ctrl('Z');
    run_until_idle();
    EXPECT_EQ(e1.text(), "");
    ctrl('Z');
    run_until_idle();
    EXPECT_EQ(e1.text(), "E330");
    EXPECT_TRUE(e1.editor().is_all_selected());
}

TEST_F(EditTest, PastedLineBreaksAndBadBytes) {
    TEdit& m1 = edit("MaskEdit1");
    focus(m1);
    backend.set_clipboard_text("первая\r\nвторая");
    ctrl('V');
    run_until_idle();
    backend.set_clipboard_text(" \xFF!");
    ctrl('V');
    run_until_idle();
    EXPECT_EQ(m1.text(), "первая \xEF\xBF\xBD!");
}

TEST_F(EditTest, AutoSelectByKeyboardNotByClick) {
    TEdit& m1 = edit("MaskEdit1");
    TEdit& m2 = edit("MaskEdit2");
    focus(m1);
    type("abc def");
    key(Key::Tab);
    key(Key::Tab, {.shift = true});
    run_until_idle();
    ASSERT_TRUE(m1.has_focus());
    EXPECT_TRUE(m1.editor().is_all_selected());
    EXPECT_EQ(m1.editor().caret(), 7u);

    // A click into a box with text: no selection, the caret where the click was.
    focus(m2);
    const Point p = at_position(m1, 4);
    backend.click(id, p);
    run_until_idle();
    ASSERT_TRUE(m1.has_focus());
    EXPECT_FALSE(m1.editor().has_selection());
    EXPECT_EQ(m1.editor().caret(), 4u);
}

TEST_F(EditTest, SelectionShowsOnlyWhileFocused) {
    TEdit& m1 = edit("MaskEdit1");
    focus(m1);
    type("выделено");
    key(Key::Home, {.shift = true});
    run_until_idle();
    EXPECT_GT(count_in(m1, color(SysColor::Highlight)), 100);
    EXPECT_GT(count_in(m1, color(SysColor::HighlightText)), 20);
    key(Key::Tab);
    run_until_idle();
    EXPECT_EQ(count_in(m1, color(SysColor::Highlight)), 0);
    EXPECT_TRUE(m1.editor().has_selection());  // kept, only not drawn

    // With HideSelection off the selection stays drawn without the focus.
    m1.set_hide_selection(false);
    run_until_idle();
    EXPECT_GT(count_in(m1, color(SysColor::Highlight)), 100);
}

TEST_F(EditTest, CaretOnlyInTheFocusedBox) {
    TEdit& e1 = edit("Edit1");
    TEdit& m1 = edit("MaskEdit1");
    EXPECT_TRUE(caret_drawn_at(e1, 0));
    EXPECT_EQ(e1.x_of(0), 3);  // one pixel inside the edge
    EXPECT_FALSE(caret_drawn_at(m1, 0));
    focus(m1);
    EXPECT_FALSE(caret_drawn_at(e1, 0));
    EXPECT_TRUE(caret_drawn_at(m1, 0));
    // The caret moves with the keys; the old place is clean.
    type("ab");
    run_until_idle();
    EXPECT_TRUE(caret_drawn_at(m1, 2));
    key(Key::Left);
    run_until_idle();
    EXPECT_TRUE(caret_drawn_at(m1, 1));
    EXPECT_FALSE(caret_drawn_at(m1, 2));
}

TEST_F(EditTest, LooksOfTheBox) {
    TEdit& m3 = edit("MaskEdit3");
    // The sunken edge, the window colour inside, the text at the top.
    EXPECT_EQ(pixel_of(m3, 0, 0), color(SysColor::BtnShadow));
    EXPECT_EQ(pixel_of(m3, 1, 1), color(SysColor::DkShadow3D));
    EXPECT_EQ(pixel_of(m3, 256, 20), color(SysColor::BtnHighlight));
    EXPECT_EQ(pixel_of(m3, 2, 2), color(SysColor::Window));
    m3.set_text("Ш");
    run_until_idle();
    EXPECT_GT(count_in(m3, color(SysColor::WindowText)), 10);
    // ParentColor: the group's face colour instead of the window colour.
    m3.set_parent_color(true);
    run_until_idle();
    EXPECT_EQ(pixel_of(m3, 2, 2), color(SysColor::BtnFace));
    EXPECT_GT(count_in(m3, color(SysColor::WindowText)), 10);
    m3.set_color(Color::system(SysColor::Window));
    // Disabled: grey text on the face colour.
    m3.set_enabled(false);
    run_until_idle();
    EXPECT_EQ(pixel_of(m3, 2, 2), color(SysColor::BtnFace));
    EXPECT_EQ(count_in(m3, color(SysColor::WindowText)), 0);
    EXPECT_GT(count_in(m3, color(SysColor::GrayText)), 10);
}

TEST_F(EditTest, DragSelects) {
    TEdit& m1 = edit("MaskEdit1");
    focus(m1);
    type("hello world");
    run_until_idle();
    backend.press(id, at_position(m1, 1));
    backend.move(id, at_position(m1, 3));
    backend.move(id, at_position(m1, 5));
    backend.release(id, at_position(m1, 5));
    run_until_idle();
    EXPECT_EQ(m1.editor().anchor(), 1u);
    EXPECT_EQ(m1.editor().caret(), 5u);
    // After the release, moves select nothing; Shift+click extends.
    backend.move(id, at_position(m1, 8));
    backend.press(id, at_position(m1, 9), MouseButton::Left);
    backend.release(id, at_position(m1, 9));
    run_until_idle();
    EXPECT_EQ(m1.editor().caret(), 9u);
    EXPECT_FALSE(m1.editor().has_selection());
    backend.push([&] {
        Event e;
        e.type = EventType::MouseDown;
        e.window = id;
        e.pos = at_position(m1, 2);
        e.button = MouseButton::Left;
        e.mods.shift = true;
        return e;
    }());
    backend.release(id, at_position(m1, 2));
    run_until_idle();
    EXPECT_EQ(m1.editor().anchor(), 9u);
    EXPECT_EQ(m1.editor().caret(), 2u);
}

TEST_F(EditTest, DragPastTheEdgeScrolls) {
    TEdit& m1 = edit("MaskEdit1");
    focus(m1);
    std::string long_text;
    for (int i = 0; i < 20; ++i) long_text += "слово ";
    m1.set_text(long_text);
    run_until_idle();
    backend.press(id, at(m1, {5, 8}));
    for (int i = 0; i < 12; ++i) backend.move(id, at(m1, {300, 8}));
    backend.release(id, at(m1, {300, 8}));
    run_until_idle();
    EXPECT_GT(m1.scroll_x(), 0);
    EXPECT_EQ(m1.editor().anchor(), 0u);
    EXPECT_GT(m1.editor().caret(), 40u);
    const int x = m1.x_of(m1.editor().caret());
    EXPECT_GE(x, m1.text_view().left());
    EXPECT_LE(x, m1.text_view().right());
    key(Key::Home);
    run_until_idle();
    EXPECT_EQ(m1.scroll_x(), 0);
    // End shows the end of the text, the caret two thirds of the way across.
    key(Key::End);
    run_until_idle();
    const int end_x = m1.x_of(m1.editor().length());
    EXPECT_GT(end_x, m1.text_view().left() + m1.text_view().width / 2);
    EXPECT_LE(end_x, m1.text_view().right());
    EXPECT_TRUE(caret_drawn_at(m1, m1.editor().length()));
}

TEST_F(EditTest, DoubleClickSelectsAWord) {
    TEdit& m1 = edit("MaskEdit1");
    focus(m1);
    type("один два три");
    run_until_idle();
    backend.double_click(id, at(m1, {m1.x_of(6) + 2, 8}));
    run_until_idle();
    EXPECT_EQ(m1.editor().selected_text(), "два ");
}

TEST_F(EditTest, IBeamOverTheBox) {
    TEdit& m1 = edit("MaskEdit1");
    backend.move(id, at(m1, {20, 10}));
    run_until_idle();
    EXPECT_EQ(backend.window(id).cursor, CursorShape::IBeam);
    backend.move(id, at(m1, {20, -10}));  // onto the group box, above the box
    run_until_idle();
    EXPECT_EQ(backend.window(id).cursor, CursorShape::Arrow);
}

TEST_F(EditTest, ReadOnlyMovesAndCopies) {
    TEdit& m2 = edit("MaskEdit2");
    m2.set_text("только чтение");
    m2.set_read_only(true);
    focus(m2);
    type("x");
    key(Key::Delete);
    key(Key::Backspace);
    ctrl('X');
    ctrl('V');
    run_until_idle();
    EXPECT_EQ(m2.text(), "только чтение");
    key(Key::End);
    key(Key::Left, {.shift = true, .ctrl = true});
    ctrl('C');
    run_until_idle();
    EXPECT_EQ(backend.clipboard_text(), "чтение");
}

TEST_F(EditTest, OemConvertKeepsTheCodePage) {
    TEdit& m4 = edit("MaskEdit4");
    m4.set_oem_convert(true);
    focus(m4);
    type("Ab\xE2\x82\xAC" "Жё\xF0\x9F\x98\x80\xE2\x95\x90");  // €, an emoji and a box-drawing line
    run_until_idle();
    EXPECT_EQ(m4.text(), "AbЖё\xE2\x95\x90");
}

struct MenuState {
    bool undo, cut, copy, paste, del, select_all;
};

MenuState menu_state(const EditContextMenu& m) {
    const auto& items = m.menu().items();
    return {items[0]->is_enabled(), items[2]->is_enabled(), items[3]->is_enabled(),
            items[4]->is_enabled(), items[5]->is_enabled(), items[7]->is_enabled()};
}

TEST_F(EditTest, ContextMenuEnablesWhatCanAct) {
    TEdit& m1 = edit("MaskEdit1");
    focus(m1);
    // Opens the box's menu with a right-click, reads it, and closes it with Esc.
    const auto menu_after_right_click = [&] {
        backend.click(id, at(m1, {200, 10}), MouseButton::Right);
        run_until_idle();
        EXPECT_TRUE(ui.menu_tracker && ui.menu_tracker->is_open());
        MenuState s{};
        if (const EditContextMenu* m = m1.context_menu()) s = menu_state(*m);
        if (ui.menu_tracker && ui.menu_tracker->is_open()) backend.key(Key::Escape);
        run_until_idle();
        EXPECT_FALSE(ui.menu_tracker && ui.menu_tracker->is_open());
        return s;
    };
    menu_after_right_click();
    ASSERT_NE(m1.context_menu(), nullptr);
    const auto& items = m1.context_menu()->menu().items();
    ASSERT_EQ(items.size(), 8u);
    const char* const captions[] = {"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"};
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->caption(), captions[i]);

    struct Row {
        const char* name;
        std::function<void()> setup;
        MenuState expected;
    };
    const Row rows[] = {
        {"empty, empty clipboard", [] {}, {false, false, false, false, false, false}},
        {"text typed", [&] { type("abc"); }, {true, false, false, false, false, true}},
        {"a selection", [&] { key(Key::Left, {.shift = true}); }, {true, true, true, false, true, true}},
        {"all selected, clipboard text", [&] { ctrl('A'); backend.set_clipboard_text("x"); },
         {true, true, true, true, true, false}},
        {"read only", [&] { m1.set_read_only(true); }, {false, false, true, false, false, false}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.setup();
        run_until_idle();
        const MenuState s = menu_after_right_click();
        EXPECT_EQ(s.undo, r.expected.undo);
        EXPECT_EQ(s.cut, r.expected.cut);
        EXPECT_EQ(s.copy, r.expected.copy);
        EXPECT_EQ(s.paste, r.expected.paste);
        EXPECT_EQ(s.del, r.expected.del);
        EXPECT_EQ(s.select_all, r.expected.select_all);
    }
}

// The box's menu speaks the desktop's language, which the backend's locale gives
// the live windows: Russian for ru_*, Ukrainian for uk_*, English for every other.
TEST_F(EditTest, ContextMenuWordingFollowsTheDesktopsLanguage) {
    struct Case {
        const char* locale;
        std::vector<std::string> captions;
    };
    const std::vector<std::string> russian = {"&Отменить", "-", "Вы&резать", "&Копировать", "Вст&авить", "&Удалить",
                                              "-", "Выделить &все"};
    const std::vector<std::string> english = {"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"};
    const Case cases[] = {
        {"ru", russian},
        {"ru_UA.KOI8-U@euro", russian},
        {"rue_UA.UTF-8", english},  // another language whose name begins alike
        {"C", english},
        {"ru_RU.UTF-8", {"&Отменить", "-", "Вы&резать", "&Копировать", "Вст&авить", "&Удалить", "-", "Выделить &все"}},
        {"uk_UA.UTF-8", {"&Скасувати", "-", "Ви&різати", "&Копіювати", "Вст&авити", "&Видалити", "-", "Виді&лити все"}},
        {"en_US.UTF-8", {"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"}},
        {"de_DE.UTF-8", {"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"}},
        {"", {"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        HeadlessBackend desktop;
        desktop.set_messages_locale(c.locale);
        ui.language = UiContext(desktop, fonts()).language;
        EditContextMenu menu(edit("MaskEdit1"));
        std::vector<std::string> captions;
        for (const auto& item : menu.menu().items()) captions.push_back(item->caption());
        EXPECT_EQ(captions, c.captions);
        // Every item but the lines has an access key of its own.
        std::vector<char32_t> keys;
        for (const MenuEntry& e : top_level(menu.menu()))
            if (!e.line) keys.push_back(e.access.key);
        std::vector<char32_t> unique = keys;
        std::sort(unique.begin(), unique.end());
        EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
        EXPECT_EQ(std::count(keys.begin(), keys.end(), 0u), 0);
    }
}

// The box's menu, opened by the context-menu key or Shift+F10 over "один два" with
// "два" selected: an item's access key (a Latin key, or the character a Russian
// keyboard types for a Cyrillic one) runs its command and closes the menu, and the
// box keeps the focus. A box words its menu once, in the language of the time: the
// Russian rows use a box of their own.
TEST_F(EditTest, AccessKeysOfTheContextMenuRunTheirCommands) {
    struct Case {
        const char* name;
        const char* box;
        UiLanguage language;
        Key opener;
        Modifiers opener_mods;
        const char* access;  // one Latin letter: its key; otherwise the character typed
        const char* clipboard_before;
        const char* text_after;
        const char* clipboard_after;
    } cases[] = {
        {"Cu&t by the context-menu key", "MaskEdit1", UiLanguage::English, Key::Apps, {}, "T", nullptr, "один ", "два"},
        {"Cu&t by Shift+F10", "MaskEdit1", UiLanguage::English, Key::F10, {.shift = true}, "T", nullptr, "один ", "два"},
        {"&Paste over the selection", "MaskEdit1", UiLanguage::English, Key::Apps, {}, "P", "три", "один три", "три"},
        {"Вы&резать by its Cyrillic letter", "MaskEdit2", UiLanguage::Russian, Key::Apps, {}, "р", nullptr, "один ", "два"},
        {"Вст&авить by its Cyrillic letter", "MaskEdit2", UiLanguage::Russian, Key::F10, {.shift = true}, "а", "три", "один три",
         "три"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEdit& m1 = edit(c.box);
        ui.language = c.language;
        if (c.clipboard_before) backend.set_clipboard_text(c.clipboard_before);
        focus(m1);
        m1.set_text("");
        type("один два");
        key(Key::Left, {.shift = true, .ctrl = true});
        key(c.opener, c.opener_mods);
        run_until_idle();
        ASSERT_TRUE(ui.menu_tracker && ui.menu_tracker->is_open());
        const std::string access = c.access;
        if (access.size() == 1) key(key_for(access[0]));
        else backend.type_text(access);
        run_until_idle();
        EXPECT_FALSE(ui.menu_tracker && ui.menu_tracker->is_open());
        EXPECT_EQ(m1.text(), c.text_after);
        EXPECT_EQ(backend.clipboard_text(), c.clipboard_after);
        EXPECT_TRUE(m1.has_focus());
    }
}

// Four megabytes into a data field: the paste, and typing one character at its end.
// The times are printed for reading, never checked.
TEST_F(EditTest, LongTextPasteAndTyping) {
    TEdit& m1 = edit("MaskEdit1");
    focus(m1);
    std::string big;
    while (big.size() < 4'000'000) big += "Е330 лимонная кислота; ";
    backend.set_clipboard_text(big);
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };

    auto t0 = Clock::now();
    ctrl('V');
    run_until_idle();
    const double paste_ms = ms(Clock::now() - t0);
    ASSERT_EQ(m1.text(), big);

    t0 = Clock::now();
    type("!");
    run_until_idle();
    const double type_ms = ms(Clock::now() - t0);
    EXPECT_EQ(m1.text().substr(m1.text().size() - 2), " !");

    t0 = Clock::now();
    key(Key::Backspace);
    run_until_idle();
    const double backspace_ms = ms(Clock::now() - t0);
    EXPECT_EQ(m1.text(), big);

    t0 = Clock::now();
    key(Key::Home);
    type("x");
    run_until_idle();
    const double front_ms = ms(Clock::now() - t0);
    EXPECT_EQ(m1.text().size(), big.size() + 1);
    std::printf("[ measured ] 4 MB paste %.1f ms; typing at its end %.2f ms; Backspace %.2f ms; "
                "Home and typing at its start %.1f ms\n",
                paste_ms, type_ms, backspace_ms, front_ms);

    // The caret's neighbourhood is drawn: the text's pixels show in the box.
    EXPECT_GT(count_in(m1, color(SysColor::WindowText)), 50);
}

// The box measures a long text at marks, not per character, and lets them go with
// the text; an undo of the paste brings the old text back and a redo the paste.
TEST_F(EditTest, LongPasteIsMeasuredSparselyAndReleased) {
    TEdit& m1 = edit("MaskEdit1");
    focus(m1);
    type("до");
    std::string big;
    while (big.size() < 1'000'000) big += "Е330 лимонная кислота; ";
    backend.set_clipboard_text(big);
    ctrl('A');
    ctrl('V');
    run_until_idle();
    ASSERT_EQ(m1.text(), big);
    EXPECT_LT(m1.measure_bytes(), big.size() / 4);  // an x per character would be 4 bytes each
    EXPECT_LT(m1.editor().held_bytes(), big.size() + big.size() / 2);
    EXPECT_EQ(m1.editor().caret(), m1.editor().length());
    EXPECT_GT(m1.x_of(m1.editor().length()), m1.text_view().left());  // scrolled to the end
    // A click in the middle of the view lands on the position whose x is nearest.
    const Rect v = m1.text_view();
    backend.click(id, at(m1, {v.x + v.width / 2, 8}));
    run_until_idle();
    const std::size_t pos = m1.editor().caret();
    EXPECT_LE(std::abs(m1.x_of(pos) - (v.x + v.width / 2)), 6);

    ctrl('Z');
    run_until_idle();
    EXPECT_EQ(m1.text(), "до");
    ctrl('Z');
    run_until_idle();
    EXPECT_EQ(m1.text(), big);

    ctrl('A');
    key(Key::Backspace);
    type("x");
    key(Key::Backspace);
    run_until_idle();
    EXPECT_TRUE(m1.text().empty());
    EXPECT_LT(m1.measure_bytes(), 64u * 1024);
    EXPECT_LT(m1.editor().held_bytes(), 64u * 1024);
}

}  // namespace
}  // namespace vesk::test
