#include "platform/x11/keyboard.h"


#include <clocale>

#include "platform/x11/compose_cache.h"
#include "platform/x11/ctype_locale.h"
#include <cstdint>
#include <iterator>

#include "base/utf8.h"
#include "platform/key_meaning.h"
#include "platform/x11/keyboard_extension.h"

namespace vesk::x11 {

namespace {

// Unicode code points of the Cyrillic keysyms 0x6a1 .. 0x6ff.
constexpr std::uint16_t kCyrillic[] = {
    0x0452, 0x0453, 0x0451, 0x0454, 0x0455, 0x0456, 0x0457, 0x0458, 0x0459, 0x045A, 0x045B, 0x045C,
    0x0491, 0x045E, 0x045F, 0x2116, 0x0402, 0x0403, 0x0401, 0x0404, 0x0405, 0x0406, 0x0407, 0x0408,
    0x0409, 0x040A, 0x040B, 0x040C, 0x0490, 0x040E, 0x040F, 0x044E, 0x0430, 0x0431, 0x0446, 0x0434,
    0x0435, 0x0444, 0x0433, 0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432, 0x044C, 0x044B, 0x0437, 0x0448, 0x044D,
    0x0449, 0x0447, 0x044A, 0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413, 0x0425,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x042F, 0x0420, 0x0421, 0x0422,
    0x0423, 0x0416, 0x0412, 0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,
};
static_assert(std::size(kCyrillic) == 0x6ff - 0x6a1 + 1);

bool is_keypad(KeySym ks) { return ks >= XK_KP_Space && ks <= XK_KP_9; }

// Drops control characters (Enter, Tab, Backspace, Escape arrive as keys, not text).
std::string printable(const std::string& s) {
    std::string out;
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f) out += c;
    }
    return out;
}

}  // namespace

std::string utf8_for_keysym(KeySym ks) {
    unsigned code = 0;
    if ((ks >= 0x20 && ks <= 0x7e) || (ks >= 0xa0 && ks <= 0xff))
        code = static_cast<unsigned>(ks);
    else if (ks >= 0x6a1 && ks <= 0x6ff)
        code = kCyrillic[ks - 0x6a1];
    else if ((ks & 0xff000000) == 0x01000000)
        code = static_cast<unsigned>(ks & 0x00ffffff);
    else if (ks >= XK_KP_0 && ks <= XK_KP_9)
        code = static_cast<unsigned>('0' + (ks - XK_KP_0));
    std::string out;
    if (code && is_scalar_value(code)) append_utf8(out, code);  // a keysym past Unicode types nothing
    return out;
}

Key virtual_key_for(KeySym ks) {
    if (ks >= XK_a && ks <= XK_z) return static_cast<Key>('A' + (ks - XK_a));
    if (ks >= XK_A && ks <= XK_Z) return static_cast<Key>('A' + (ks - XK_A));
    if (ks >= XK_0 && ks <= XK_9) return static_cast<Key>('0' + (ks - XK_0));
    if (ks >= XK_F1 && ks <= XK_F24) return static_cast<Key>(112 + (ks - XK_F1));
    if (ks >= XK_KP_0 && ks <= XK_KP_9) return static_cast<Key>(96 + (ks - XK_KP_0));
    struct Pair {
        KeySym keysym;
        std::uint16_t vk;
    };
    static constexpr Pair kPairs[] = {
        {XK_BackSpace, 8},   {XK_Tab, 9},          {XK_ISO_Left_Tab, 9},  {XK_Clear, 12},
        {XK_KP_Begin, 12},   {XK_Return, 13},      {XK_KP_Enter, 13},     {XK_Shift_L, 16},
        {XK_Shift_R, 16},    {XK_Control_L, 17},   {XK_Control_R, 17},    {XK_Alt_L, 18},
        {XK_Alt_R, 18},      {XK_Meta_L, 18},      {XK_Meta_R, 18},       {XK_Pause, 19},
        {XK_Caps_Lock, 20},  {XK_Escape, 27},      {XK_space, 32},        {XK_KP_Space, 32},
        {XK_Prior, 33},      {XK_KP_Prior, 33},    {XK_Next, 34},         {XK_KP_Next, 34},
        {XK_End, 35},        {XK_KP_End, 35},      {XK_Home, 36},         {XK_KP_Home, 36},
        {XK_Left, 37},       {XK_KP_Left, 37},     {XK_Up, 38},           {XK_KP_Up, 38},
        {XK_Right, 39},      {XK_KP_Right, 39},    {XK_Down, 40},         {XK_KP_Down, 40},
        {XK_Print, 44},      {XK_Insert, 45},      {XK_KP_Insert, 45},    {XK_Delete, 46},
        {XK_KP_Delete, 46},  {XK_Super_L, 91},     {XK_Super_R, 92},      {XK_Menu, 93},
        {XK_KP_Multiply, 106}, {XK_KP_Add, 107},   {XK_KP_Separator, 108}, {XK_KP_Subtract, 109},
        {XK_KP_Decimal, 110}, {XK_KP_Divide, 111}, {XK_Num_Lock, 144},    {XK_Scroll_Lock, 145},
        {XK_semicolon, 186}, {XK_equal, 187},      {XK_comma, 188},       {XK_minus, 189},
        {XK_period, 190},    {XK_slash, 191},      {XK_grave, 192},       {XK_bracketleft, 219},
        {XK_backslash, 220}, {XK_bracketright, 221}, {XK_apostrophe, 222}, {XK_less, 226},
    };
    for (const Pair& p : kPairs)
        if (p.keysym == ks) return static_cast<Key>(p.vk);
    return Key::None;
}

