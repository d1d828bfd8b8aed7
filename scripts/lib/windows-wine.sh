# Sourced: start_wine DIR makes a Wine prefix with a private home in DIR (once),
# exports the environment the Windows programs run in, and starts one persistent
# wineserver with its input and output closed, and gives the desktop the classic
# colour scheme; stop_wine stops the server.
start_wine() {
  local dir="$1"
  mkdir -p "$dir/home"
  export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share"
  export XDG_CACHE_HOME="$dir/home/.cache" XDG_RUNTIME_DIR="$dir/run"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  export WINEPREFIX="$dir/prefix" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
  if [ ! -f "$WINEPREFIX/.vesk-ready" ]; then
    rm -rf "$WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1
    # With no window manager Wine waits two seconds for one on every close:
    # the windows are left unmanaged.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.vesk-ready"
  fi
  wineserver -p </dev/null >/dev/null 2>&1 || true  # one may run already
  wine cmd /c exit </dev/null >/dev/null 2>&1
  # The classic colour scheme as the desktop's (Wine's own is a lighter one): the
  # program draws the desktop's colours, and its pictures are compared with the
  # golden ones. tests/wine/colours.sh changes it and puts it back.
  wine_classic_colors
}
wine_classic_colors() {
  wine reg import "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/wine-classic-colors.reg" </dev/null >/dev/null 2>&1
}
stop_wine() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1 || true
}
