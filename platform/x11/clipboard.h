// The CLIPBOARD selection as UTF-8 text: owning it and answering requests
// (TARGETS, UTF8_STRING, TEXT, STRING, TIMESTAMP, with INCR for data above the
// request limit), and reading it from another owner as a small state machine
// that the backend drives from its event loop.
//
// Serving is bounded: every transfer shares the one copy of the text, at most
// kMaxTransfers run at once, and one that makes no progress for kTransferTimeout
// ends. A requestor window whose property changes we already hear (each of the
// program's own windows does) keeps its event mask; any other gets property and
// structure events added for the transfer and its own mask back afterwards.
// Reading takes only the text types in format 8, at most kPasteLimit bytes, and
// frees what it collected as soon as it fails or is cancelled.
#pragma once

#include "platform/x11/xlib.h"


#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard_text.h"
#include "platform/x11/atoms.h"

namespace vesk::x11 {

class Clipboard {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kMaxTransfers = 8;
    static constexpr std::chrono::milliseconds kTransferTimeout{5000};

    // w owns the selection and receives what is read; it selects PropertyChangeMask.
    Clipboard(Display* d, const Atoms& atoms, ::Window w);

    // Takes the selection; false when the server did not give it to us.
    bool set_text(std::string utf8, Time time);
    bool owns() const { return m_owned; }
    const std::string& own_text() const;

    // Reading: start, feed events until finished, then take the result.
    void start_read(Time time);
    bool read_finished() const;
    // True while a transfer is making progress (an answer or a chunk arrived since the last call).
    bool take_progress();
    // The text of a finished read, or nothing; either way the reader is idle and its data freed.
    std::optional<std::string> finish_read();
    void cancel_read();

    // Handles the selection's events (requests, loss, INCR traffic, our read's
    // answers); false for events that are not the clipboard's.
    bool handle(const XEvent& ev);

    // Serving: how long the wait may sleep before a transfer's time-out (-1: no
    // transfer), and ending the transfers whose time is up.
    int serving_timeout_ms() const;
    void expire_transfers();

private:
    struct Transfer {
        ::Window requestor;
        Atom property;
        Atom type;
        std::shared_ptr<const std::string> data;
        std::size_t offset = 0;
        Clock::time_point deadline;
        long found_mask = 0;    // our event mask on the requestor before the transfer
        bool selected = false;  // we added to it, and restore it at the end
    };
    using TransferIt = std::vector<Transfer>::iterator;

    void serve(const XSelectionRequestEvent& req);
    bool write_reply(::Window requestor, Atom property, Atom target);
    bool start_transfer(::Window requestor, Atom property, Atom type, std::shared_ptr<const std::string> data);
    void send_chunk(TransferIt t);
    void end_transfer(TransferIt t, bool window_gone = false);
    TransferIt find_transfer(::Window requestor, Atom property);
    bool watches(::Window w) const;

    void intern_read_atoms();
    PropertyType property_type(Atom type) const;
    void on_selection_notify(const XSelectionEvent& ev);
    void on_property(const XPropertyEvent& ev);

    Display* m_display;
    const Atoms& m_atoms;
    ::Window m_window;
    std::size_t m_limit;  // largest property written in one request

    bool m_owned = false;
    Time m_owned_since = CurrentTime;
    std::shared_ptr<const std::string> m_text;
    std::shared_ptr<const std::string> m_latin1;  // made on the first STRING request
    std::vector<Transfer> m_transfers;

    // Each read asks for a property of its own from a small ring, so that a late
    // answer or a chunk of an abandoned read is never taken for the current one.
    static constexpr int kReadProperties = 4;
    Atom m_read_properties[kReadProperties] = {};
    Atom m_compound_text = kNone;
    int m_next_property = 0;

    bool m_reading = false;
    Atom m_read_property = kNone;
    Atom m_read_target = kNone;
    Time m_read_time = CurrentTime;
    bool m_progress = false;
    IncomingText m_incoming;
};

}  // namespace vesk::x11
