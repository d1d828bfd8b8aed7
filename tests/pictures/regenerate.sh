#!/usr/bin/env bash
# The committed pictures are exactly what their generator draws now: it runs into a
# temporary folder, and every file it writes must equal the committed one byte for
# byte, and every committed picture must be among them.
#   regenerate.sh VESK_DRAW_PICTURES RESOURCES_DIR
set -euo pipefail
draw="$1"
committed="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$draw" "$out" >/dev/null
status=0
for f in "$out"/*; do
  name="${f##*/}"
  if [ ! -e "$committed/$name" ]; then
    echo "regenerate: $name is drawn but not committed" >&2; status=1
  elif ! cmp -s "$f" "$committed/$name"; then
    echo "regenerate: $name differs from the committed file ($(cmp "$f" "$committed/$name" | head -n 1))" >&2; status=1
  fi
done
for f in "$committed"/*.bmp "$committed"/*.ico; do
  [ -e "$out/${f##*/}" ] || { echo "regenerate: ${f##*/} is committed but not drawn" >&2; status=1; }
done
[ "$status" = 0 ] && echo "regenerate: $(ls "$out" | wc -l) pictures equal the committed ones"
exit "$status"
