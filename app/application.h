// TApplication: owns the windows of the program for the whole run, builds the
// window set, runs the event loop until the terminate flag is set, reports errors
// that escape an event handler, and shuts down (all windows hidden at once, then
// destroyed last built first).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screen.h"
#include "gfx/font.h"
#include "platform/backend.h"
#include "toolkit/form.h"
#include "toolkit/ui_context.h"
#include "base/result.h"

namespace vesk {

// The exception being handled (inside a catch) as a build failure: std::bad_alloc is
// "EOutOfMemory" / "Out of memory", any other "Exception" with its own message.
LoadError current_exception_error();

class TApplication {
public:
    // exe_path gives the title and the module name of error boxes.
    TApplication(Backend& backend, FontEngine& fonts, std::string exe_path);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const std::string& title() const { return m_title; }
    const std::string& module_name() const { return m_module; }
    UiContext& ui() { return m_ui; }
    TScreen& screen() { return m_screen; }
    Backend& backend() { return m_backend; }
    TForm* main_form() const { return m_ui.main_form; }
    bool terminated() const { return m_terminated; }
    const std::vector<std::unique_ptr<TForm>>& forms() const { return m_forms; }

    // Platform start: the application window gets the title and icon. It carries the
    // task-bar entry, which appears with the first window shown (minimised when the
    // launcher asked for it) or with the "Application Error" box.
    void start();
    // Initialise step: runs the registered initialisation hook; none is registered.
    void initialize() {}

    // Creates a window of class T, owned by the application: the global reference is
    // set before the build and reset to empty if the build fails. The first window
    // built becomes the main window.
    // A failure thrown while the window is made or built (out of memory, a broken
    // table) comes back as a returned one.
    template <typename T>
    Status create_form(T*& global_reference) {
        T* raw = nullptr;
        Status s = ok_status();
        try {
            auto form = std::make_unique<T>(m_ui);
            T* made = form.get();
            m_forms.push_back(std::move(form));
            raw = made;  // owned by the list from here on
            global_reference = raw;
            s = build_form(*raw);
        } catch (...) {
            s = current_exception_error();
        }
        if (!s) {
            global_reference = nullptr;
            if (raw != nullptr) discard_form(*raw);
        }
        return s;
    }

    // Event loop. run() returns when the terminate flag is set (or, on a backend that
    // cannot block, when nothing more is queued). process_events handles what is queued.
    void run();
    // Runs once, after the first frame has been painted and before the loop first
    // waits (which sends the frame to the screen).
    void set_on_first_frame(std::function<void()> f) { m_on_first_frame = std::move(f); }
    void process_events();

    // An error that escaped a handler: release the capture, show the modal box, then
    // give the focus back to the window and control that had it.
    void report_escaped_error(const std::string& message);
    // A failure while the window set is built: the "Application Error" box and the
    // same line on standard error.
    void report_build_failure(const LoadError& error);

    // Hide every window at once, then destroy them last built first.
    void shutdown();

private:
    Status build_form(TForm& form);
    void discard_form(TForm& form);
    void dispatch(const Event& e);
    void flush_all();
    void show_application(bool minimized);

    Backend& m_backend;
    UiContext m_ui;
    TScreen m_screen;
    std::string m_title;
    std::string m_module;
    std::vector<std::unique_ptr<TForm>> m_forms;
    bool m_terminated = false;
    bool m_application_shown = false;
    bool m_start_minimized = false;  // the entry appears minimised with the first window
    std::function<void()> m_on_first_frame;
};

// "Access violation" -> "Access violation."; a message ending in "." or any other
// character whose code is not above "." keeps its end.
std::string error_box_text(const std::string& message);
// "Exception EResNotFound in module vesk: Resource TForm9 not found."
std::string application_error_text(const LoadError& error, const std::string& module);

}  // namespace vesk
