/*
 * Answers other clients' requests for the clipboard text and fetches text that another client
 * holds, both driven by the X events given to handle(). To serve, set_text stores the text and
 * claims the selection, serve checks a request, and write_reply puts the data on the requestor's
 * window, whole or through a Transfer that send_chunk advances whenever the requestor deletes the
 * property. To read, start_read asks for a conversion, on_selection_notify takes the answer,
 * on_property takes the chunks that may follow, and finish_read hands out the text. Text that is
 * replaced or lost lives on in the transfers that still hold it.
 */
#include "platform/x11/clipboard.h"


#include <algorithm>
#include <iterator>

namespace vesk::x11 {

namespace {

constexpr std::size_t kChunk = 256 * 1024;

enum class Read { Missing, TooLarge, Ok };

// A property on w, deleted as it is read unless it is larger than max_bytes (then
// it is left alone and the read reports it). The data stays Xlib's: free it.
struct Property {
    Atom type = kNone;
    int format = 0;
    unsigned long count = 0;
    unsigned char* data = nullptr;
    Property() = default;
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    ~Property() {
        if (data) XFree(data);
    }
    std::string_view bytes() const {
        // count is in items, not bytes, and Xlib hands out format 32 items as longs whatever their
        // width. Three such items are 24 bytes where long has 8.
        const std::size_t unit = format == 8 ? 1 : format == 16 ? sizeof(short) : sizeof(long);
        return data ? std::string_view(reinterpret_cast<const char*>(data), count * unit) : std::string_view();
    }
};

// The size is judged before anything is deleted, so the call passes False and deletion is a
// separate step. With max_bytes 1000 it asks for 251 words, or 1004 bytes: a property of 1001
// bytes arrives with nothing left over and is caught by its size, a longer one by the bytes
// remaining.
Read read_property(Display* d, ::Window w, Atom property, std::size_t max_bytes, Property& p) {
    unsigned long after = 0;
    // At most the limit and a word more: a property built up beyond it is never copied to us whole.
    const long words = static_cast<long>(std::min<std::size_t>(max_bytes / 4 + 1, 0x1fffffff));
    // Asking for a property that doesn't exist still succeeds but yields type None, so both
    // conditions are needed.
    if (XGetWindowProperty(d, w, property, 0, words, False, AnyPropertyType, &p.type, &p.format, &p.count, &after,
                           &p.data) != Success || p.type == kNone)
        return Read::Missing;
    if (after > 0 || p.bytes().size() > max_bytes) return Read::TooLarge;
    // During an INCR transfer this deletion is also the signal for the owner to write the next
    // chunk.
    XDeleteProperty(d, w, property);
    return Read::Ok;
}

}  // namespace

Clipboard::Clipboard(Display* d, const Atoms& atoms, ::Window w) : m_display(d), m_atoms(atoms), m_window(w) {
    // Zero means the server lacks the big-requests extension, so the core limit applies. Both
    // sizes count four-byte units: 65535 of them give 262140 bytes, less 256, so m_limit becomes
    // 261884.
    long words = XExtendedMaxRequestSize(d);
    if (words == 0) words = XMaxRequestSize(d);
    m_limit = static_cast<std::size_t>(words) * 4 - 256;  // room for the request's header
}

// The text is gone after the selection is lost, hence the static fallback. The reference can
// dangle after the next set_text or SelectionClear, so callers must copy what they want to keep.
const std::string& Clipboard::own_text() const {
    static const std::string empty;
    return m_text ? *m_text : empty;
}

bool Clipboard::set_text(std::string utf8, Time time) {
    // A new object rather than an assignment into the old one: running transfers share the old
    // string and must finish with unchanged bytes.
    m_text = std::make_shared<const std::string>(std::move(utf8));
    m_latin1.reset();
    XSetSelectionOwner(m_display, m_atoms.clipboard, m_window, time);
    // The server ignores a claim with an outdated time without reporting an error, so asking who
    // owns the selection is the way to learn the outcome.
    m_owned = XGetSelectionOwner(m_display, m_atoms.clipboard) == m_window;
    m_owned_since = time;
    expire_transfers();  // an old text goes as soon as no live transfer holds it
    return m_owned;
}

bool Clipboard::handle(const XEvent& ev) {
    switch (ev.type) {
    case SelectionRequest:
        serve(ev.xselectionrequest);
        return true;
    case SelectionClear:
        // Losing the selection drops only our own references. Transfers under way go on with
        // theirs.
        if (ev.xselectionclear.selection == m_atoms.clipboard) {
            m_owned = false;
            m_text.reset();
            m_latin1.reset();
        }
        return true;
    case SelectionNotify:
        on_selection_notify(ev.xselection);
        return true;
    case PropertyNotify: {
        const XPropertyEvent& p = ev.xproperty;
        if (p.state == PropertyDelete) {
            // The requestor took a chunk: the next one. Matched by window and
            // property, as one window may take several transfers at once.
            if (TransferIt t = find_transfer(p.window, p.atom); t != m_transfers.end()) {
                send_chunk(t);
                return true;
            }
        }
        // Ring slots are None until the first read has interned them, so None must not count as a
        // match. Changes to a ring property are consumed here even when no read is running.
        if (p.window == m_window && std::find(std::begin(m_read_properties), std::end(m_read_properties), p.atom) !=
                                        std::end(m_read_properties) && p.atom != kNone) {
            on_property(p);
            return true;
        }
        return watches(p.window);  // a foreign requestor's other properties are not ours to report
    }
    case DestroyNotify: {
        const ::Window gone = ev.xdestroywindow.window;
        // Must be asked before the loop, because watches() looks at the very transfers that the
        // loop removes.
        const bool foreign = watches(gone);
        for (auto t = m_transfers.begin(); t != m_transfers.end();)
            if (t->requestor == gone) {
                // The flag prevents XSelectInput on a destroyed window, which would raise an X
                // error. Erasing invalidates the iterator, so the scan starts again from the
                // beginning.
                end_transfer(t, true);
                t = m_transfers.begin();
            } else {
                ++t;
            }
        return foreign;
    }
    default:
        return false;
    }
}

// Serving.

void Clipboard::serve(const XSelectionRequestEvent& req) {
    // Stale transfers go first so that they don't take up slots this request may need.
    expire_transfers();
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = req.requestor;
    reply.xselection.selection = req.selection;
    reply.xselection.target = req.target;
    reply.xselection.time = req.time;
    // None tells the requestor that it was refused. It stays that way unless write_reply has put
    // something on the window.
    reply.xselection.property = kNone;
    // A request without a property comes from an obsolete client: reply in the target's name.
    const Atom property = req.property == kNone ? req.target : req.property;
    if (req.selection == m_atoms.clipboard && m_owned && req.owner == m_window &&
        write_reply(req.requestor, property, req.target))
        reply.xselection.property = property;
    // Sent after the property is written, since the requestor looks at the property as soon as
    // this arrives.
    XSendEvent(m_display, req.requestor, False, NoEventMask, &reply);
}

// Returns true once the property holds an answer or the start of an INCR transfer; false makes
// serve send a refusal.
bool Clipboard::write_reply(::Window requestor, Atom property, Atom target) {
    if (target == m_atoms.targets) {
        // Xlib reads format 32 data as an array of long, so the atoms are stored as longs. The
        // count of 5 passed below must match this list.
        const long list[] = {static_cast<long>(m_atoms.targets), static_cast<long>(m_atoms.utf8_string),
                             static_cast<long>(XA_STRING), static_cast<long>(m_atoms.text),
                             static_cast<long>(m_atoms.timestamp)};
        XChangeProperty(m_display, requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list), 5);
        return true;
    }
    if (target == m_atoms.timestamp) {
        const long t = static_cast<long>(m_owned_since);
        XChangeProperty(m_display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&t), 1);
        return true;
    }
    if (!m_text) return false;
    Atom type = kNone;
    std::shared_ptr<const std::string> data;
    // TEXT leaves the encoding to the owner, so the reply names the type actually used,
    // UTF8_STRING, and not the target.
    if (target == m_atoms.utf8_string || target == m_atoms.text) {
        type = m_atoms.utf8_string;
        data = m_text;
    } else if (target == XA_STRING) {
        // Converted once, then shared by later STRING requests until the text changes or is lost.
        if (!m_latin1) m_latin1 = std::make_shared<const std::string>(utf8_to_latin1(*m_text));
        type = XA_STRING;
        data = m_latin1;
    } else {
        return false;
    }
    // A new request on a window and property replaces a transfer still running there.
    if (TransferIt old = find_transfer(requestor, property); old != m_transfers.end()) end_transfer(old);
    // Data of exactly m_limit bytes still goes out in a single request.
    if (data->size() > m_limit) return start_transfer(requestor, property, type, std::move(data));
    XChangeProperty(m_display, requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data->data()), static_cast<int>(data->size()));
    return true;
}

