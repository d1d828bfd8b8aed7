#include "platform/x11/clipboard.h"


#include <algorithm>

#include "platform/x11/keyboard.h"

namespace vesk::x11 {

namespace {

constexpr size_t kChunk = 256 * 1024;

// The whole property, deleted after reading; false when it is missing.
bool read_property(Display* d, ::Window w, Atom property, Atom& type, int& format, std::string& bytes) {
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bytes.clear();
    if (XGetWindowProperty(d, w, property, 0, 0x1fffffff, True, AnyPropertyType, &type, &format, &count, &after,
                           &data) != Success)
        return false;
    if (type == kNone) {
        if (data) XFree(data);
        return false;
    }
    if (data) {
        size_t unit = format == 8 ? 1 : format == 16 ? sizeof(short) : sizeof(long);
        bytes.assign(reinterpret_cast<const char*>(data), count * unit);
        XFree(data);
    }
    return true;
}

}  // namespace

std::string utf8_to_latin1(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        unsigned code = c;
        size_t len = 1;
        if (c >= 0xf0) { len = 4; code = c & 0x07; }
        else if (c >= 0xe0) { len = 3; code = c & 0x0f; }
        else if (c >= 0xc0) { len = 2; code = c & 0x1f; }
        else if (c >= 0x80) { code = '?'; }
        for (size_t k = 1; k < len; ++k)
            code = i + k < utf8.size() ? (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f) : '?';
        out += code < 0x100 ? static_cast<char>(code) : '?';
        i += len;
    }
    return out;
}

std::string latin1_to_utf8(const std::string& latin1) {
    std::string out;
    for (char c : latin1) append_utf8(out, static_cast<unsigned char>(c));
    return out;
}

Clipboard::Clipboard(Display* d, const Atoms& atoms, ::Window w) : m_display(d), m_atoms(atoms), m_window(w) {
    long words = XExtendedMaxRequestSize(d);
    if (words == 0) words = XMaxRequestSize(d);
    m_limit = static_cast<size_t>(words) * 4 - 256;  // room for the request's header
}

bool Clipboard::set_text(std::string utf8, Time time) {
    m_text = std::move(utf8);
    XSetSelectionOwner(m_display, m_atoms.clipboard, m_window, time);
    m_owned = XGetSelectionOwner(m_display, m_atoms.clipboard) == m_window;
    m_owned_since = time;
    return m_owned;
}

void Clipboard::start_read(Time time) {
    m_result.clear();
    m_progress = false;
    m_read = Read::Waiting;
    m_read_target = m_atoms.utf8_string;
    m_read_time = time;
    XDeleteProperty(m_display, m_window, m_atoms.selection_property);
    XConvertSelection(m_display, m_atoms.clipboard, m_read_target, m_atoms.selection_property, m_window, time);
}

bool Clipboard::take_progress() {
    bool p = m_progress;
    m_progress = false;
    return p;
}

std::string Clipboard::take_result() {
    m_read = Read::Idle;
    return std::move(m_result);
}

bool Clipboard::handle(const XEvent& ev) {
    switch (ev.type) {
    case SelectionRequest:
        serve(ev.xselectionrequest);
        return true;
    case SelectionClear:
        if (ev.xselectionclear.selection == m_atoms.clipboard) m_owned = false;
        return true;
    case SelectionNotify:
        on_selection_notify(ev.xselection);
        return true;
    case PropertyNotify:
        if (ev.xproperty.window == m_window) {
            if (ev.xproperty.atom != m_atoms.selection_property) return false;
            on_property(ev.xproperty);
            return true;
        }
        for (auto t = m_transfers.begin(); t != m_transfers.end(); ++t)
            if (t->requestor == ev.xproperty.window) {
                if (ev.xproperty.atom == t->property && ev.xproperty.state == PropertyDelete) send_chunk(t);
                return true;
            }
        return false;
    case DestroyNotify: {
        auto gone = std::remove_if(m_transfers.begin(), m_transfers.end(),
                                   [&](const Transfer& t) { return t.requestor == ev.xdestroywindow.window; });
        if (gone == m_transfers.end()) return false;
        m_transfers.erase(gone, m_transfers.end());
        return true;
    }
    default:
        return false;
    }
}

