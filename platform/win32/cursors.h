// The cursor for each pointer shape the program asks for.
#pragma once

#include "platform/backend.h"
#include "platform/win32/win32.h"

namespace vesk::win32 {

HCURSOR cursor_for(CursorShape shape);

}  // namespace vesk::win32