// Too large for one request: announce the size and send chunks as the requestor deletes them.
bool Clipboard::start_transfer(::Window requestor, Atom property, Atom type, std::shared_ptr<const std::string> data) {
    if (m_transfers.size() >= kMaxTransfers) return false;
    Transfer t{requestor, property, type, std::move(data), 0, Clock::now() + kTransferTimeout};
    // A transfer already running on this window may have changed our event mask there. Reading the
    // mask again would record those additions as the original, and the last transfer to end would
    // leave them in place, so the first one's record is passed on.
    auto same_window = std::find_if(m_transfers.begin(), m_transfers.end(),
                                    [&](const Transfer& o) { return o.requestor == requestor; });
    if (same_window != m_transfers.end()) {
        t.found_mask = same_window->found_mask;
        t.selected = same_window->selected;
    } else {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(m_display, requestor, &a)) return false;  // gone already
        t.found_mask = a.your_event_mask;
        // If property changes are already heard here, the mask is left alone and nothing needs
        // restoring. Otherwise the old bits are included, because XSelectInput replaces the mask.
        if (!(t.found_mask & PropertyChangeMask)) {
            XSelectInput(m_display, requestor, t.found_mask | PropertyChangeMask | StructureNotifyMask);
            t.selected = true;
        }
    }
    const long size = static_cast<long>(t.data->size());
    // Written only after the events are selected, or the requestor's deletion could go unheard and
    // the transfer would stall. It carries just the size; data starts with the first deletion.
    XChangeProperty(m_display, requestor, property, m_atoms.incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    m_transfers.push_back(std::move(t));
    return true;
}

