// Where Xlib keeps the locale's compose table once it has parsed it. Parsing the
// table builds a tree on the heap (about 0.4 MB, and most of the input method's
// opening time); with a cache folder Xlib writes the parsed table there once and
// later starts map the file instead, whose pages stay clean and shared.
//
// Xlib looks in the folder XCOMPOSECACHE names, or in ~/.compose-cache when that
// variable is unset and the folder exists. The program names a folder of its own
// under the user's cache folder when the user has named none in the variable:
// $XDG_CACHE_HOME/vesk/compose, or ~/.cache/vesk/compose. Xlib itself writes the cache file with mode 0600 and
// refuses a folder or file owned by another user, one others can write to, and a
// file whose header or size does not match the table; it never uses a user's cache
// for root.
#pragma once

#include <string>

namespace vesk::x11 {

// The folder for XDG_CACHE_HOME and HOME as given (either may be null); empty when
// neither names an absolute path. A relative XDG_CACHE_HOME is ignored, as the
// base-directory rules say.
std::string compose_cache_folder(const char* xdg_cache_home, const char* home);

// Names the folder in XCOMPOSECACHE unless the environment names one already.
// Called at start-up, before any other thread
// exists, since changing the environment later would race their reads of it. Makes
// no system call.
void name_compose_cache();

// Makes the named folder, and any missing folder above it, with mode 0700 before
// the input method is opened; a folder of the user's that others could write to
// is closed to them. Does nothing when the program named no folder, or for root.
void prepare_compose_cache();

}  // namespace vesk::x11
