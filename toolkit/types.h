// The enumerations that window and control settings take, named as the
// descriptions name their values.
#pragma once

#include <cstdint>

namespace vesk {

enum class BorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class WindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
enum class Position : std::uint8_t {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
    poDesktopCenter, poMainFormCenter, poOwnerFormCenter
};
enum class DefaultMonitor : std::uint8_t { dmDesktop, dmPrimary, dmMainForm, dmActiveForm };
enum class FormStyle : std::uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class Alignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum class TextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };
enum class BiDiMode : std::uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum class DragMode : std::uint8_t { dmManual, dmAutomatic };
enum class HelpType : std::uint8_t { htKeyword, htContext };
enum class ScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
// Where a bitmap or speed button puts its glyph beside its caption.
enum class ButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// BorderIcons bits.
enum class BorderIcon : std::uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
// Anchors bits.
enum class Anchor : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

}  // namespace vesk