// Sends the next piece and renews the deadline. A transfer of 600 KiB goes out as 256, 256 and 88
// KiB, and the following deletion finds nothing left and writes the empty chunk. The iterator is
// invalid after that last call.
void Clipboard::send_chunk(TransferIt t) {
    const std::size_t n = std::min(kChunk, t->data->size() - t->offset);
    XChangeProperty(m_display, t->requestor, t->property, t->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(t->data->data() + t->offset), static_cast<int>(n));
    t->offset += n;
    t->deadline = Clock::now() + kTransferTimeout;
    if (n == 0) end_transfer(t);  // the empty chunk ends the transfer
}

// The fields are copied because erasing destroys them. Erasing comes before watches() so that this
// transfer no longer counts: with two on one window, the first to end leaves the mask and the
// second restores it.
void Clipboard::end_transfer(TransferIt t, bool window_gone) {
    const ::Window w = t->requestor;
    const long found = t->found_mask;
    const bool selected = t->selected;
    m_transfers.erase(t);
    if (selected && !window_gone && !watches(w)) XSelectInput(m_display, w, found);
}

Clipboard::TransferIt Clipboard::find_transfer(::Window requestor, Atom property) {
    return std::find_if(m_transfers.begin(), m_transfers.end(),
                        [&](const Transfer& t) { return t.requestor == requestor && t.property == property; });
}

// True only for windows whose mask we extended. Events of windows we were already listening to
// therefore stay visible to the rest of the program.
bool Clipboard::watches(::Window w) const {
    return std::any_of(m_transfers.begin(), m_transfers.end(),
                       [&](const Transfer& t) { return t.requestor == w && t.selected; });
}

int Clipboard::serving_timeout_ms() const {
    if (m_transfers.empty()) return -1;
    Clock::time_point first = m_transfers.front().deadline;
    for (const Transfer& t : m_transfers) first = std::min(first, t.deadline);
    // Rounded up, so that 0.4 ms left gives a wait of 1 ms instead of a run of zero waits just
    // before the deadline. A deadline already past gives 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(first - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, kTransferTimeout.count()));
}

void Clipboard::expire_transfers() {
    const Clock::time_point now = Clock::now();
    for (auto t = m_transfers.begin(); t != m_transfers.end();)
        if (t->deadline <= now) {
            end_transfer(t);
            t = m_transfers.begin();
        } else {
            ++t;
        }
}

// Reading.

void Clipboard::intern_read_atoms() {
    // m_compound_text doubles as the done flag. It is set last, so a failed intern leaves it None
    // and the next read tries again.
    if (m_compound_text != kNone) return;
    char names[][20] = {"VESK_SELECTION_1", "VESK_SELECTION_2", "VESK_SELECTION_3", "COMPOUND_TEXT"};
    char* list[] = {names[0], names[1], names[2], names[3]};
    Atom atoms[4] = {};
    m_read_properties[0] = m_atoms.selection_property;
    if (!XInternAtoms(m_display, list, 4, False, atoms)) return;
    // Slot 0 holds the property from the shared atoms, and slots 1 to 3 take the three names
    // interned here.
    for (int i = 1; i < kReadProperties; ++i) m_read_properties[i] = atoms[i - 1];
    m_compound_text = atoms[3];
}

