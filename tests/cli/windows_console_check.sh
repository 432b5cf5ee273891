#!/usr/bin/env bash
# Checks that tarvik-cli.exe prints a path with non-ASCII letters as the player typed it,
# under wine in a fresh prefix: as UTF-8 bytes into a pipe (standard output and standard
# error), and as the same letters in a console window, where the console's own code page
# would turn UTF-8 bytes into other characters ("Jeu ├ëlan").
#
# Usage: windows_console_check.sh TARVIK_CLI_EXE
set -euo pipefail

exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/lib/wine-session.sh
source "$here/../../scripts/lib/wine-session.sh"
start_wine_prefix

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

folder='Jeu Élan'
cp -R "$here/../../examples/sim" "$WINEPREFIX/drive_c/$folder"
cd "$WINEPREFIX/drive_c/$folder/Utility8"
mission="C:\\$folder\\campaign\\campgn01.mis"
missing="C:\\$folder\\campaign\\none.mis"

piped=$(wine "$exe" check "$mission" | cat)
[[ $piped == "No problems found in $mission"* ]] ||
  fail "standard output into a pipe is not UTF-8: $(od -c <<<"$piped" | head -n 3)"
piped=$( (wine "$exe" check "$missing" 2>&1 >/dev/null || true) | cat)
[[ $piped == "$missing: cannot be opened"* ]] ||
  fail "standard error into a pipe is not UTF-8: $(od -c <<<"$piped" | head -n 3)"

# script(1) gives the program a terminal, for which wine opens a console and shows what is
# written to it in the terminal's UTF-8; its cursor controls are taken out.
shown=$(script -qec "wine '$exe' check '$mission'" /dev/null </dev/null |
  sed 's/\x1b\[[0-9;?]*[A-Za-z]//g')
[[ $shown == *"$folder"* ]] ||
  fail "the console shows the path otherwise: $(od -c <<<"$shown" | head -n 5)"
echo "$(basename "$exe"): prints '$folder' as UTF-8 into pipes and as itself in a console"
