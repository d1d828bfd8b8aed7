// Key presses to our events: the input method (XIM, no pre-edit or status
// window), the classic virtual-key codes and the typed text. The key code comes from
// the key's first-level keysym in the group in use, else in another group of the
// map, else from the key's place on the keyboard (platform/key_meaning.h), so Ctrl+C
// and Alt plus a letter work with a Cyrillic group active or with no Latin group.
#pragma once

#include "platform/x11/xlib.h"


#include <bitset>
#include <string>

#include "platform/keys.h"

namespace vesk::x11 {

struct KeyInput {
    Key key = Key::None;  // None for a key without a code, and for text an input method commits
    bool keyed = false;   // a key went down (an input method's commit comes without one)
    Modifiers mods;
    bool is_repeat = false;
    std::string text;     // printable UTF-8 typed by this press; empty with Ctrl or Alt held
};

class Keyboard {
public:
    explicit Keyboard(Display* d) : m_display(d) {}
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Turns on the keyboard extension, which the connection was opened without, and
    // asks the server to report held keys without release+press pairs.
    void start();
    // Opens the input method and an input context whose client and focus window is w;
    // without one, lookups fall back to XLookupString. Returns the event mask the
    // input method needs on its focus windows. Without `use_server`, only the X
    // library's own (local) input method is opened, which contacts no server.
    long open(::Window w, bool use_server = true);
    void focus_in(::Window w);
    void focus_out();

    // Readies a key event for the input method's filter and the lookups: the extension
    // is turned on first if the start has not done it yet, and an event sent before
    // it was on gets the layout group it could not carry. Every key event read from the
    // connection passes through it before anything else sees it.
    void prepare(XKeyEvent& ev);
    KeyInput press(XKeyEvent& ev);
    // False when the release belongs to an auto-repeat pair and is to be dropped.
    bool release(XKeyEvent& ev, KeyInput& out);
    void mapping_changed(XMappingEvent& ev);
    // Forget which keys are down, after the focus went elsewhere.
    void reset() { m_down.reset(); }

private:
    // The keyboard extension on this connection, once; a key event sent before it was
    // on carries no layout group, which is then taken from the server's state.
    void use_extension();
    void fix_early_group(XKeyEvent& ev);
    std::string lookup(XKeyEvent& ev, KeySym& keysym);
    // The key code of a press or release; looked_up: the keysym of the full lookup
    // (NoSymbol for a release), which alone knows what the keypad means under NumLock.
    Key key_of(const XKeyEvent& ev, KeySym looked_up);
    // The key at the key's place, from the map's key names (fetched when first needed).
    Key key_at_place(unsigned keycode);

    Display* m_display;
    XIM m_im = nullptr;
    XIC m_ic = nullptr;
    ::Window m_focus = kNone;
    bool m_detectable_repeat = false;
    std::bitset<256> m_down;
    XkbDescPtr m_names = nullptr;  // the map's key names, once fetched
    bool m_names_fetched = false;
    bool m_extension_tried = false;
    // The late start's request (0: none); events of earlier requests came before it.
    unsigned long m_extension_serial = 0;
    int m_early_group = -1;                // the server's group, asked once for early keys
};

Key virtual_key_for(KeySym keysym);
// UTF-8 for the keysyms XLookupString cannot name outside a UTF-8 locale:
// Latin-1, Cyrillic and the Unicode keysyms.
std::string utf8_for_keysym(KeySym keysym);

}  // namespace vesk::x11