PropertyType Clipboard::property_type(Atom type) const {
    if (type == m_atoms.utf8_string) return PropertyType::Utf8String;
    if (type == XA_STRING) return PropertyType::String;
    if (type == m_atoms.text) return PropertyType::Text;
    // Until interning succeeds m_compound_text is None, and a type of None must not pass for
    // compound text.
    if (type == m_compound_text && type != kNone) return PropertyType::CompoundText;
    return PropertyType::Other;
}

void Clipboard::start_read(Time time) {
    cancel_read();
    intern_read_atoms();
    m_reading = true;
    // An empty slot means interning failed, and the shared property serves instead.
    m_read_property = m_read_properties[m_next_property] != kNone ? m_read_properties[m_next_property]
                                                                   : m_atoms.selection_property;
    m_next_property = (m_next_property + 1) % kReadProperties;
    // UTF-8 is asked for first; on_selection_notify falls back to STRING if the owner refuses.
    m_read_target = m_atoms.utf8_string;
    m_read_time = time;
    XConvertSelection(m_display, m_atoms.clipboard, m_read_target, m_read_property, m_window, time);
}

bool Clipboard::read_finished() const {
    const IncomingText::State s = m_incoming.state();
    // An idle reader counts as finished, so a loop waiting on this ends after cancel_read too.
    return !m_reading || s == IncomingText::State::Done || s == IncomingText::State::Failed;
}

bool Clipboard::take_progress() {
    const bool p = m_progress;
    m_progress = false;
    return p;
}

std::optional<std::string> Clipboard::finish_read() {
    std::optional<std::string> text;
    // The text is taken before cancel_read resets the collector that holds it.
    if (m_reading && m_incoming.state() == IncomingText::State::Done) text = m_incoming.take();
    cancel_read();
    return text;
}

void Clipboard::cancel_read() {
    m_reading = false;
    m_progress = false;
    m_incoming.reset();
}

void Clipboard::on_selection_notify(const XSelectionEvent& ev) {
    // The target is compared too, so once the read has fallen back to STRING, a late answer to the
    // UTF-8 request is ignored.
    if (!m_reading || m_incoming.state() != IncomingText::State::Waiting || ev.requestor != m_window ||
        ev.selection != m_atoms.clipboard || ev.target != m_read_target)
        return;
    if (ev.property == kNone) {
        // A refusal names no property, so the ring can't tell which read it belongs to and the
        // request time has to.
        if (ev.time != m_read_time && ev.time != CurrentTime) return;  // an earlier read's refusal
        m_progress = true;
        // The retry reuses the property and time, and the state remains Waiting. Only a refusal of
        // STRING as well fails the read.
        if (m_read_target == m_atoms.utf8_string) {
            m_read_target = XA_STRING;
            XConvertSelection(m_display, m_atoms.clipboard, m_read_target, m_read_property, m_window, m_read_time);
        } else {
            m_incoming.fail();
        }
        return;
    }
    if (ev.property != m_read_property) return;
    m_progress = true;
    Property p;
    switch (read_property(m_display, m_window, ev.property, kPasteLimit, p)) {
    case Read::Missing:
    case Read::TooLarge: m_incoming.fail(); return;
    case Read::Ok: break;
    }
    if (p.type == m_atoms.incr) {
        // Deleting the INCR property (done by the read) asks for the first chunk. The
        // size it announces is a lower bound, and some owners leave it out.
        if (p.format != 32) return m_incoming.fail();
        // Format 32 data is read as a long here for the same reason as in bytes(). An INCR
        // property without items counts as size 0.
        m_incoming.start_incremental(p.count ? static_cast<unsigned long>(reinterpret_cast<const long*>(p.data)[0]) : 0);
        return;
    }
    m_incoming.answer(property_type(p.type), p.format, p.bytes());
}

void Clipboard::on_property(const XPropertyEvent& ev) {
    // Our own deletion of each chunk also raises a PropertyNotify, which the test for
    // PropertyNewValue filters out.
    if (!m_reading || m_incoming.state() != IncomingText::State::Incremental || ev.atom != m_read_property ||
        ev.state != PropertyNewValue)
        return;
    m_progress = true;
    Property p;
    switch (read_property(m_display, m_window, ev.atom, kPasteLimit, p)) {
    case Read::Missing: return;  // deleted again before we looked: the next change brings it
    case Read::TooLarge: m_incoming.fail(); return;
    case Read::Ok: break;
    }
    // The limit in read_property covers one chunk at a time, so this check comes before the chunk
    // is handed over.
    if (m_incoming.over_limit(p.bytes().size())) return m_incoming.fail();
    // An empty property still has a type and so reads as Ok. It must get through to here, as an
    // empty chunk is how the owner ends the transfer.
    m_incoming.chunk(property_type(p.type), p.format, p.bytes());
}

}  // namespace vesk::x11
