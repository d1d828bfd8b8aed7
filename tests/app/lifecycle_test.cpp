// The program's life on the headless backend: the window set built in order, one
// window on screen, the close rules, shutdown order, exit codes and the error boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "app/application.h"
#include "app/program.h"
#include "app/window_set.h"
#include "platform/headless/headless_backend.h"
#include "builder/builder.h"
#include "description/reader.h"
#include "windows/Unit1.h"
#include "windows/Unit23.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"
#include "resources/embedded.h"

namespace vesk {
namespace {

// Members are built in declaration order, and app is constructed from backend and fonts, so both
// must stay above it; destruction runs the other way, so app goes before them.
struct Program {
    HeadlessBackend backend;
    FontEngine fonts{embedded_faces().regular, embedded_faces().bold};
    TApplication app{backend, fonts, "/usr/bin/vesk"};
    WindowSet set;

    Program() {
        app.start();
        // A constructor cannot use the ASSERT macros, which expand to a return with a value
        // expression, so a failed build is only recorded here and the test body still runs.
        Status s = create_window_set(app, set);
        EXPECT_TRUE(s.ok()) << (s.ok() ? "" : s.error().to_string());
        // Handles whatever the build left in the queue, so the test body starts from a settled
        // state.
        app.process_events();
    }
    // Build order, counted from 0: TForm1 is at index 0 and TForm7 at index 6. The tests rely on
    // this order for class names, close requests and shutdown.
    std::vector<TForm*> seven() const {
        return {set.Form1, set.Form2, set.Form3, set.Form4, set.Form5, set.Form6, set.Form7};
    }
    // Index of the first call named `name` for window `id`, or -1.
    int call_index(const std::string& name, WindowId id) const {
        const auto& calls = backend.calls();
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].name == name && calls[i].window == id) return static_cast<int>(i);
        return -1;
    }
};