Keyboard::~Keyboard() {
    if (m_ic) XDestroyIC(m_ic);
    if (m_im) XCloseIM(m_im);
    if (m_names) XkbFreeKeyboard(m_names, 0, True);
}

void Keyboard::use_extension() {
    if (m_extension_tried) return;
    m_extension_tried = true;
    m_extension_serial = start_late_keyboard_extension(m_display);
}

void Keyboard::fix_early_group(XKeyEvent& ev) {
    if (!m_extension_serial || ev.serial >= m_extension_serial || ev.send_event) return;
    if (m_early_group < 0) {
        XkbStateRec state{};
        m_early_group = XkbGetState(m_display, XkbUseCoreKbd, &state) == Success ? state.group : 0;
    }
    ev.state = XkbBuildCoreState(ev.state & 0x1FFF, m_early_group);
}

void Keyboard::prepare(XKeyEvent& ev) {
    use_extension();
    fix_early_group(ev);
}

void Keyboard::start() {
    use_extension();
    Bool supported = False;
    m_detectable_repeat = XkbSetDetectableAutoRepeat(m_display, True, &supported) && supported;
}

long Keyboard::open(::Window w, bool use_server) {
    m_focus = w;
    use_extension();  // the input method looks keys up through it
    ensure_ctype_locale();
    if (!XSupportsLocale() && !(std::setlocale(LC_CTYPE, "C.UTF-8") && XSupportsLocale())) return 0;
    prepare_compose_cache();  // the local method, opened by either call, reads the compose table
    if (use_server) {
        XSetLocaleModifiers("");  // honours XMODIFIERS
        m_im = XOpenIM(m_display, nullptr, nullptr, nullptr);
    }
    if (!m_im) {
        XSetLocaleModifiers("@im=none");
        m_im = XOpenIM(m_display, nullptr, nullptr, nullptr);
    }
    if (!m_im) return 0;
    XIMStyles* styles = nullptr;
    bool has_style = false;
    const XIMStyle wanted = XIMPreeditNothing | XIMStatusNothing;
    if (!XGetIMValues(m_im, XNQueryInputStyle, &styles, nullptr) && styles) {
        for (unsigned i = 0; i < styles->count_styles; ++i)
            if (styles->supported_styles[i] == wanted) has_style = true;
        XFree(styles);
    }
    if (has_style)
        m_ic = XCreateIC(m_im, XNInputStyle, wanted, XNClientWindow, w, XNFocusWindow, w, nullptr);
    if (!m_ic) {
        XCloseIM(m_im);
        m_im = nullptr;
        return 0;
    }
    long mask = 0;
    XGetICValues(m_ic, XNFilterEvents, &mask, nullptr);
    return mask;
}

void Keyboard::focus_in(::Window w) {
    if (!m_ic) return;
    if (w != m_focus) {
        XSetICValues(m_ic, XNFocusWindow, w, nullptr);
        m_focus = w;
    }
    XSetICFocus(m_ic);
}

void Keyboard::focus_out() {
    if (m_ic) XUnsetICFocus(m_ic);
    m_down.reset();
}

