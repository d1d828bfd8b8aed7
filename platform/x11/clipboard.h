// The CLIPBOARD selection as UTF-8 text: owning it and answering requests
// (TARGETS, UTF8_STRING, TEXT, STRING, TIMESTAMP, with INCR for data above the
// request limit), and reading it from another owner as a small state machine
// that the backend drives from its event loop.
#pragma once

#include "platform/x11/xlib.h"


#include <string>
#include <vector>

#include "platform/x11/atoms.h"

namespace vesk::x11 {

class Clipboard {
public:
    // w owns the selection and receives what is read; it selects PropertyChangeMask.
    Clipboard(Display* d, const Atoms& atoms, ::Window w);

    // Takes the selection; false when the server did not give it to us.
    bool set_text(std::string utf8, Time time);
    bool owns() const { return m_owned; }
    const std::string& own_text() const { return m_text; }

    // Reading: start, feed events until finished, then take the result.
    void start_read(Time time);
    bool read_finished() const { return m_read == Read::Done || m_read == Read::Failed; }
    bool read_succeeded() const { return m_read == Read::Done; }
    // True while a transfer is making progress (an INCR chunk arrived since the last call).
    bool take_progress();
    std::string take_result();
    void cancel_read() { m_read = Read::Idle; }

    // Handles the selection's events (requests, loss, INCR traffic, our read's
    // answers); false for events that are not the clipboard's.
    bool handle(const XEvent& ev);

private:
    enum class Read { Idle, Waiting, Incremental, Done, Failed };
    struct Transfer {
        ::Window requestor;
        Atom property;
        Atom type;
        std::string data;
        size_t offset = 0;
    };

    void serve(const XSelectionRequestEvent& req);
    bool write_reply(::Window requestor, Atom property, Atom target);
    void on_selection_notify(const XSelectionEvent& ev);
    void on_property(const XPropertyEvent& ev);
    void send_chunk(std::vector<Transfer>::iterator t);

    Display* m_display;
    const Atoms& m_atoms;
    ::Window m_window;
    size_t m_limit;  // largest property written in one request

    bool m_owned = false;
    Time m_owned_since = CurrentTime;
    std::string m_text;
    std::vector<Transfer> m_transfers;

    Read m_read = Read::Idle;
    Atom m_read_target = kNone;
    Time m_read_time = CurrentTime;
    bool m_progress = false;
    std::string m_result;
};

std::string utf8_to_latin1(const std::string& utf8);
std::string latin1_to_utf8(const std::string& latin1);

}  // namespace vesk::x11
