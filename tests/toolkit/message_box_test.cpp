// The modal message box on the headless backend: which input closes it, and how its
// OK button looks while the box is open.
#include <functional>
#include <vector>

#include "tests/toolkit/form_fixture.h"
#include "toolkit/message_box.h"

namespace vesk::test {
namespace {

class MessageBoxTest : public FormTest {
protected:
    // Opens a box with a one-line text; input queues the user's input once the box's
    // window exists, given the point over OK. The headless loop ends when the queue
    // is empty, so a box that is still open ends it as Idle.
    ModalEnd run(const std::function<void(WindowId, Point over_ok)>& input) {
        ui.form_showing = [&](TForm& box) {
            m_box = box.native_id();
            // The button is 75 x 23, centred, under the 32-pixel icon between 12-pixel margins.
            input(box.native_id(), {box.client_size().width / 2, 12 + 32 + 12 + 11});
        };
        return run_message_box(ui, "Form1", "Введите номер.", MessageIcon::Error);
    }
    Rgb pixel_of(WindowId w, int x, int y) const { return Rgb::from_packed(backend.pixel(w, x, y)); }
    bool has_ink(WindowId w, Rect r, Rgb c) const {
        for (int y = r.top(); y < r.bottom(); ++y)
            for (int x = r.left(); x < r.right(); ++x)
                if (pixel_of(w, x, y) == c) return true;
        return false;
    }
    WindowId m_box = 0;
};

struct CloseCase {
    const char* name;
    std::function<void(HeadlessBackend&, WindowId, Point ok)> input;
    ModalEnd end;
};

TEST_F(MessageBoxTest, ClosedByItsButtonEnterEscOrACloseRequestOnly) {
    const Point away{3, 3};
    const CloseCase cases[] = {
        {"enter", [](HeadlessBackend& b, WindowId w, Point) { b.key(w, Key::Enter); }, ModalEnd::Closed},
        {"escape", [](HeadlessBackend& b, WindowId w, Point) { b.key(w, Key::Escape); }, ModalEnd::Closed},
        {"space bar", [](HeadlessBackend& b, WindowId w, Point) { b.key(w, Key::Space); }, ModalEnd::Closed},
        {"space bar down only", [](HeadlessBackend& b, WindowId w, Point) { b.key_down(w, Key::Space); },
         ModalEnd::Idle},
        {"click on OK", [](HeadlessBackend& b, WindowId w, Point ok) { b.click(w, ok); }, ModalEnd::Closed},
        {"press on OK, release away from it",
         [away](HeadlessBackend& b, WindowId w, Point ok) {
             b.press(w, ok);
             b.move(w, away);
             b.release(w, away);
         },
         ModalEnd::Idle},
        {"press away, release on OK",
         [away](HeadlessBackend& b, WindowId w, Point ok) {
             b.press(w, away);
             b.move(w, ok);
             b.release(w, ok);
         },
         ModalEnd::Idle},
        {"right click on OK",
         [](HeadlessBackend& b, WindowId w, Point ok) { b.click(w, ok, MouseButton::Right); }, ModalEnd::Idle},
        // A press by one means is ended only by the same means.
        {"space bar down, then a mouse release over OK with no press",
         [](HeadlessBackend& b, WindowId w, Point ok) {
             b.key_down(w, Key::Space);
             b.release(w, ok);
         },
         ModalEnd::Idle},
        {"left press on OK, right release there",
         [](HeadlessBackend& b, WindowId w, Point ok) {
             b.press(w, ok);
             b.release(w, ok, MouseButton::Right);
         },
         ModalEnd::Idle},
        {"close request", [](HeadlessBackend& b, WindowId w, Point) { b.close_request(w); }, ModalEnd::Closed},
        {"alt+f4 is the window system's", [](HeadlessBackend& b, WindowId w, Point) {
             b.key(w, Key::F4, Modifiers{.alt = true});
         },
         ModalEnd::Idle},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run([&](WindowId w, Point ok) { c.input(backend, w, ok); }), c.end);
        EXPECT_TRUE(backend.window(m_box).destroyed);
        // Every box has the dialog frame: fixed, Close only.
        EXPECT_EQ(backend.window(m_box).kind, WindowKind::Dialog);
        EXPECT_TRUE(backend.window(m_box).fixed_size);
    }
}

// The button is the box's default and has the focus: a black outer ring, and the
// dotted focus rectangle inside it; pushed in while Space holds it.
TEST_F(MessageBoxTest, TheOkButtonIsTheDefaultWithTheFocusAndIsDrawnPushedWhileHeld) {
    Rect button;
    EXPECT_EQ(run([&](WindowId, Point ok) { button = {ok.x - 37, ok.y - 11, 75, 23}; }), ModalEnd::Idle);
    EXPECT_EQ(pixel_of(m_box, button.x, button.y), kBlack) << "the default button's ring";
    EXPECT_EQ(pixel_of(m_box, button.x + 1, button.y + 1), ui.colors[SysColor::BtnHighlight]) << "raised";
    EXPECT_TRUE(has_ink(m_box, button.shrunk(5), ui.colors[SysColor::BtnText])) << "the caption";
    save_png(m_box, "message_box");

    EXPECT_EQ(run([&](WindowId w, Point) { backend.key_down(w, Key::Space); }), ModalEnd::Idle);
    EXPECT_EQ(pixel_of(m_box, button.x + 1, button.y + 1), ui.colors[SysColor::BtnShadow]) << "pushed in";
    save_png(m_box, "message_box_held");
}

}  // namespace
}  // namespace vesk::test