void Clipboard::serve(const XSelectionRequestEvent& req) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = req.requestor;
    reply.xselection.selection = req.selection;
    reply.xselection.target = req.target;
    reply.xselection.time = req.time;
    reply.xselection.property = kNone;
    // A request without a property comes from an obsolete client: reply in the target's name.
    const Atom property = req.property == kNone ? req.target : req.property;
    if (req.selection == m_atoms.clipboard && m_owned && req.owner == m_window &&
        write_reply(req.requestor, property, req.target))
        reply.xselection.property = property;
    XSendEvent(m_display, req.requestor, False, NoEventMask, &reply);
}

bool Clipboard::write_reply(::Window requestor, Atom property, Atom target) {
    if (target == m_atoms.targets) {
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
    Atom type = kNone;
    std::string data;
    if (target == m_atoms.utf8_string || target == m_atoms.text) {
        type = m_atoms.utf8_string;
        data = m_text;
    } else if (target == XA_STRING) {
        type = XA_STRING;
        data = utf8_to_latin1(m_text);
    } else {
        return false;
    }
    if (data.size() > m_limit) {
        // Too large for one request: announce the size and send chunks as the requestor deletes them.
        XSelectInput(m_display, requestor, PropertyChangeMask | StructureNotifyMask);
        const long size = static_cast<long>(data.size());
        XChangeProperty(m_display, requestor, property, m_atoms.incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        m_transfers.push_back({requestor, property, type, std::move(data), 0});
        return true;
    }
    XChangeProperty(m_display, requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    return true;
}

void Clipboard::send_chunk(std::vector<Transfer>::iterator t) {
    const size_t n = std::min(kChunk, t->data.size() - t->offset);
    XChangeProperty(m_display, t->requestor, t->property, t->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(t->data.data() + t->offset), static_cast<int>(n));
    t->offset += n;
    if (n == 0) {  // the empty chunk ends the transfer
        XSelectInput(m_display, t->requestor, NoEventMask);
        m_transfers.erase(t);
    }
}

void Clipboard::on_selection_notify(const XSelectionEvent& ev) {
    if (m_read != Read::Waiting || ev.requestor != m_window || ev.selection != m_atoms.clipboard) return;
    if (ev.property == kNone) {
        if (m_read_target == m_atoms.utf8_string) {
            m_read_target = XA_STRING;
            XConvertSelection(m_display, m_atoms.clipboard, m_read_target, m_atoms.selection_property, m_window,
                              m_read_time);
        } else {
            m_read = Read::Failed;
        }
        return;
    }
    Atom type = kNone;
    int format = 0;
    std::string bytes;
    if (!read_property(m_display, m_window, ev.property, type, format, bytes)) {
        m_read = Read::Failed;
        return;
    }
    if (type == m_atoms.incr) {
        // Deleting the INCR property (done by the read) asks for the first chunk.
        m_read = Read::Incremental;
        m_progress = true;
        return;
    }
    if (type == XA_STRING) {
        m_result = latin1_to_utf8(bytes);
    } else if (type == m_atoms.utf8_string || format != 8) {
        m_result = std::move(bytes);
    } else {
        // COMPOUND_TEXT and the like: let Xlib convert.
        XTextProperty prop{reinterpret_cast<unsigned char*>(bytes.data()), type, format, bytes.size()};
        char** list = nullptr;
        int count = 0;
        if (Xutf8TextPropertyToTextList(m_display, &prop, &list, &count) >= Success && list) {
            for (int i = 0; i < count; ++i) m_result += list[i];
            XFreeStringList(list);
        }
    }
    m_read = Read::Done;
}

void Clipboard::on_property(const XPropertyEvent& ev) {
    if (m_read != Read::Incremental || ev.state != PropertyNewValue) return;
    Atom type = kNone;
    int format = 0;
    std::string bytes;
    if (!read_property(m_display, m_window, ev.atom, type, format, bytes)) return;
    m_progress = true;
    if (bytes.empty()) {
        if (m_read_target == XA_STRING) m_result = latin1_to_utf8(m_result);
        m_read = Read::Done;
        return;
    }
    m_result += bytes;
}

}  // namespace vesk::x11
