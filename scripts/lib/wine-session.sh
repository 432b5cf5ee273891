#!/usr/bin/env bash
# Sourced by the scripts that run Windows programs: a virtual X display and a wine prefix of
# their own, both gone when the script ends, and a wait for a window on that display. Never a
# fixed display number: others run Xvfb on the same machine at the same time.

session_folders=()
session_display_pid=""

end_wine_session() {
  local prefix
  for prefix in "${session_folders[@]}"; do
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
  done
  if [[ -n $session_display_pid ]]; then
    kill "$session_display_pid" 2>/dev/null || true
  fi
}
trap end_wine_session EXIT
# Under set -e a failing command ends the script without a word; name it, so that a failure
# seen once in a long run can be told from the others.
trap 'echo "$0: line $LINENO: failed: $BASH_COMMAND" >&2' ERR

# Starts Xvfb on a display number it picks itself and exports DISPLAY.
start_virtual_display() {
  local number_file
  number_file=$(mktemp /tmp/tarvik-display.XXXXXX)
  session_folders+=("$number_file")
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
  session_display_pid=$!
  for _ in $(seq 1 100); do
    [[ -s $number_file ]] && break
    sleep 0.1
  done
  [[ -s $number_file ]] || { echo "Xvfb did not start" >&2; return 1; }
  DISPLAY=:$(cat "$number_file")
  export DISPLAY
}

# window_named REGEX PID: the X window shown whose name matches, once it has appeared; nothing
# when none does within 20 seconds or the process PID ends first. xdotool matches names
# ignoring case, and Qt keeps a hidden window named after the program ("tarvik"): only a window
# shown is one to picture.
window_named() {
  local window=""
  for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [[ -n $window ]] && break
    kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  echo "$window"
}

# Makes a fresh wine prefix, exports WINEPREFIX and keeps its server running, so wine
# programs started in parallel never race to create the prefix or reach a server that is
# just shutting down.
start_wine_prefix() {
  WINEPREFIX=$(mktemp -d /tmp/tarvik-wine.XXXXXX)
  session_folders+=("$WINEPREFIX")
  export WINEPREFIX WINEDEBUG=-all
  wineserver -p
  # On a busy machine a start of a prefix now and then fails, twice in a row at times; a new
  # server for the next attempt settles it.
  local attempt
  for attempt in 1 2 3 4; do
    wineboot --init >/dev/null 2>&1 && break
    ((attempt < 4)) ||
      { echo "wineboot could not make the prefix $WINEPREFIX" >&2; return 1; }
    wineserver -k 2>/dev/null || true
    sleep 1
    wineserver -p
  done
  # wine's Tahoma (its message font) and Marlett (the caption buttons) are found only in the
  # prefix's Fonts folder here. Its MS Sans Serif is left out: at 24 points its spacing is far
  # from Windows' own, and the nearest font looks closer.
  cp /usr/share/wine/fonts/{marlett,tahoma,tahomabd}.ttf \
    "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  # There is no window manager on the virtual display: wine then need not wait for one to
  # take a closed window away, which costs two seconds a window.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}
