#!/usr/bin/env bash
# Checks the built tarvik.exe as a player gets it: a GUI program that imports only Windows'
# own DLLs, with the manifest and a version block of the project's version.
#
# Usage: program_check.sh TARVIK_EXE
set -euo pipefail

exe=$1
here=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/^project(Tarvik VERSION \([0-9.]*\).*/\1/p' "$here/../../../CMakeLists.txt")
# The DLLs every Windows since 7 has; nothing that would have to ship beside the program.
windows_own="advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll shell32.dll user32.dll"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a GUI program"
while read -r dll; do
  [[ " $windows_own " == *" ${dll,,} "* ]] || fail "imports $dll, which is not Windows' own"
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")

grep -q 'PerMonitorV2' <(strings "$exe") || fail "no manifest with per-monitor DPI awareness"
grep -q 'Microsoft.Windows.Common-Controls' <(strings "$exe") || fail "no common controls 6"
# The version block's texts are UTF-16: each value follows its name.
versions=$(strings -el -n 3 "$exe" | grep -A1 -x -E 'FileVersion|ProductVersion' | grep -c -x "$version" || true)
((versions == 2)) || fail "the version block does not hold version $version"

if ((failed == 0)); then
  echo "tarvik.exe: GUI subsystem, Windows' own DLLs only, manifest, version $version"
fi
exit "$failed"