std::string Keyboard::lookup(XKeyEvent& ev, KeySym& keysym) {
    keysym = NoSymbol;
    if (m_ic) {
        char small[64];
        Status status = 0;
        int n = Xutf8LookupString(m_ic, &ev, small, sizeof small, &keysym, &status);
        if (status == XBufferOverflow) {
            std::string big(static_cast<size_t>(n), '\0');
            n = Xutf8LookupString(m_ic, &ev, big.data(), n, &keysym, &status);
            big.resize(static_cast<size_t>(n > 0 ? n : 0));
            return status == XLookupChars || status == XLookupBoth ? big : std::string();
        }
        if (status == XLookupChars || status == XLookupBoth) return std::string(small, static_cast<size_t>(n));
        return {};
    }
    char latin1[32];
    int n = XLookupString(&ev, latin1, sizeof latin1, &keysym, nullptr);
    std::string text = utf8_for_keysym(keysym);
    if (text.empty() && n == 1) append_utf8(text, static_cast<unsigned char>(latin1[0]));
    return text;
}

Key Keyboard::key_at_place(unsigned keycode) {
    if (!m_names_fetched) {
        m_names_fetched = true;
        m_names = XkbGetMap(m_display, 0, XkbUseCoreKbd);
        if (m_names && XkbGetNames(m_display, XkbKeyNamesMask, m_names) != Success) {
            XkbFreeKeyboard(m_names, 0, True);
            m_names = nullptr;
        }
    }
    if (!m_names || !m_names->names || !m_names->names->keys || keycode < m_names->min_key_code ||
        keycode > m_names->max_key_code)
        return Key::None;
    const char* name = m_names->names->keys[keycode].name;
    std::size_t n = 0;
    while (n < XkbKeyNameLength && name[n]) ++n;
    return key_at_position(std::string_view(name, n));
}

Key Keyboard::key_of(const XKeyEvent& ev, KeySym looked_up) {
    const auto keycode = static_cast<KeyCode>(ev.keycode);
    Key by_group[XkbNumKbdGroups];
    for (int g = 0; g < XkbNumKbdGroups; ++g) {
        KeySym ks = XkbKeycodeToKeysym(m_display, keycode, g, 0);
        // The keypad's meaning depends on NumLock, which only the full lookup knows.
        if (is_keypad(ks) && looked_up != NoSymbol) ks = looked_up;
        by_group[g] = virtual_key_for(ks);
    }
    Key key = key_meaning(by_group, XkbGroupForCoreState(ev.state));
    if (key == Key::None) key = virtual_key_for(looked_up);
    if (key == Key::None) key = key_at_place(ev.keycode);
    return key;
}

KeyInput Keyboard::press(XKeyEvent& ev) {
    KeyInput in;
    in.mods = {(ev.state & ShiftMask) != 0, (ev.state & ControlMask) != 0, (ev.state & Mod1Mask) != 0};
    KeySym looked_up = NoSymbol;
    std::string text = lookup(ev, looked_up);
    if (ev.keycode != 0) {
        in.keyed = true;
        in.key = key_of(ev, looked_up);
        in.is_repeat = m_down.test(ev.keycode & 0xff);
        m_down.set(ev.keycode & 0xff);
    }
    if (!in.mods.ctrl && !in.mods.alt) in.text = printable(text);
    return in;
}

bool Keyboard::release(XKeyEvent& ev, KeyInput& out) {
    if (!m_detectable_repeat && XEventsQueued(m_display, QueuedAfterReading)) {
        // Without detectable repeat the server sends release+press pairs with one time stamp.
        XEvent next;
        XPeekEvent(m_display, &next);
        if (next.type == KeyPress && next.xkey.keycode == ev.keycode && next.xkey.time == ev.time) return false;
    }
    out = {};
    out.mods = {(ev.state & ShiftMask) != 0, (ev.state & ControlMask) != 0, (ev.state & Mod1Mask) != 0};
    out.key = key_of(ev, NoSymbol);
    m_down.reset(ev.keycode & 0xff);
    return true;
}

void Keyboard::mapping_changed(XMappingEvent& ev) {
    if (ev.request == MappingKeyboard || ev.request == MappingModifier) XRefreshKeyboardMapping(&ev);
    if (ev.request == MappingKeyboard && m_names) {
        // A new map may name its keys anew: fetch the names again when next needed.
        XkbFreeKeyboard(m_names, 0, True);
        m_names = nullptr;
    }
    if (ev.request == MappingKeyboard) m_names_fetched = false;
}

}  // namespace vesk::x11
