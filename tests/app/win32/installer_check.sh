#!/usr/bin/env bash
# Tries the Windows installer as a player would, in a wine prefix of its own. An older release
# (with a file that this one no longer has) is installed first, and the player's settings
# written; the silent install of this release over it must then
#   - replace the older one in place: exactly this release's files in
#     %LOCALAPPDATA%\Programs\Tarvik, one uninstall entry of this version, the settings as they
#     were;
#   - add the Start-menu entry, offer Tarvik under "Open with" for .mis files (its own ProgID
#     and Applications\tarvik.exe) and leave the default program of .mis alone;
#   - appear in Apps & features with its version, publisher and icon (and in wine's list).
# Then the installed tarvik.exe is started on a copy of the sample campaign as "Open with"
# starts it (the registry's command with the file's path): Enter massages, writes and exits,
# and the .bak beside the copy shows that the window opened that file. The Start-menu entry
# starts the window too. The silent uninstall must leave nothing of the installer's: no file
# but the copy of itself it runs from in %TEMP%, no registry value, no Start-menu entry; the
# settings are kept. Needs an X display (DISPLAY) for the window.
#
# Usage: installer_check.sh WINDOWS_BUILD_DIR   (the mingw build, built)
set -euo pipefail

build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
version=$(sed -n 's/^project(Tarvik VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
# shellcheck source=scripts/lib/wine-session.sh
source "$root/scripts/lib/wine-session.sh"
# The shortcut and the associations stay inside the prefix: wine's menu builder would copy
# them into this machine's own menus and file types.
export WINEDLLOVERRIDES=winemenubuilder.exe=d
start_wine_prefix
work=$(mktemp -d /tmp/tarvik-installer.XXXXXX)
session_folders+=("$work")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# registry_value KEY NAME: the value's data, as reg query shows it (NAME empty: the default).
registry_value() {
  local name=(/v "$2")
  [[ -n $2 ]] || name=(/ve)
  wine reg query "$1" "${name[@]}" 2>/dev/null | tr -d '\r' |
    awk -F '    ' '$3 ~ /^REG_/ { print $4; found = 1 } END { exit !found }'
}
expect_value() {
  local value
  value=$(registry_value "$1" "$2") || fail "no value \"$2\" in $1"
  [[ $value == "$3" ]] || fail "$1 \"$2\" is \"$value\", not \"$3\""
}
# The user folder that wine names by the variable, as a Windows path.
user_folder() {
  wine cmd /c "echo %$1%" | tr -d '\r'
}
# Every file and link of the prefix's drive C, and the user's registry keys that name Tarvik
# or .mis with their values, and any other value that does: what an install may add and its
# uninstall must take away again.
snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . ! -type d | sort) >"$work/$1.files"
  wine reg export HKCU "$work/$1.reg" /y >/dev/null 2>&1
  iconv -f UTF-16 -t UTF-8 "$work/$1.reg" | tr -d '\r' |
    awk '/^\[/ { named = tolower($0) ~ /tarvik|\.mis/ } named || tolower($0) ~ /tarvik|\.mis/' \
      >"$work/$1.keys"
}

setup=$build/tarvik-$version-win64-setup.exe
rm -f "$setup"
cmake --build "$build" --target tarvik-installer >/dev/null
[[ -s $setup ]] || fail "the build made no $(basename "$setup")"
release=$build/installer-files
older=$work/tarvik-0.9-win64-setup.exe
cmake --install "$build" --prefix "$work/older" --strip >/dev/null
echo "a file of the older release" >"$work/older/sample/older-notes.txt"
cmake -DFILES="$work/older" -DVERSION=0.9 -DOUTPUT="$older" \
  -P "$root/cmake/make_windows_installer.cmake" >/dev/null

programs_win="$(user_folder LOCALAPPDATA)\\Programs\\Tarvik"
programs=$(winepath -u "$programs_win")
appdata_win=$(user_folder APPDATA)
shortcut_win="$appdata_win\\Microsoft\\Windows\\Start Menu\\Programs\\Tarvik.lnk"
shortcut=$(winepath -u "$shortcut_win")
classes='HKCU\Software\Classes'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvik'
# Another program opens .mis files by default; Tarvik only joins "Open with".
wine reg add "$classes\\.mis" /ve /d Simulator.Campaign /f >/dev/null 2>&1
snapshot before

wine "$older" /S || fail "the older installer ended with status $?"
expect_value "$uninstall_key" DisplayVersion 0.9
[[ -f $programs/sample/older-notes.txt ]] || fail "the older installer left out its own file"
settings=$(winepath -u "$appdata_win\\Tarvik\\settings.ini")
mkdir -p "$(dirname "$settings")"
printf 'StartFolder=C:\\Games\\Sim\\Utility8\r\n' >"$settings"
cp "$settings" "$work/settings.ini"

wine "$setup" /S || fail "the installer ended with status $?"
installed=$(cd "$programs" && find . ! -type d | sort)
expected=$( (cd "$release" && find . ! -type d && echo ./Uninstall.exe) | sort)
[[ $installed == "$expected" ]] ||
  fail "the installed files differ from the release's: $(diff <(echo "$expected") <(echo "$installed"))"
for file in tarvik.exe tarvik-cli.exe README.txt sample/campaign/campgn01.mis; do
  cmp -s "$release/$file" "$programs/$file" || fail "$file is not the release's"
