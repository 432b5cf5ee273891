#!/usr/bin/env bash
# Tries the Windows release as a player would. Unpacked, the ZIP must give one folder of its
# own name with the programs, a plain-text guide with CR LF line ends, the licences (those of
# others as plain text naming only what the Windows programs hold) and the sample install, and no Tarvik.ini outside sample\ (unpacked into the simulator's Utility8
# folder, nothing may stand beside the simulator's own). Then, in a fresh wine prefix, the two
# programs are copied into the sample's Utility8 as the guide says: tarvik-cli.exe massages the
# sample, and tarvik.exe runs until the window "Form1" is shown and closes it. Needs an X
# display (DISPLAY) for the window.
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

top=$(basename "$zip" .zip)
entries=$(unzip -Z1 "$zip")
outside=$(grep -v "^$top/" <<<"$entries" || true)
[[ -z $outside ]] || fail "entries outside the folder $top/: $outside"
for file in tarvik.exe tarvik-cli.exe README.txt LICENSE.txt THIRD-PARTY.txt \
  sample/Utility8/Tarvik.ini sample/campaign/campgn01.mis; do
  grep -q -x "$top/$file" <<<"$entries" || fail "no $file in $top/"
done
setup_files=$(grep -i '/tarvik\.ini$' <<<"$entries" | grep -v "^$top/sample/" || true)
[[ -z $setup_files ]] || fail "a Tarvik.ini outside sample/: $setup_files"

unpacked=$WINEPREFIX/drive_c/Downloads
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
release=$unpacked/$top
# Every line of the guide ends in CR LF: no LF without its CR, and a last line that ends.
readme=$release/README.txt
[[ -s $readme ]] || fail "README.txt is empty"
if grep -q $'[^\r]$\|^$' "$readme" || [[ $(tail -c 2 "$readme" | od -An -tx1) != " 0d 0a" ]]; then
  fail "README.txt has lines without CR LF"
fi

# The licences of others as plain text for a Windows player: no Markdown, the ZIP's own names,
# and none of what only the Linux programs or the tests use.
third_party=$release/THIRD-PARTY.txt
if grep -q $'[^\r]$\|^$' "$third_party"; then
  fail "THIRD-PARTY.txt has lines without CR LF"
fi
# shellcheck disable=SC2016 # the backticks are Markdown's, not the shell's
markdown=$(grep -n -E '^#|^\||`[^`]+`|\]\(' "$third_party" || true)
[[ -z $markdown ]] || fail "THIRD-PARTY.txt holds Markdown: $markdown"
grep -q 'LICENSE\.txt' "$third_party" || fail "THIRD-PARTY.txt does not name LICENSE.txt"
foreign=$(grep -n -E '\bLICENSE\b([^.]|$)|\bQt\b|Debian|GoogleTest' "$third_party" || true)
[[ -z $foreign ]] || fail "THIRD-PARTY.txt names what the Windows release lacks: $foreign"

install=$release/sample/Utility8
cp "$release/tarvik.exe" "$release/tarvik-cli.exe" "$install/"
cd "$install"
wine tarvik-cli.exe massage ../campaign/campgn01.mis >"$unpacked/massage.out" 2>&1 ||
  fail "tarvik-cli.exe massage: $(cat "$unpacked/massage.out")"
[[ -s ../campaign/campgn01.mis.bak ]] || fail "tarvik-cli.exe kept no backup"
wine tarvik-cli.exe check ../campaign/campgn01.mis >/dev/null 2>&1 ||
  fail "the massaged sample does not pass the campaign check"

wine tarvik.exe &
program=$!
window=$(window_named '^Form1$' "$program")
if [[ -z $window ]]; then
  kill "$program" 2>/dev/null || true
  fail "tarvik.exe showed no window \"Form1\""
fi
# A close request, as the close box sends: the program ends by itself with status 0.
wine taskkill /IM tarvik.exe >/dev/null 2>&1
wait "$program" || fail "tarvik.exe ended with status $?"
echo "$(basename "$zip"): one folder $top/, README.txt in CR LF, no Tarvik.ini outside sample/;" \
  "tarvik-cli.exe massaged the sample, tarvik.exe showed Form1 and closed"
