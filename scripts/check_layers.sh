#!/usr/bin/env bash
# The layers of the program's sources, and the check that the includes keep them.
# Each folder is one layer; a file may include its own folder and the layers below
# it, never one above; within a layer, no two folders may include each other,
# except a sub-folder and the folder it is part of (toolkit/menu/ and toolkit/:
# the window holds its menu, the menu is made of controls), so platform/x11/ and
# platform/win32/ stay apart. Prints every include that breaks a rule as
# file:line and exits 1 if there is one.
#
# resources/ is data: the table of the embedded files, which includes nothing else
# of ours. Only the program (app/, which hands the font faces to the font engine),
# the builder (builder/, which finds a window's description by its class) and the
# value conversion (description/, which resolves a picture's file name) read it. tools/ holds programs that sit on top of everything: it is not checked,
# and nothing may include it.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Top to bottom. The README's layer line says the same.
layers=(app windows builder toolkit description gfx platform base)

present=()
for l in "${layers[@]}" resources; do [ -d "$l" ] && present+=("$l"); done
files=$(find "${present[@]}" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) | sort)
[ -n "$files" ] || { echo "check_layers: no sources found under $(pwd)" >&2; exit 1; }

# shellcheck disable=SC2086
awk -v order="${layers[*]}" '
BEGIN {
    n = split(order, names, " ")
    for (i = 1; i <= n; ++i) rank[names[i]] = i
    faults = 0
}
function dir_of(path,   d) { d = path; sub(/\/[^\/]*$/, "", d); return d }
function top_of(path,   t) { t = path; sub(/\/.*$/, "", t); return t }
match($0, /^[ \t]*#[ \t]*include[ \t]*"[^"]+"/) {
    inc = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", inc)
    sub(/".*$/, "", inc)
    if (inc !~ /\//) next  # a header beside the file
    from = top_of(FILENAME)
    to = top_of(inc)
    place = FILENAME ":" FNR
    if (to == "tools") {
        print place ": includes \"" inc "\": nothing includes the tools"
        ++faults
        next
    }
    if (from == "resources" && to != "resources") {
        print place ": includes \"" inc "\": resources/ is data and includes nothing else"
        ++faults
        next
    }
    if (to == "resources" && from != "resources" && from != "app" && from != "builder" && from != "description") {
        print place ": includes \"" inc "\": only app/, builder/ and description/ read resources/"
        ++faults
        next
    }
    if (!(to in rank) || !(from in rank)) next
    if (rank[to] < rank[from]) {
        print place ": includes \"" inc "\": " from "/ lies below " to "/ (order: " order ")"
        ++faults
    }
    a = dir_of(FILENAME)
    b = dir_of(inc)
    if (a != b) {
        edge = a SUBSEP b
        if (!(edge in first)) first[edge] = place ": includes \"" inc "\""
    }
}
END {
    for (edge in first) {
        split(edge, ab, SUBSEP)
        back = ab[2] SUBSEP ab[1]
        nested = index(ab[2] "/", ab[1] "/") == 1 || index(ab[1] "/", ab[2] "/") == 1
        if ((back in first) && ab[1] < ab[2] && !nested) {
            print first[edge] ", while " first[back] ": " ab[1] "/ and " ab[2] "/ include each other"
            ++faults
        }
    }
    if (faults) {
        print faults " include(s) against the layers" > "/dev/stderr"
        exit 1
    }
}' $files
