// UTF-8 as the font engine counts code points: the program's one decoder, which
// lives in the platform layer (platform/utf8.h).
#pragma once

#include "platform/utf8.h"
