// The application title comes from the executable's file name: without its
// folder, cut at its first full stop, every character after the first in lower
// case (the first keeps its case). "DATA.TOOL" -> "Data"; "vesk" -> "vesk".
#pragma once

#include <string>
#include <string_view>

namespace vesk {

std::string application_title_from_path(std::string_view path);

}  // namespace vesk