done
cmp -s "$work/settings.ini" "$settings" || fail "the upgrade changed the settings"
[[ -s $shortcut ]] || fail "no Start-menu entry $shortcut_win"

command="\"$programs_win\\tarvik.exe\" \"%1\""
expect_value "$classes\\Applications\\tarvik.exe\\shell\\open\\command" "" "$command"
expect_value "$classes\\Applications\\tarvik.exe\\SupportedTypes" .mis ""
expect_value "$classes\\.mis\\OpenWithProgids" Tarvik.MissionFile ""
expect_value "$classes\\Tarvik.MissionFile\\shell\\open\\command" "" "$command"
expect_value "$classes\\.mis" "" Simulator.Campaign
expect_value "$uninstall_key" DisplayName Tarvik
expect_value "$uninstall_key" DisplayVersion "$version"
expect_value "$uninstall_key" Publisher "The Tarvik developers"
expect_value "$uninstall_key" DisplayIcon "$programs_win\\tarvik.exe,0"
expect_value "$uninstall_key" UninstallString "\"$programs_win\\Uninstall.exe\""
# wine's own list of installed programs (its Add/Remove Programs) reads the entry as Windows
# does.
wine uninstaller --list | tr -d '\r' | grep -x 'Tarvik|||Tarvik' >/dev/null ||
  fail "Tarvik is not in the list of installed programs"

# "Open with" on a copy of the sample campaign, in the folder Explorer starts it in.
sim=$WINEPREFIX/drive_c/Games/Sim
mkdir -p "$(dirname "$sim")"
cp -R "$programs/sample" "$sim"
open_with=$(registry_value "$classes\\Tarvik.MissionFile\\shell\\open\\command" "")
open_with=${open_with//%1/'C:\Games\Sim\campaign\campgn01.mis'}
[[ $open_with =~ ^\"([^\"]+)\"\ \"([^\"]+)\"$ ]] || fail "\"Open with\" runs $open_with"
(cd "$sim/campaign" && exec wine "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}") &
program=$!
window=$(window_named '^Form1$' "$program")
[[ -n $window ]] || fail "\"Open with\" showed no window \"Form1\""
# Enter presses the focused button, and the focus moves on after each step: Massage File,
# Write, then Exit. A press that comes before the window takes keys is made again.
press_return() {
  xdotool windowfocus --sync "$window" key Return 2>/dev/null || true
}
for _ in $(seq 1 10); do
  [[ -e $sim/campaign/campgn01.mis.bak ]] && break
  press_return
  sleep 1
done
[[ -s $sim/campaign/campgn01.mis.bak ]] || {
  wine taskkill /F /IM tarvik.exe >/dev/null 2>&1 || true
  fail "\"Open with\" did not open, massage and write the campaign given"
}
press_return
for _ in $(seq 1 50); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$program" 2>/dev/null; then
  wine taskkill /F /IM tarvik.exe >/dev/null 2>&1 || true
  fail "tarvik.exe started by \"Open with\" did not exit on Enter after Write"
fi
wait "$program" || fail "tarvik.exe started by \"Open with\" ended with status $?"
cmp -s "$sim/campaign/campgn01.mis" "$release/sample/campaign/campgn01.mis" &&
  fail "\"Open with\" wrote the campaign unchanged"
(cd "$sim/Utility8" && wine "$programs_win\\tarvik-cli.exe" check ../campaign/campgn01.mis) \
  >/dev/null 2>&1 || fail "the campaign written by the installed tarvik.exe fails the check"

# start opens the shortcut and returns: the window is waited for as long as this script runs.
wine start "$shortcut_win"
window=$(window_named '^Form1$' $$)
[[ -n $window ]] || fail "the Start-menu entry showed no window \"Form1\""
wine taskkill /IM tarvik.exe >/dev/null 2>&1
for _ in $(seq 1 100); do
  xdotool search --name '^Form1$' >/dev/null 2>&1 || break
  sleep 0.2
done

# The uninstaller runs from a copy of itself in %TEMP% and returns at once: the copy is done
# when the folder has gone.
wine "$programs_win\\Uninstall.exe" /S || fail "the uninstaller ended with status $?"
for _ in $(seq 1 100); do
  [[ -e $programs ]] || break
  sleep 0.2
done
[[ ! -e $programs ]] || fail "the uninstall left $(cd "$programs" && find . | tr '\n' ' ')"
cmp -s "$work/settings.ini" "$settings" || fail "the uninstall did not keep the settings"
snapshot after
left=$(comm -13 "$work/before.files" "$work/after.files" | grep -v -e '^\./Games/' \
  -e '/AppData/Roaming/Tarvik/settings\.ini$' -e '/AppData/Roaming/Tarvik/written-missions\.txt$' \
  -e '/Temp/~nsu[^/]*\.tmp/' || true)
[[ -z $left ]] || fail "the uninstall left files: $left"
cmp -s "$work/before.keys" "$work/after.keys" ||
  fail "the uninstall left registry values: $(diff "$work/before.keys" "$work/after.keys")"
echo "$(basename "$setup"): installed over 0.9 in place with the settings kept, the Start-menu" \
  "entry, \"Open with\" and the uninstall entry; \"Open with\" massaged a copy of the sample," \
  "the Start-menu entry showed Form1; the uninstall left nothing but the settings"