TEST(Lifecycle, BuildsTheSevenWindowsInOrderAndShowsOnlyTheMainWindow) {
    Program p;
    const char* classes[] = {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5", "TForm6", "TForm7"};
    ASSERT_EQ(p.app.forms().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(classes[i]);
        EXPECT_EQ(p.app.forms()[i]->kind(), classes[i]);
        EXPECT_EQ(p.app.forms()[i].get(), p.seven()[i]);  // the global instances
    }
    EXPECT_EQ(p.app.main_form(), p.set.Form1);
    EXPECT_EQ(p.backend.application().title, "vesk");
    EXPECT_TRUE(p.backend.application().visible);

    // The whole list is compared, so a second visible window fails here as surely as a missing
    // main window. The later checks use the main window's native id, hence ASSERT.
    ASSERT_EQ(p.backend.visible_windows(), std::vector<WindowId>{p.set.Form1->native_id()});
    for (TForm* f : p.seven()) {
        SCOPED_TRACE(std::string(f->kind()));
        EXPECT_EQ(f->is_visible(), f == p.set.Form1);
        // A native window comes with the first showing, not with the build: the six hidden forms
        // have none yet, so their native_id() is of no use until show().
        EXPECT_EQ(f->has_native(), f == p.set.Form1);
    }
    const auto& main = p.backend.window(p.set.Form1->native_id());
    EXPECT_EQ(main.kind, WindowKind::Frameless);
    EXPECT_EQ(main.rect.top_left(), (Point{0, 0}));
    EXPECT_EQ(p.set.Form1->client_size(), (Size{289, 401}));
    EXPECT_EQ(main.rect.width, 289);
    // The client size leaves the menu bar out, while the native window includes it: the width is
    // 289 in both, but the native height is 401 plus the bar.
    EXPECT_EQ(main.rect.height, 401 + p.set.Form1->menu_bar_height());
    EXPECT_EQ(p.set.Form1->focused_control(), p.set.Form1->Edit1);
    // The screen keeps every built window; the main window, focused, stands first.
    EXPECT_EQ(p.app.screen().forms().size(), 7u);
    EXPECT_EQ(p.app.screen().forms().front(), p.set.Form1);
    EXPECT_EQ(p.app.screen().active_form(), p.set.Form1);
}

TEST(Lifecycle, CloseRequests) {
    struct Case { const char* name; int window; bool terminates; bool stays_visible; };
    const Case cases[] = {
        {"main window: ends the loop, not hidden by the close", 1, true, true},
        {"update settings window: only hidden", 2, false, false},
        {"error window: only hidden", 6, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        // Case::window counts from 1 and seven() from 0, so window 6 is index 5, which is Form6.
        TForm* f = p.seven()[c.window - 1];
        // A hidden form has no native window to receive the close request, so it is shown first.
        // The main window is already visible and skips this.
        if (!f->is_visible()) {
            f->set_window_state(WindowState::wsNormal);  // Form2 would open minimised
            f->show();
            p.app.process_events();
        }
        p.backend.close_request(f->native_id());
        p.app.process_events();
        EXPECT_EQ(p.app.terminated(), c.terminates);
        EXPECT_EQ(f->is_visible(), c.stays_visible);
        EXPECT_TRUE(p.set.Form1->is_visible());
        if (!c.terminates) {
            f->show();  // it stays built and may be shown again
            EXPECT_TRUE(f->is_visible());
        }
    }
}

TEST(Lifecycle, ShutdownHidesEveryWindowThenDestroysThemLastBuiltFirst) {
    Program p;
    // Shows all seven first so that each has a native window; a form never shown would leave no
    // hide or destroy call to check.
    for (TForm* f : p.seven()) {
        f->set_window_state(WindowState::wsNormal);
        f->show();
    }
    p.app.process_events();
    std::vector<WindowId> ids;
    // The ids are copied before shutdown, because afterwards app.forms() is empty and the form
    // pointers in p.set must not be followed. The backend's records can still be looked up by id.
    for (TForm* f : p.seven()) ids.push_back(f->native_id());
    // Drops the calls made while building and showing, so the indexes below refer to the shutdown
    // alone.
    p.backend.clear_calls();
    p.app.shutdown();

    std::vector<WindowId> destroyed = p.backend.calls_of("destroy_window");
    std::vector<WindowId> reversed(ids.rbegin(), ids.rend());
    EXPECT_EQ(destroyed, reversed);
    // ids.back() is the window built last and therefore the first destroyed, as the comparison
    // above checks; its index marks the point by which all hiding must be over.
    int first_destroy = p.call_index("destroy_window", ids.back());
    for (WindowId id : ids) {
        int hidden = p.call_index("hide_window", id);
        // call_index gives -1 for a call that was never made, and -1 would pass the next check, so
        // a missing hide has to be caught here.
        EXPECT_GE(hidden, 0);
        EXPECT_LT(hidden, first_destroy) << "every window is hidden before the first is destroyed";
    }
    EXPECT_TRUE(p.app.forms().empty());
    EXPECT_TRUE(p.app.screen().forms().empty());
}

TEST(Lifecycle, RunProgramEndsWithZeroAtLogOff) {
    HeadlessBackend backend;
    Event bye;
    bye.type = EventType::Terminate;
    // Queued before the program runs, so the event is already waiting when the loop starts and the
    // run can end without further input.
    backend.push(bye);
    EXPECT_EQ(run_program(backend, "/opt/DATA.TOOL"), 0);
    // The title comes from the path: the name DATA.TOOL is cut at its first full stop and the
    // letters after the first are lowered, giving "Data".
    EXPECT_EQ(backend.application().title, "Data");
    // Everything built was destroyed again.
    for (WindowId id : backend.windows()) EXPECT_TRUE(backend.window(id).destroyed);
}

// A window class whose description is not among the built-in ones.
class TForm9 : public TForm {
public:
    // The class name set here is the one the description is looked up by, as the message "Resource
    // TForm9 not found" in the tests below shows.
    explicit TForm9(UiContext& ui) : TForm(ui) { set_class_name("TForm9"); }
};

TEST(Lifecycle, AMissingDescriptionFailsTheBuildAndResetsTheGlobalReference) {
    HeadlessBackend backend;
    FontEngine fonts(embedded_faces().regular, embedded_faces().bold);
    TApplication app(backend, fonts, "/usr/bin/vesk");
    TForm9* Form9 = nullptr;
    // The pointer's type selects the class to build, and create_form takes the pointer by
    // reference: it refers to the new window after success and is null after a failure.
    Status s = app.create_form(Form9);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message, "Resource TForm9 not found");
    EXPECT_EQ(s.error().kind, "EResNotFound");
    EXPECT_EQ(Form9, nullptr);
    EXPECT_TRUE(app.forms().empty());
    EXPECT_TRUE(app.screen().forms().empty());
    EXPECT_EQ(app.main_form(), nullptr);

    testing::internal::CaptureStderr();
    // One call does both halves of the report: it writes the line to stderr and shows the box. By
    // the time it returns the box is already destroyed, though the backend still keeps its title.
    app.report_build_failure(s.error());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Exception EResNotFound in module vesk: Resource TForm9 not found.\n");
    std::vector<WindowId> made = backend.calls_of("create_window");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(backend.window(made[0]).title, "Application Error");
    EXPECT_TRUE(backend.window(made[0]).destroyed);
}

TEST(Lifecycle, AMalformedDescriptionNamesItsPlaceInTheErrorLine) {
    Result<Description> d = read_description("Form5: TForm5 {\n  Left = \n}\n", "Unit5.form");
    ASSERT_FALSE(d.ok());
    std::string line = application_error_text(d.error(), "vesk");
    // rfind with position 0 can match only at the start, so this is a prefix test. The property
    // without a value stands on the description's second line, hence ":2:"; what follows is left
    // open.
    EXPECT_EQ(line.rfind("Exception EReadError in module vesk: Unit5.form:2:", 0), 0u) << line;
}

// A window whose making throws, as running out of memory would.
class TFormNoMemory : public TForm {
public:
    // TForm is complete when this throws, so unwinding runs its destructor but not that of
    // TFormNoMemory. Whatever registration the base made must therefore be undone without the
    // derived class.
    explicit TFormNoMemory(UiContext& ui) : TForm(ui) { throw std::bad_alloc(); }
};

// Failures that are returned and failures that are thrown must end alike: one line on stderr, an
// error box, exit code 1 and no window left. The exception's type decides the kind in the line:
// bad_alloc becomes EOutOfMemory, while out_of_range gets the plain kind Exception.
TEST(Lifecycle, AThrownFailureDuringTheBuildTakesTheApplicationErrorPath) {
    struct Case {
        const char* name;
        // Handed to run_program as its third argument, which the log-off test leaves out; it lets
        // each row fail the build in its own way.
        WindowSetBuilder build;
        const char* line;
    };
    const Case cases[] = {
        {"returned: a missing description",
         [](TApplication& app, WindowSet&) { TForm9* f = nullptr; return app.create_form(f); },
         "Exception EResNotFound in module vesk: Resource TForm9 not found.\n"},
        {"thrown while a window is made: out of memory",
         [](TApplication& app, WindowSet& set) {
             // Form1 is built first, so the failure strikes when a main window already exists, and
             // the check that every window was destroyed covers that one too.
             Status s = app.create_form(set.Form1);
             TFormNoMemory* f = nullptr;
             if (s) s = app.create_form(f);
             EXPECT_EQ(f, nullptr);
             return s;
         },
         "Exception EOutOfMemory in module vesk: Out of memory.\n"},
        {"thrown outside any window: a broken table",
         [](TApplication&, WindowSet&) -> Status { throw std::out_of_range("kinds table: no row for TEdit"); },
         "Exception Exception in module vesk: kinds table: no row for TEdit.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBackend backend;
        // Each capture must be closed by GetCapturedStderr before the next row starts another,
        // since googletest allows one stderr capture at a time.
        testing::internal::CaptureStderr();
        int code = run_program(backend, "/usr/bin/vesk", c.build);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(code, 1);
        bool box = false;
        // The backend outlives run_program and keeps records of destroyed windows, so the box can
        // still be recognised by its title after the program has ended.
        for (WindowId id : backend.windows()) {
            if (backend.window(id).title == "Application Error") box = true;
            EXPECT_TRUE(backend.window(id).destroyed);
        }
        EXPECT_TRUE(box) << "the box was shown";
    }
}

TEST(Lifecycle, TheTaskBarEntryAppearsWithTheFirstWindowOrTheErrorBox) {
    struct Case { const char* name; bool fails; };
    const Case cases[] = {{"a good start: with Form1", false}, {"a failed start: with the box", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBackend backend;
        FontEngine fonts(embedded_faces().regular, embedded_faces().bold);
        TApplication app(backend, fonts, "/usr/bin/vesk");
        app.start();
        EXPECT_FALSE(backend.application().visible) << "no entry before a window";
        // start() has made its own calls; clearing them leaves only those of the build and the
        // error report for the order checks.
        backend.clear_calls();
        WindowSet set;
        TForm9* Form9 = nullptr;
        Status s = c.fails ? app.create_form(Form9) : create_window_set(app, set);
        ASSERT_EQ(s.ok(), !c.fails);
        EXPECT_FALSE(backend.application().visible && c.fails) << "a failed build alone shows no entry";
        if (c.fails) {
            // The text is captured only to keep it out of the test output; its wording is checked
            // in other tests.
            testing::internal::CaptureStderr();
            app.report_build_failure(s.error());
            testing::internal::GetCapturedStderr();
        }
        const auto& calls = backend.calls();
        // Index of the first call of that name for any window, or -1. The expected order is
        // create_window, show_application, show_window, whether the window is Form1 or the box.
        auto at = [&](const char* name) {
            for (std::size_t i = 0; i < calls.size(); ++i)
                if (calls[i].name == name) return static_cast<int>(i);
            return -1;
        };
        int entry = at("show_application");
        ASSERT_GE(entry, 0);
        EXPECT_GT(entry, at("create_window")) << "the window exists before the entry";
        EXPECT_LT(entry, at("show_window")) << "the entry comes with the window's map";
    }
}

TEST(Lifecycle, AMinimisedStartShowsTheEntryMinimisedWithTheMainWindow) {
    HeadlessBackend backend;
    backend.set_startup_show(StartupShow::MinimizedNoActivate);
    FontEngine fonts(embedded_faces().regular, embedded_faces().bold);
    TApplication app(backend, fonts, "/usr/bin/vesk");
    app.start();
    EXPECT_FALSE(backend.application().visible);
    WindowSet set;
    ASSERT_TRUE(create_window_set(app, set).ok());
    EXPECT_TRUE(backend.application().visible);
    // Visible and minimised are separate flags and both must hold: a minimised start still gets
    // its entry.
    EXPECT_TRUE(backend.application().minimized);
}

// A picture-like control whose press escapes with an error, as a faulty handler would.
class TFaulty : public TControl {
public:
    std::string_view kind() const override { return "TFaulty"; }
protected:
    bool handle(const Event& e) override {
        // Only the press throws. Other events return false as unhandled, so the release that
        // follows a press raises no second error.
        if (e.type == EventType::MouseDown) throw std::runtime_error("Access violation");
        return false;
    }
};

TEST(Lifecycle, AnEscapedErrorIsShownAndTheLoopGoesOn) {
    Program p;
    TForm1& main = *p.set.Form1;
    // main takes ownership of the control; the returned reference is to the base class, hence the
    // cast, and it holds as long as main keeps the child.
    auto& faulty = static_cast<TFaulty&>(main.add_child(std::make_unique<TFaulty>()));
    faulty.set_bounds({100, 370, 20, 10});
    p.backend.key(main.native_id(), Key::Tab);  // the focus moves on to Button1
    p.app.process_events();
    // The focus must leave Edit1, where it starts, so that the last check can tell a focus that
    // was kept from one reset to its starting place.
    ASSERT_EQ(main.focused_control(), main.Button1);
    p.backend.clear_calls();

    // The bounds are in client coordinates and span x 100 to 119 and y 370 to 379, so 105,372 lies
    // inside. client_origin() turns the point into native window coordinates, which the backend's
    // mouse calls take.
    Point at = Point{105, 372} + main.client_origin();
    p.backend.press(main.native_id(), at);
    p.backend.release(main.native_id(), at);
    p.app.process_events();

    std::vector<WindowId> made = p.backend.calls_of("create_window");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(p.backend.window(made[0]).title, "vesk");  // caption: the application title
    EXPECT_FALSE(p.app.terminated());
    // The throw cuts the press short, so a mouse capture left behind would send later mouse events
    // to the faulty control.
    EXPECT_EQ(main.capture(), nullptr);
    EXPECT_EQ(p.app.ui().active_form, &main);
    EXPECT_EQ(main.focused_control(), main.Button1);
}

TEST(Lifecycle, TheErrorBoxKeepsTheActivationWhileItIsOpen) {
    Program p;
    TForm1& main = *p.set.Form1;
    auto& faulty = static_cast<TFaulty&>(main.add_child(std::make_unique<TFaulty>()));
    faulty.set_bounds({100, 370, 20, 10});
    std::vector<std::string> activated;
    // auto makes a copy, so the original hook can still be called after the replacement; with a
    // reference the new lambda would call itself without end.
    auto screen_hook = p.app.ui().form_activated;
    p.app.ui().form_activated = [&](TForm& f) {
        activated.push_back(f.caption());
        screen_hook(f);
    };
    // The box is titled "vesk" after the application, so the main window needs a caption of its
    // own for the recorded order to tell the two apart.
    main.set_caption("main");
    p.backend.clear_calls();

    // The press opens the box; while it is open the window system gives the main
    // window the activation (the user clicked it), and keys are pressed there.
    Point at = Point{105, 372} + main.client_origin();
    p.backend.press(main.native_id(), at);
    Event focus_in;
    focus_in.type = EventType::FocusIn;
    focus_in.window = main.native_id();
    p.backend.push(focus_in);
    p.backend.key(main.native_id(), Key::Tab);
    // All the events are queued before any is handled, so the focus event and the key are still
    // waiting when the press opens the box, and are met while it is open.
    p.app.process_events();

    const std::vector<std::string> order = {"vesk", "main"};  // the box, then main once it closed
    EXPECT_EQ(activated, order);
    std::vector<WindowId> made = p.backend.calls_of("create_window");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(p.backend.calls_of("bell").size(), 1u);
    std::vector<WindowId> activations = p.backend.calls_of("activate_window");
    EXPECT_NE(std::find(activations.begin(), activations.end(), made[0]), activations.end())
        << "the box takes the activation back";
    EXPECT_EQ(p.app.ui().active_form, &main);
    // Tab moves the focus from Edit1 to Button1, as the test above shows, so a focus still on
    // Edit1 means that the key never took effect.
    EXPECT_EQ(main.focused_control(), main.Edit1) << "the key pressed on the main window was dropped";
}

TEST(Lifecycle, ErrorBoxTextEndsWithAFullStopWhenItsLastCharacterIsAboveOne) {
    struct Case { const char* message; const char* shown; };
    // The full stop is 0x2E; '!' is 0x21 and ')' is 0x29, so neither gets one, while '/' is 0x2F
    // and does. The Cyrillic message ends in the byte 0xB0, negative as a signed char, so the
    // comparison has to be unsigned or by code point. Empty text has no last character and stays
    // empty.
    const Case cases[] = {
        {"Access violation", "Access violation."},
        {"Done.", "Done."},
        {"Why!", "Why!"},        // '!' is below '.'
        {"(x)", "(x)"},          // ')' is below '.'
        {"a/b", "a/b."},         // '/' is above '.'
        {"Ошибка", "Ошибка."},   // any letter beyond ASCII is above '.'
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(error_box_text(c.message), c.shown);
    }
}

}  // namespace
}  // namespace vesk
