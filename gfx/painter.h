// The classic painter: everything gfx/ draws in the look of the classic, unthemed
// desktop, for callers that want all of it with one include.
#pragma once

#include "gfx/check_glyphs.h"
#include "gfx/edges.h"
#include "gfx/push_button.h"
#include "gfx/scroll_parts.h"
#include "gfx/text_look.h"
#include "gfx/window_frame.h"
