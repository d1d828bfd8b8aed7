#!/usr/bin/env bash
# The 64-bit installer under Wine, silently (/S) as an administrator's script runs
# it: the program in Program Files, the shortcut in every user's Start menu, the
# entry in the list of installed programs with its values; the shortcut starts
# the program, which ends with 0 after Alt+F4; the entry's silent uninstall
# string removes every file, the shortcut and the key again. Prints the
# installer's size and the time of the silent install.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk.exe}"
[ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ] || fatal "needs DISPLAY and WINEPREFIX (scripts/windows.sh)"
VERSION="$(sed -n 's/^project(vesk VERSION \([0-9.]*\) .*/\1/p' "$E2E_DIR/../../CMakeLists.txt")"
[ -n "$VERSION" ] || fatal "no project version in CMakeLists.txt"
SETUP="$(dirname "$VESK")/vesk-$VERSION-x64-setup.exe"
[ -f "$SETUP" ] || fatal "no installer at $SETUP (cmake --build BUILD --target vesk-installer)"

DRIVE="$WINEPREFIX/drive_c"
DIR="$DRIVE/Program Files/Vesk"
LINK="$DRIVE/ProgramData/Microsoft/Windows/Start Menu/Programs/Vesk.lnk"
KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vesk'
value() {  # value NAME: the entry's value as reg prints it (REG_SZ text, REG_DWORD 0x...)
  wine reg query "$KEY" /v "$1" 2>/dev/null </dev/null | tr -d '\r' |
    awk -v n="$1" '$1 == n { $1 = ""; $2 = ""; sub(/^  /, ""); print; exit }'
}
key_exists() { wine reg query "$KEY" >/dev/null 2>&1 </dev/null; }
uninstall_quietly() {  # the entry's quiet uninstall string: "PROGRAM" ARGUMENTS, run as given
  local command exe args
  command="$(value QuietUninstallString)"
  [[ "$command" =~ ^\"([^\"]+)\"\ (.*)$ ]] || return 1
  exe="${BASH_REMATCH[1]}" args="${BASH_REMATCH[2]}"
  # shellcheck disable=SC2086
  wine "$exe" $args </dev/null >/dev/null 2>&1
}
nothing_left() { [ ! -e "$DIR" ] && [ ! -e "$LINK" ] && ! key_exists; }
# A run that failed half-way leaves its install: take it away first.
if key_exists; then uninstall_quietly || true; poll 20 nothing_left || true; fi
nothing_left || fatal "an earlier install is still there"

echo "== silent install"
size=$(stat -c %s "$SETUP")
start=$(date +%s%N)
wine "$SETUP" /S </dev/null >"$E2E_TMP/setup.log" 2>&1 || fail "the installer ended with $?"
elapsed=$((($(date +%s%N) - start) / 1000000))
echo "installer: $(basename "$SETUP"), $size bytes; silent install ${elapsed} ms"
check "the program is in Program Files" cmp -s "$DIR/vesk.exe" "$(dirname "$VESK")/packaging/installer/vesk.exe"
check "the installed program is a 64-bit Windows program" bash -c "file '$DIR/vesk.exe' | grep -q 'PE32+ executable.*x86-64'"
check "the uninstaller is beside it" [ -f "$DIR/uninstall.exe" ]
check "the licence texts are beside it" [ -f "$DIR/copyright.txt" ]
check "the Start menu of every user has the shortcut" [ -f "$LINK" ]
files="$(cd "$DIR" && ls | tr '\n' ' ')"
check "nothing else is installed ($files)" [ "$files" = "copyright.txt uninstall.exe vesk.exe " ]

echo "== the entry in the list of installed programs"
WIN_DIR='C:\Program Files\Vesk'
while IFS='|' read -r name expected; do
  got="$(value "$name")"
  check "$name is \"$expected\" (\"$got\")" [ "$got" = "$expected" ]
done <<EOT
DisplayName|Vesk
DisplayVersion|$VERSION
Publisher|Qor
DisplayIcon|$WIN_DIR\\vesk.exe,0
InstallLocation|$WIN_DIR
UninstallString|"$WIN_DIR\\uninstall.exe"
QuietUninstallString|"$WIN_DIR\\uninstall.exe" /S
EOT
kb="$(value EstimatedSize)"
actual_kb=$(( $(du -s -B1 --apparent-size "$DIR" | awk '{print $1}') / 1024 ))
check "EstimatedSize is the installed size in KB ($((kb)) against $actual_kb)" \
  [ $((kb)) -ge $((actual_kb - 8)) ] && [ $((kb)) -le $((actual_kb + 8)) ]
listed="$(wine uninstaller --list </dev/null 2>/dev/null | tr -d '\r')"
check "Wine's list of programs shows it" grep -q '|||Vesk$' <<<"$listed"

echo "== the shortcut starts the program"
main_window() { xdotool search --onlyvisible --name '^Vesk V 1\.0$' 2>/dev/null | head -n 1; }
main_known() { MAIN="$(main_window)"; [ -n "$MAIN" ]; }
wine start /wait 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Vesk.lnk' \
  >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
PROG_PID=$!
E2E_PIDS+=("$PROG_PID")
if poll 15 main_known; then
  pass "the shortcut opened the main window"
  timeout 5 xdotool windowfocus "$MAIN" || true
  xdotool key alt+F4
  wait_exit 15
  check "Alt+F4 ends it with code 0 (code $CODE)" [ "$CODE" -eq 0 ]
else
  fail "the shortcut opened no main window"
fi

echo "== silent uninstall"
check "the quiet uninstall string runs" uninstall_quietly
# The uninstaller runs from a copy of itself in the temporary folder, so that it
# can delete its own file: the command returns before that copy has finished.
check "no file, shortcut or key is left" poll 20 nothing_left
[ -e "$DIR" ] && echo "left: $(ls -A "$DIR" | tr '\n' ' ')"
check "Wine's list of programs no longer shows it" \
  bash -c '! wine uninstaller --list </dev/null 2>/dev/null | tr -d "\r" | grep -q "|||Vesk$"'
finish
