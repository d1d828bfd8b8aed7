#include "app/application.h"

#include <cstdio>
#include <exception>
#include <new>

#include "app/app_title.h"
#include "gfx/picture.h"
#include "toolkit/message_box.h"
#include "builder/builder.h"
#include "description/values.h"

namespace vesk {

// Both hooks capture this, so the object has to stay at one address. For "/usr/bin/vesk" the last
// slash is at index 8, and the module name is the text from index 9, "vesk".
TApplication::TApplication(Backend& backend, FontEngine& fonts, std::string exe_path)
    : m_backend(backend),
      m_ui(backend, fonts),
      m_screen(backend.logical_dpi()),
      m_title(application_title_from_path(exe_path)),
      m_module(exe_path.substr(exe_path.rfind('/') + 1)) {  // npos + 1 == 0: the whole name
    m_ui.form_activated = [this](TForm& f) { m_screen.form_activated(f); };
    m_ui.form_showing = [this](TForm&) { show_application(m_start_minimized); };
}

// Only the first call reaches the backend, so its minimized value is the one that counts.
void TApplication::show_application(bool minimized) {
    if (m_application_shown) return;
    m_application_shown = true;
    m_backend.show_application(minimized);
}

void TApplication::start() {
    m_backend.set_application_title(m_title);
    Result<Picture> icon = load_picture("app_icon.ico");
    std::vector<IconImage> images;
    if (icon) images = icon->icon_images();
    m_backend.set_application_icon(images);  // none: the window system's generic icon
    m_start_minimized = m_backend.startup_show() == StartupShow::MinimizedNoActivate;
}

TApplication::~TApplication() {
    // Windows still alive (a failed start) go the same way as at a normal end.
    if (!m_forms.empty()) shutdown();
}

Status TApplication::build_form(TForm& form) {
    Result<Description> d = find_description(form.kind());
    if (!d) return d.error();
    m_screen.add_form(form);
    // The first window built is the main one, known before its native window exists.
    const bool first = m_ui.main_form == nullptr;
    if (first) m_ui.main_form = &form;
    if (Status s = build_window(form, d.value()); !s) {
        if (first && m_ui.main_form == &form) m_ui.main_form = nullptr;
        return s;
    }
    return ok_status();
}

void TApplication::discard_form(TForm& form) {
    m_screen.remove_form(form);
    if (m_ui.main_form == &form) m_ui.main_form = nullptr;
    form.hide();
    form.destroy_native();
    // This destroys the form, so the reference is dangling afterwards and the erase has to come
    // last.
    std::erase_if(m_forms, [&](const std::unique_ptr<TForm>& f) { return f.get() == &form; });
}

void TApplication::dispatch(const Event& e) {
    if (e.type == EventType::Terminate) {
        m_terminated = true;
        return;
    }
    NativeTarget* target = m_ui.target(e.window);
    if (target == nullptr) return;
    try {
        target->handle_native(e);
    } catch (const std::exception& ex) {
        report_escaped_error(ex.what());
    }
    // A close request on the main window posts the quit request, which the loop
    // takes as its next step.
    if (m_ui.quit_requested) m_terminated = true;
}

void TApplication::flush_all() {
    for (auto& [id, target] : m_ui.targets) target->flush();
}

// Flushing once after the queue is empty lets a burst of events share one flush per window.
void TApplication::process_events() {
    Event e;
    while (!m_terminated && m_backend.poll_event(e)) dispatch(e);
    flush_all();
}

void TApplication::run() {
    while (!m_terminated) {
        process_events();
        if (m_terminated || !m_backend.waits_for_events()) break;
        if (m_on_first_frame) {
            std::function<void()> first = std::move(m_on_first_frame);
            m_on_first_frame = nullptr;
            first();
        }
        for (auto& [id, target] : m_ui.targets) target->before_wait();
        m_backend.wait_for_event();
    }
}

void TApplication::report_escaped_error(const std::string& message) {
    TForm* active = m_ui.active_form;
    // Noted before the box opens, because the box can take over the activation and the focus.
    TWinControl* focused = active ? active->focused_control() : nullptr;
    if (active && active->capture()) active->set_capture(nullptr);
    m_backend.release_grab();
    if (run_message_box(m_ui, m_title, error_box_text(message), MessageIcon::Error) ==
        ModalEnd::Terminated)
        m_terminated = true;
    if (active && active->is_visible() && active->has_native()) {
        m_backend.activate_window(active->native_id());
        if (focused && focused->can_focus() && active->focused_control() != focused)
            active->focus_control(focused, FocusReason::Activation);
    }
}

void TApplication::report_build_failure(const LoadError& error) {
    std::string line = application_error_text(error, m_module);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    m_start_minimized = false;  // the box is shown whatever the launcher asked for
    run_message_box(m_ui, "Application Error", line, MessageIcon::Error);
}

void TApplication::shutdown() {
    for (auto& f : m_forms)
        if (f->is_visible()) f->hide();
    // Last built first: Form7 .. Form1. Each leaves the screen's list with its native window.
    while (!m_forms.empty()) {
        TForm& f = *m_forms.back();
        f.destroy_native();
        m_screen.remove_form(f);
        if (m_ui.active_form == &f) m_ui.active_form = nullptr;
        if (m_ui.main_form == &f) m_ui.main_form = nullptr;
        m_forms.pop_back();
    }
}

// The bare throw needs an exception in flight; without one it ends the process. std::bad_alloc
// derives from std::exception, so its handler comes first.
LoadError current_exception_error() {
    LoadError e;
    e.kind = "Exception";
    try {
        throw;
    } catch (const std::bad_alloc&) {
        e.kind = "EOutOfMemory";
        e.message = "Out of memory";
    } catch (const std::exception& ex) {
        e.message = ex.what();
    } catch (...) {
        e.message = "Unknown error";
    }
    return e;
}

std::string error_box_text(const std::string& message) {
    // The cast makes UTF-8 bytes from 0x80 up count as above '.', even where char is signed.
    // "Stop!" stays as it is, since '!' is 0x21 and '.' is 0x2E, while "Why?" becomes "Why?.".
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

std::string application_error_text(const LoadError& error, const std::string& module) {
    return "Exception " + error.kind + " in module " + module + ": " + error_box_text(error.to_string());
}

}  // namespace vesk
