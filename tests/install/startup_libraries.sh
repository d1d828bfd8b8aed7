#!/usr/bin/env bash
# The start-up link's program, with its own FreeType built without PNG support,
# names neither FreeType, libpng nor libm among the shared libraries it needs.
#   startup_libraries.sh PROGRAM
set -euo pipefail
program="$1"
needed="$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
echo "needed: $(echo $needed)"
bad="$(grep -E '^lib(freetype|png[0-9]*|m)\.so' <<<"$needed" || true)"
if [ -n "$bad" ]; then
  echo "FAIL: the program needs $(echo $bad)" >&2
  exit 1
fi
echo "ok: no FreeType, libpng or libm loaded"
