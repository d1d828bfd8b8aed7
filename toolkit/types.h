// The enumerations that window and control settings take, named as the
// descriptions name their values.
#pragma once

#include <cstdint>

#include "base/enum_names.h"

namespace vesk {

// Each enumeration here is built twice from one list macro: the list is expanded once into the
// enumerators, and handed again to the names macro beside it. A value added, removed or renamed in
// a list therefore reaches both the type and its names. Most lists carry bare names, for settings
// that take one value at a time. The last two give each name its own bit, for settings that
// combine several. Nothing here holds state.
#define VESK_BORDER_STYLE_VALUES(X) \
    X(bsNone) X(bsSingle) X(bsSizeable) \
    X(bsDialog) X(bsToolWindow) X(bsSizeToolWin)
// A control may accept only part of this list: TValueListEditor::set_border_style takes bsNone and
// bsSingle and refuses the other four with false.
enum class BorderStyle : std::uint8_t { VESK_BORDER_STYLE_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(BorderStyle, VESK_BORDER_STYLE_VALUES);
#define VESK_WINDOW_STATE_VALUES(X) X(wsNormal) X(wsMinimized) X(wsMaximized)
enum class WindowState : std::uint8_t { VESK_WINDOW_STATE_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(WindowState, VESK_WINDOW_STATE_VALUES);
#define VESK_POSITION_VALUES(X) \
    X(poDesigned) X(poDefault) X(poDefaultPosOnly) X(poDefaultSizeOnly) X(poScreenCenter) \
    X(poDesktopCenter) X(poMainFormCenter) X(poOwnerFormCenter)
enum class Position : std::uint8_t { VESK_POSITION_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(Position, VESK_POSITION_VALUES);
#define VESK_DEFAULT_MONITOR_VALUES(X) X(dmDesktop) X(dmPrimary) X(dmMainForm) X(dmActiveForm)
enum class DefaultMonitor : std::uint8_t { VESK_DEFAULT_MONITOR_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(DefaultMonitor, VESK_DEFAULT_MONITOR_VALUES);
#define VESK_FORM_STYLE_VALUES(X) X(fsNormal) X(fsMDIChild) X(fsMDIForm) X(fsStayOnTop)
enum class FormStyle : std::uint8_t { VESK_FORM_STYLE_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(FormStyle, VESK_FORM_STYLE_VALUES);
#define VESK_ALIGNMENT_VALUES(X) X(taLeftJustify) X(taRightJustify) X(taCenter)
enum class Alignment : std::uint8_t { VESK_ALIGNMENT_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(Alignment, VESK_ALIGNMENT_VALUES);
#define VESK_TEXT_LAYOUT_VALUES(X) X(tlTop) X(tlCenter) X(tlBottom)
enum class TextLayout : std::uint8_t { VESK_TEXT_LAYOUT_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(TextLayout, VESK_TEXT_LAYOUT_VALUES);
#define VESK_BI_DI_MODE_VALUES(X) \
    X(bdLeftToRight) X(bdRightToLeft) \
    X(bdRightToLeftNoAlign) X(bdRightToLeftReadingOnly)
enum class BiDiMode : std::uint8_t { VESK_BI_DI_MODE_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(BiDiMode, VESK_BI_DI_MODE_VALUES);
#define VESK_DRAG_MODE_VALUES(X) X(dmManual) X(dmAutomatic)
enum class DragMode : std::uint8_t { VESK_DRAG_MODE_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(DragMode, VESK_DRAG_MODE_VALUES);
#define VESK_HELP_TYPE_VALUES(X) X(htKeyword) X(htContext)
enum class HelpType : std::uint8_t { VESK_HELP_TYPE_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(HelpType, VESK_HELP_TYPE_VALUES);
#define VESK_SCROLL_STYLE_VALUES(X) X(ssNone) X(ssHorizontal) X(ssVertical) X(ssBoth)
// TValueListEditor asks only whether a horizontal bar is allowed, so there ssVertical lays out
// like ssNone and ssBoth like ssHorizontal.
enum class ScrollStyle : std::uint8_t { VESK_SCROLL_STYLE_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(ScrollStyle, VESK_SCROLL_STYLE_VALUES);
// Where a bitmap or speed button puts its glyph beside its caption.
#define VESK_BUTTON_LAYOUT_VALUES(X) X(blGlyphLeft) X(blGlyphRight) X(blGlyphTop) X(blGlyphBottom)
enum class ButtonLayout : std::uint8_t { VESK_BUTTON_LAYOUT_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(ButtonLayout, VESK_BUTTON_LAYOUT_VALUES);

// BorderIcons bits.
#define VESK_BORDER_ICON_VALUES(X) X(biSystemMenu, 1) X(biMinimize, 2) X(biMaximize, 4) X(biHelp, 8)
// Each value is a power of two, so a set is the sum of its members: biSystemMenu with biMaximize
// is 1 + 4 = 5. A new icon needs the next free bit, and the 8-bit type has room up to 128.
enum class BorderIcon : std::uint8_t { VESK_BORDER_ICON_VALUES(VESK_BIT_ENUMERATOR) };
VESK_SET_NAMES(BorderIcon, VESK_BORDER_ICON_VALUES);
// Anchors bits.
#define VESK_ANCHOR_VALUES(X) X(akLeft, 1) X(akTop, 2) X(akRight, 4) X(akBottom, 8)
// The edges combine as bits, so akLeft with akTop is 3 and all four together are 15.
enum class Anchor : std::uint8_t { VESK_ANCHOR_VALUES(VESK_BIT_ENUMERATOR) };
VESK_SET_NAMES(Anchor, VESK_ANCHOR_VALUES);

}  // namespace vesk
