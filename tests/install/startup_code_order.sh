#!/usr/bin/env bash
# The start-up link lays out the listed functions (those the start runs) together at
# the front of the program's text: they take up a small part of it, where a link in
# the default order scatters them over nearly the whole of it.
#   startup_code_order.sh PROGRAM LIST
set -euo pipefail
program="$1"
list="$2"
text_size=$((16#$(readelf -SW "$program" | awk '$2 == ".text" {print $6}')))
span="$(nm -t d --defined-only "$program" | awk -v list="$list" '
  BEGIN { while ((getline name < list) > 0) wanted[name] = 1 }
  ($2 ~ /^[tT]$/) && ($3 in wanted) { a = $1 + 0; if (!n++ || a < lo) lo = a; if (a > hi) hi = a }
  END { if (n < 100) { print "none"; exit } print n, hi - lo }')"
if [ "$span" = none ]; then
  echo "FAIL: fewer than 100 of the listed functions are in the program" >&2
  exit 1
fi
read -r found bytes <<<"$span"
echo "$found listed functions over $bytes of the text's $text_size bytes"
if ((bytes * 2 > text_size)); then
  echo "FAIL: the listed functions are spread over more than half of the text" >&2
  exit 1
fi
echo "ok: the start's code lies together"
