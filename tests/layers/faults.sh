#!/usr/bin/env bash
# The layer check on a small tree with one fault of each kind, and on the same
# tree with the faults taken out: it must name every faulty include by file and
# line, and pass the clean tree.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{app,toolkit/menu,base,platform/x11,platform/win32,resources}
printf '#include <string>\n#include "base/b.h"\n' >"$tree/toolkit/a.h"
printf '#include "toolkit/a.h"\n' >"$tree/toolkit/menu/m.h"
printf '#include "toolkit/menu/m.h"\n' >"$tree/toolkit/c.cpp"
printf '#include "resources/r.h"\n' >"$tree/resources/r.cpp"
printf '#include "platform/x11/x.h"\n' >"$tree/platform/p.h"
printf '#include "platform/p.h"\n' >"$tree/platform/x11/x.h"
printf '#include "platform/p.h"\n' >"$tree/platform/win32/w.h"
printf '#include "toolkit/a.h"\n#include "resources/r.h"\n' >"$tree/app/main.cpp"
bash "$check" "$tree" >/dev/null || { echo "FAIL: a clean tree is refused"; bash "$check" "$tree"; exit 1; }

printf '#include <cstddef>\n\n#include "toolkit/a.h"\n' >"$tree/base/b.h"
printf '#include "platform/win32/w.h"\n' >>"$tree/platform/x11/x.h"
printf '#include "platform/x11/x.h"\n' >>"$tree/platform/win32/w.h"
printf '#include "tools/gallery.h"\n' >>"$tree/app/main.cpp"
printf '#include "resources/r.h"\n' >>"$tree/toolkit/c.cpp"
printf '#include "base/b.h"\n' >>"$tree/resources/r.cpp"
if out="$(bash "$check" "$tree" 2>&1)"; then
    echo "FAIL: the faulty tree passes"
    exit 1
fi
for expected in 'base/b.h:3: includes "toolkit/a.h"' 'platform/win32/w.h:2' 'platform/x11/x.h:2' 'app/main.cpp:3: includes "tools/gallery.h"' 'toolkit/c.cpp:2: includes "resources/r.h"' 'resources/r.cpp:2: includes "base/b.h"'; do
    grep -qF "$expected" <<<"$out" || { echo "FAIL: not named: $expected"; echo "$out"; exit 1; }
done
echo "the check names every fault and passes the clean tree"
