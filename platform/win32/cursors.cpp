// The pointer shapes: the system's arrow, I-beam, sizing arrows and no-drop
// cursors, and the drag cursor (the arrow with a small sheet below it), made once.
#include "platform/win32/cursors.h"

#include <array>

#include "platform/drag_cursor.h"

namespace vesk::win32 {

namespace {

constexpr int kSize = kDragCursorSize;

// A monochrome cursor's planes: AND 1 and XOR 0 keep the screen, AND 0 gives
// the XOR bit's colour (0 black, 1 white). Rows are 4 bytes, leftmost pixel in
// the high bit.
HCURSOR make_drag_cursor() {
    std::array<unsigned char, kSize * kSize / 8> and_plane{}, xor_plane{};
    and_plane.fill(0xFF);
    int y = 0;
    for (const char* row : kDragCursorPicture) {
        for (int x = 0; row[x] && x < kSize; ++x) {
            if (row[x] == ' ') continue;
            const int byte = y * (kSize / 8) + x / 8;
            const auto bit = static_cast<unsigned char>(0x80u >> (x % 8));
            and_plane[static_cast<std::size_t>(byte)] &= static_cast<unsigned char>(~bit);
            if (row[x] == 'W') xor_plane[static_cast<std::size_t>(byte)] |= bit;
        }
        ++y;
    }
    return CreateCursor(GetModuleHandleW(nullptr), 0, 0, kSize, kSize, and_plane.data(), xor_plane.data());
}

// The IDC_ names are resource numbers in a pointer, whatever their character type.
HCURSOR system_cursor(const void* id) { return LoadCursorW(nullptr, static_cast<LPCWSTR>(id)); }

}  // namespace

HCURSOR cursor_for(CursorShape shape) {
    static const HCURSOR drag = make_drag_cursor();
    switch (shape) {
    case CursorShape::Arrow: return system_cursor(IDC_ARROW);
    case CursorShape::IBeam: return system_cursor(IDC_IBEAM);
    case CursorShape::SizeWE: return system_cursor(IDC_SIZEWE);
    case CursorShape::Drag: return drag ? drag : system_cursor(IDC_ARROW);
    case CursorShape::NoDrop: return system_cursor(IDC_NO);
    }
    return system_cursor(IDC_ARROW);
}

}  // namespace vesk::win32
