// The Windows backend's text conversions, start-up show state and cursors (built
// and run with the Windows build only, under Wine).
#ifdef _WIN32
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/cursors.h"
#include "platform/win32/startup_show.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32.h"

namespace vesk::win32 {
namespace {

// Checks conversions between UTF-16 and UTF-8, the mapping of a start-up show command, and the
// cursor handles, all without opening a backend. CharJoiner alone keeps state, a high surrogate
// half waiting for its partner, so its units must be fed in order. The other functions are tested
// by their results alone.
TEST(Win32Text, WmCharUnitsJoinIntoCharacters) {
    struct Case {
        const char* name;
        std::vector<wchar_t> units;
        std::string text;  // everything the units complete, in order
    } cases[] = {
        {"Latin", {L'a'}, "a"},
        {"Cyrillic", {0x0416}, "\xD0\x96"},
        {"a surrogate pair is one character", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {"a lone low half", {0xDE00, L'b'}, "\xEF\xBF\xBD" "b"},
        {"a high half followed by a plain unit", {0xD83D, L'c'}, "\xEF\xBF\xBD" "c"},
        {"two high halves, then a low one", {0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new joiner for each case, so no half left waiting can leak into the next.
        CharJoiner joiner;
        std::string text;
        // A high half yields nothing until the next unit decides it. For D83D D83D DE00 the second
        // unit turns the first into U+FFFD, and the third completes the second.
        for (wchar_t u : c.units) text += joiner.feed(u);
        EXPECT_EQ(text, c.text);
    }
}

TEST(Win32Text, ConversionsKeepTextAndMarkWhatIsInvalid) {
    EXPECT_EQ(to_utf8(to_wide("Привет, E-102 \xF0\x9F\x98\x80")), "Привет, E-102 \xF0\x9F\x98\x80");
    // The literal is split because a hex escape would otherwise take the b as another digit.
    EXPECT_EQ(to_wide("a\xFF" "b"), std::wstring(L"a\xFFFD" L"b"));
    const wchar_t lone[] = {L'x', 0xD800};
    // The length is passed because the array has no terminator.
    EXPECT_EQ(to_utf8({lone, 2}), "x\xEF\xBF\xBD");
    EXPECT_EQ(to_wide(""), std::wstring());
}

TEST(Win32Startup, ShowCommandGivesTheStartUpState) {
    struct Case {
        // The show command counts only when STARTF_USESHOWWINDOW is set, so the first row is
        // Default although it says maximised.
        DWORD flags;
        WORD show;
        StartupShow expected;
    } cases[] = {
        {0, SW_SHOWMAXIMIZED, StartupShow::Default},  // no show command given
        {STARTF_USESHOWWINDOW, SW_SHOWNORMAL, StartupShow::Default},
        {STARTF_USESHOWWINDOW, SW_SHOWMAXIMIZED, StartupShow::Maximized},
        {STARTF_USESHOWWINDOW, SW_SHOWMINNOACTIVE, StartupShow::MinimizedNoActivate},
        {STARTF_USESHOWWINDOW, SW_SHOWMINIMIZED, StartupShow::MinimizedNoActivate},
        {STARTF_USESHOWWINDOW, SW_MINIMIZE, StartupShow::MinimizedNoActivate},
        {STARTF_USESHOWWINDOW, SW_HIDE, StartupShow::Default},
        {STARTF_USESHOWWINDOW, 99, StartupShow::Default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.show);
        // The three minimising commands give one state, and hidden or unknown values fall back to
        // Default.
        EXPECT_EQ(startup_show_from(c.flags, c.show), c.expected);
    }
}

TEST(Win32Cursors, EveryShapeHasACursorAndTheDragCursorIsDrawn) {
    for (CursorShape shape : {CursorShape::Arrow, CursorShape::IBeam, CursorShape::SizeWE, CursorShape::Drag,
                              CursorShape::NoDrop})
        EXPECT_NE(cursor_for(shape), nullptr) << static_cast<int>(shape);
    // A drag cursor that fell back to the arrow would pass the null check above, so the handles
    // are compared too.
    EXPECT_NE(cursor_for(CursorShape::Drag), cursor_for(CursorShape::Arrow));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor_for(CursorShape::Drag), &info));
    // False means a cursor rather than an icon; its hotspot is the top left pixel.
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 0u);
    EXPECT_EQ(info.yHotspot, 0u);
    // GetIconInfo creates new bitmaps that the caller owns, so they are deleted here, while the
    // cursor itself is left alone.
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
}

}  // namespace
}  // namespace vesk::win32
#endif
