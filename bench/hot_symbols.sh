#!/usr/bin/env bash
# Writes cmake/hot_symbols.txt, the order in which the start-up link lays out the
# program's code: every function of the program that its start and its first idle
# moments run (up to the input method's open, and the open itself), those before the
# open first, as callgrind sees them on a private Xvfb with no window manager. Run by
# hand after changes to what the start does, then rebuild; a function missing from the
# list only lands after the listed ones.
#   bench/hot_symbols.sh [BUILD_DIR] [SECONDS]   (defaults: build 25)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
seconds="${2:-25}"
program="$(realpath "$build/vesk")"
command -v valgrind >/dev/null || { echo "hot_symbols: valgrind is missing" >&2; exit 1; }
[ -x "$program" ] || { echo "hot_symbols: $program is missing; build first" >&2; exit 1; }

out="$(mktemp -d)"
source scripts/lib/xvfb.sh
start_xvfb
trap 'kill "$VESK_XVFB_PID" 2>/dev/null; wait "$VESK_XVFB_PID" 2>/dev/null; rm -rf "$out"' EXIT

# The profile is cut in two at the input method's open: the part before it comes first.
valgrind --tool=callgrind --demangle=no --dump-before=XOpenIM --callgrind-out-file="$out/profile" \
  "$program" 2>"$out/log" &
pid=$!
sleep "$seconds"
kill -TERM "$pid"
wait "$pid" || true
parts=("$out"/profile.*)
[ -e "${parts[0]}" ] || { echo "hot_symbols: the program did not reach the input method's open" >&2; exit 1; }

# Callgrind names an object or a function once with its number (also where it is
# called), then by the number alone; "'2" marks a recursion's depth.
python3 - "$program" "${parts[@]}" "$out/profile" >cmake/hot_symbols.txt <<'PY'
import re, sys
program, profiles = sys.argv[1], sys.argv[2:]
# Each part's names are sorted, so that a list written anew differs only where the
# start does.
seen, order = set(), []
for path in profiles:
    part = []
    objects, functions, current = {}, {}, None
    for line in open(path, errors="replace"):
        m = re.match(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
        if not m:
            continue
        kind, number, name = m.groups()
        table = objects if kind.endswith("ob") else functions
        if name is not None:
            table[number] = name
        if kind == "ob":
            current = objects[number]
        elif kind == "fn" and current == program:
            name = functions[number].split("'")[0]
            if re.fullmatch(r"[A-Za-z_.$][\w.$]*", name) and name not in seen:
                seen.add(name)
                part.append(name)
    order += sorted(part)
print("\n".join(order))
PY
echo "hot_symbols: $(wc -l <cmake/hot_symbols.txt) functions written to cmake/hot_symbols.txt"
