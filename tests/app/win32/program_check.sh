#!/usr/bin/env bash
# Checks the built Windows programs as a player gets them: tarvik.exe a GUI program and
# tarvik-cli.exe a console program, each importing only Windows' own DLLs, with the icon, the
# manifest (supported systems, UTF-8 as the code page, long paths; the window's DPI awareness
# and common controls) and a version block of the project's version with its copyright.
#
# Usage: program_check.sh PROGRAM.exe...
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/^project(Tarvik VERSION \([0-9.]*\).*/\1/p' "$here/../../../CMakeLists.txt")
# The DLLs every Windows since 7 has; nothing that would have to ship beside the program.
windows_own="advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll shell32.dll user32.dll"
failed=0
fail() {
  echo "FAIL: $program: $*" >&2
  failed=1
}

# The value of NAME in the version block, as the system reads it from the resource; its texts
# are UTF-16 and each value follows its name.
version_value() {
  wrestool -x --raw --type=16 "$exe" | strings -el -n 3 | grep -A1 -x "$1" | sed -n 2p
}

for exe in "$@"; do
  program=$(basename "$exe")
  headers=$(x86_64-w64-mingw32-objdump -p "$exe")
  case $program in
    tarvik.exe) subsystem="Windows GUI" ;;
    *) subsystem="Windows CUI" ;;
  esac
  grep -q "Subsystem.*($subsystem)" <<<"$headers" || fail "not a $subsystem program"
  while read -r dll; do
    [[ " $windows_own " == *" ${dll,,} "* ]] || fail "imports $dll, which is not Windows' own"
  done < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")

  resources=$(wrestool -l "$exe")
  grep -q 'type=group_icon' <<<"$resources" || fail "no icon"
  manifest=$(wrestool -x --raw --type=24 "$exe")
  wanted=(supportedOS '<longPathAware[^>]*>true<' '<activeCodePage[^>]*>UTF-8<')
  if [[ $program == tarvik.exe ]]; then
    wanted+=(PerMonitorV2 Microsoft.Windows.Common-Controls)
  fi
  for entry in "${wanted[@]}"; do
    grep -q "$entry" <<<"$manifest" || fail "the manifest lacks $entry"
  done

  [[ $(version_value FileVersion) == "$version" ]] || fail "FileVersion is not $version"
  [[ $(version_value ProductVersion) == "$version" ]] || fail "ProductVersion is not $version"
  [[ $(version_value OriginalFilename) == "$program" ]] || fail "OriginalFilename is not $program"
  [[ $(version_value LegalCopyright) == *"The Tarvik developers"* ]] || fail "no LegalCopyright"
  if ((failed == 0)); then
    echo "$program: $subsystem, Windows' own DLLs only, icon, manifest, version $version," \
      "$(version_value LegalCopyright)"
  fi
done
exit "$failed"
