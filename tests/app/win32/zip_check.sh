#!/usr/bin/env bash
# Tries the Windows release as a player would: unpacks the ZIP into a fresh wine prefix, runs
# its tarvik-cli.exe on its sample install, then starts its tarvik.exe there until the window
# "Form1" is shown and closes it. Needs an X display (DISPLAY) for the window.
#
# Usage: zip_check.sh TARVIK_ZIP
set -euo pipefail

zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/lib/wine-session.sh
source "$here/../../../scripts/lib/wine-session.sh"
start_wine_prefix

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

install=$WINEPREFIX/drive_c/Tarvik
mkdir -p "$install"
unzip -q "$zip" -d "$install"
cd "$install/examples/sim/Utility8"

wine "$install/tarvik-cli.exe" massage ../campaign/campgn01.mis >"$install/massage.out" 2>&1 ||
  fail "tarvik-cli.exe massage: $(cat "$install/massage.out")"
[[ -s ../campaign/campgn01.mis.bak ]] || fail "tarvik-cli.exe kept no backup"
wine "$install/tarvik-cli.exe" check ../campaign/campgn01.mis >/dev/null 2>&1 ||
  fail "the massaged sample does not pass the campaign check"

wine "$install/tarvik.exe" &
program=$!
window=""
for _ in $(seq 1 200); do
  window=$(xdotool search --name '^Form1$' 2>/dev/null | head -n 1 || true)
  [[ -n $window ]] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
if [[ -z $window ]]; then
  kill "$program" 2>/dev/null || true
  fail "tarvik.exe showed no window \"Form1\""
fi
# A close request, as the close box sends: the program ends by itself with status 0.
wine taskkill /IM tarvik.exe >/dev/null 2>&1
wait "$program" || fail "tarvik.exe ended with status $?"
echo "$(basename "$zip"): tarvik-cli.exe massaged its sample, tarvik.exe showed Form1 and closed"
