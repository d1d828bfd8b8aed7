#include "toolkit/message_box.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "base/small_math.h"

namespace vesk {
namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr Size kButton{75, 23};

// The box's window: laid out from its text, painted by itself but for its OK button,
// a push button that is both the default and the cancel button. The button closes
// the box when clicked (the mouse, Space or Enter, by the push button's own rules);
// Esc, the cancel button's key, and a close request close it too.
class MessageBoxForm : public TForm {
public:
    MessageBoxForm(UiContext& ui, const std::string& caption, const std::string& text, MessageIcon icon)
        : TForm(ui), m_text(text), m_icon(icon) {
        set_class_name("TMessageForm");
        set_border_style(BorderStyle::bsDialog);
        set_caption(caption);
        FontSpec f = font();
        Size text_size = ui.fonts.text_extent(f, m_text);
        int content_h = std::max(kIconSize, text_size.height);
        int width = std::max(kMargin + kIconSize + kMargin + text_size.width + kMargin, kButton.width + 2 * kMargin);
        int height = kMargin + content_h + kMargin + kButton.height + kMargin;
        m_text_pos = {kMargin + kIconSize + kMargin, kMargin + (content_h - text_size.height) / 2};
        set_client_width(width);
        set_client_height(height);
        add_ok_button({(width - kButton.width) / 2, kMargin + content_h + kMargin, kButton.width, kButton.height});
        // Centred on the primary monitor.
        Rect screen = ui.backend.monitors().empty() ? Rect{0, 0, ui.backend.screen_size().width, ui.backend.screen_size().height}
                                                    : ui.backend.monitors().front();
        Size outer = outer_size();
        set_left(screen.x + (screen.width - outer.width) / 2);
        set_top(screen.y + (screen.height - outer.height) / 2);
    }

    bool is_closed() const { return m_closed; }

    bool is_modal() const override { return true; }
    std::string message() const override { return m_text; }

    void paint(Canvas& canvas) const override {
        const SystemColors& colors = context().colors;
        canvas.fill_rect(client_rect(), colors[SysColor::BtnFace]);
        paint_icon(canvas, {kMargin, kMargin});
        FontSpec f = font();
        int line_h = context().fonts.metrics(f).cell_height;
        int y = m_text_pos.y;
        std::string_view rest = m_text;
        while (true) {
            auto nl = rest.find('\n');
            context().fonts.draw_text(canvas, {m_text_pos.x, y}, f, rest.substr(0, nl), colors[SysColor::WindowText]);
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
            y += line_h;
        }
        paint_children(canvas);
    }

    void handle_native(const Event& e) override {
        if (e.type == EventType::CloseRequest) {
            close_box();
            return;
        }
        if (e.type == EventType::KeyDown && e.key == Key::Escape && m_ok->is_cancel()) {
            m_ok->click();
            return;
        }
        // Closing the box is the window system's close request; the window's own
        // Alt+F4 would only hide it.
        if (e.type == EventType::KeyDown && e.key == Key::F4 && e.mods.alt) return;
        TForm::handle_native(e);
    }

private:
    void add_ok_button(Rect r) {
        auto ok = std::make_unique<TButton>();
        m_ok = ok.get();
        m_ok->set_name("OKButton");
        m_ok->set_caption("OK");
        m_ok->set_bounds(r);
        m_ok->set_default(true);
        m_ok->set_cancel(true);
        m_ok->set_on_click([this](TComponent&) { close_box(); });
        add_child(std::move(ok));
        set_active_control(m_ok);
    }
    void close_box() { m_closed = true; }

    // The classic icons, drawn at 32 x 32: a red disc with a white cross (error), a
    // yellow triangle with "!" (warning), a white speech disc with "i" (information).
    void paint_icon(Canvas& canvas, Point p) const {
        const double c = kIconSize / 2.0 - 0.5;
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x) {
                // The squared distance from the centre, exact (c is a half), against
                // squared radii: 14.5, 15.5 and 8.5 pixels.
                const double d2 = (x - c) * (x - c) + (y - c) * (y - c);
                if (m_icon == MessageIcon::Error) {
                    if (d2 <= 14.5 * 14.5) {
                        bool cross = std::abs(std::abs(x - c) - std::abs(y - c)) < 2.2 && d2 < 8.5 * 8.5;
                        canvas.set_pixel(p.x + x, p.y + y, cross ? kWhite : Rgb{255, 0, 0});
                    } else if (d2 <= 15.5 * 15.5) {
                        canvas.set_pixel(p.x + x, p.y + y, Rgb{128, 0, 0});
                    }
                } else if (d2 <= 14.5 * 14.5) {
                    Rgb fill = m_icon == MessageIcon::Warning ? Rgb{255, 255, 0} : kWhite;
                    bool mark = std::abs(x - c) < 1.6 && ((y > 7 && y < 19) || (y > 21 && y < 25));
                    canvas.set_pixel(p.x + x, p.y + y, mark ? (m_icon == MessageIcon::Warning ? kBlack : Rgb{0, 0, 255}) : fill);
                } else if (d2 <= 15.5 * 15.5) {
                    canvas.set_pixel(p.x + x, p.y + y, kBlack);
                }
            }
    }

    std::string m_text;
    MessageIcon m_icon;
    Point m_text_pos{};
    TButton* m_ok = nullptr;
    bool m_closed = false;
};

}  // namespace

ModalEnd run_message_box(UiContext& ui, const std::string& caption, const std::string& text, MessageIcon icon) {
    MessageBoxForm box(ui, caption, text, icon);
    box.show();
    ModalEnd end = ModalEnd::Idle;
    while (!box.is_closed()) {
        Event e;
        bool terminated = false;
        while (!box.is_closed() && ui.backend.poll_event(e)) {
            if (e.type == EventType::Terminate) {
                terminated = true;
                break;
            }
            if (e.window == box.native_id()) {
                box.handle_native(e);
            } else if (e.type == EventType::FocusIn) {
                // Another window of the program would take the activation (a click on
                // it): the box keeps it, with a warning sound, and so keeps the keys.
                if (ui.target(e.window)) {
                    ui.backend.bell();
                    ui.backend.activate_window(box.native_id());
                }
            } else if (!e.is_input() && e.type != EventType::CloseRequest) {
                // Other windows repaint and follow the window system, but take no input.
                if (NativeTarget* t = ui.target(e.window)) t->handle_native(e);
            }
        }
        if (terminated) { end = ModalEnd::Terminated; break; }
        for (auto& [id, t] : ui.targets) t->flush();
        if (box.is_closed()) { end = ModalEnd::Closed; break; }
        if (!ui.backend.waits_for_events()) break;
        ui.backend.wait_for_event();
    }
    box.hide();
    box.destroy_native();
    return end;
}

}  // namespace vesk
