#!/usr/bin/env bash
# Checks the releases as a packager and a player would, from the built trees:
#   Linux: makes the two Debian packages and the .tar.gz; lintian fails on any error or
#     warning and shows its informational tags; the desktop entry and the AppStream metainfo
#     pass their validators; both packages are unpacked into a throw-away root (never
#     installed on this machine) and the tarvik-cli from there massages a copy of their sample;
#     cmake --install into a DESTDIR and the .tar.gz hold exactly the packages' files; what
#     Debian's policy asks beyond lintian (compressed documents, no .comment, the completion's
#     Recommends), the paths that the README and the man pages name, and the campaign mission
#     file's MIME type and desktop entry as a file manager finds them in the unpacked packages.
#   Windows: both programs' resources, tarvik-cli.exe's output of a non-ASCII path, and the
#     ZIP as a player unpacks it (under wine, on a virtual display of its own).
#   The Windows installer: installed over an older one, started as "Open with" and from the
#     Start menu, and uninstalled, under wine.
#
# Usage: check.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR   (the default and mingw builds, built)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
linux_build=$(cd "$1" && pwd)
windows_build=$(cd "$2" && pwd)
version=$(sed -n 's/^project(Tarvik VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
work=$(mktemp -d /tmp/tarvik-packaging.XXXXXX)
# Settings of its own: a massage notes the file it wrote there, never in the tester's.
export XDG_CONFIG_HOME=$work/config
# shellcheck source=scripts/lib/wine-session.sh
source "$root/scripts/lib/wine-session.sh"
session_folders+=("$work")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "== the Debian packages"
rm -f "$linux_build"/*.deb "$linux_build"/tarvik-*-Linux.tar.gz
(cd "$linux_build" && cpack >/dev/null)
cli_deb=$linux_build/tarvik-cli_${version}_amd64.deb
window_deb=$linux_build/tarvik_${version}_amd64.deb
tarball=$linux_build/tarvik-$version-Linux.tar.gz
for file in "$cli_deb" "$window_deb" "$tarball"; do
  [[ -f $file ]] || fail "cpack made no $(basename "$file")"
done
dpkg-deb -f "$window_deb" Depends | grep -q "tarvik-cli (= $version)" ||
  fail "tarvik does not depend on tarvik-cli $version"
if dpkg-deb -f "$cli_deb" Depends | grep -q -i qt; then
  fail "tarvik-cli depends on Qt"
fi

# Informational tags are shown, not failed. (lintian notes that it runs as root, and goes on.)
status=0
tags=$(lintian --fail-on error,warning --display-info "$cli_deb" "$window_deb" 2>&1) || status=$?
grep -v '^running with root privileges' <<<"$tags" || true
((status == 0)) || fail "lintian found errors or warnings (above)"

unpacked=$work/root
dpkg -x "$cli_deb" "$unpacked"
dpkg -x "$window_deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/tarvik.desktop" ||
  fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net --pedantic "$unpacked"/usr/share/metainfo/*.metainfo.xml ||
  fail "appstreamcli refused the metainfo"
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  [[ $(identify -format %wx%h "$unpacked/usr/share/icons/hicolor/$size/apps/tarvik.png") == "$size" ]] ||
    fail "no $size icon"
done
[[ -s $unpacked/usr/share/icons/hicolor/scalable/apps/tarvik.svg ]] || fail "no scalable icon"
for page in tarvik tarvik-cli; do
  [[ -s $unpacked/usr/share/man/man1/$page.1.gz ]] || fail "no man page $page(1)"
done
commands=$("$unpacked/usr/bin/tarvik-cli" --help | sed -n '/^Subcommands:$/,/^$/s/^  \([a-z]\{1,\}\) .*/\1/p')
[[ -n $commands ]] || fail "tarvik-cli --help names no commands"
sections=('EXIT STATUS' FILES EXAMPLES)
for command in $commands; do
  sections+=("The $command command")
done
for section in "${sections[@]}"; do
  zcat "$unpacked/usr/share/man/man1/tarvik-cli.1.gz" | grep -q "$section" ||
    fail "tarvik-cli(1) has no \"$section\""
done

# The sample belongs to root in the package: a player copies it first, as the README says.
sample=$work/sample
cp -R "$unpacked/usr/share/tarvik/sample" "$sample"
(cd "$sample/Utility8" && "$unpacked/usr/bin/tarvik-cli" massage ../campaign/campgn01.mis) \
  >"$work/massage.out" 2>&1 || fail "the unpacked tarvik-cli: $(cat "$work/massage.out")"
[[ -s $sample/campaign/campgn01.mis.bak ]] || fail "the unpacked tarvik-cli kept no backup"
(cd "$sample/Utility8" && "$unpacked/usr/bin/tarvik-cli" check ../campaign/campgn01.mis) \
  >/dev/null || fail "the sample massaged by the unpacked tarvik-cli fails the campaign check"

# One layout everywhere: the packages', cmake --install's and the .tar.gz's files.
files_of_packages=$( (dpkg-deb -c "$cli_deb" && dpkg-deb -c "$window_deb") |
  awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)
DESTDIR=$work/destdir cmake --install "$linux_build" --prefix /usr >/dev/null
installed=$(cd "$work/destdir" && find . -type f | sed 's|^\./||' | sort)
[[ $installed == "$files_of_packages" ]] ||
  fail "cmake --install differs from the packages: $(diff <(echo "$installed") <(echo "$files_of_packages"))"
in_tarball=$(tar tzf "$tarball" | grep -v '/$' | sed "s|^tarvik-$version-Linux/|usr/|" | sort)
[[ $in_tarball == "$files_of_packages" ]] ||
  fail "the .tar.gz differs from the packages: $(diff <(echo "$in_tarball") <(echo "$files_of_packages"))"
for file in LICENSE THIRD-PARTY.md.gz copyright; do
  grep -q -x "usr/share/doc/tarvik-cli/$file" <<<"$files_of_packages" || fail "no $file"
done
echo "tarvik-cli and tarvik $version: lintian clean, validators pass, one layout, the unpacked" \
  "tarvik-cli massaged its sample"

echo "== the Linux packages as Debian's policy and a file manager have them"
dpkg-deb -f "$cli_deb" Recommends | grep -q -w bash-completion ||
  fail "tarvik-cli does not recommend bash-completion, which loads its completion"
for program in tarvik tarvik-cli; do
  if readelf --section-headers --wide "$unpacked/usr/bin/$program" | grep -q ' \.comment '; then
    fail "$program keeps its .comment section"
  fi
done
uncompressed=$(find "$unpacked/usr/share/doc" -type f ! -name '*.gz' -size +4k)
[[ -z $uncompressed ]] || fail "documents over 4 KB left uncompressed: $uncompressed"
for document in README.md THIRD-PARTY.md; do
  zcat "$unpacked/usr/share/doc/tarvik-cli/$document.gz" | cmp -s - "$root/$document" ||
    fail "usr/share/doc/tarvik-cli/$document.gz is not $document"
done
# Every installed path that the README and the man pages name is in the packages.
for page in doc/tarvik-cli/README.md.gz man/man1/tarvik.1.gz man/man1/tarvik-cli.1.gz; do
  [[ -s $unpacked/usr/share/$page ]] || fail "no $page"
  for named in $(zcat -f "$unpacked/usr/share/$page" | grep -o '/usr/share/[[:alnum:]_./\-]*' |
    sed 's/\\//g; s/\.$//' | sort -u); do
    [[ -e $unpacked$named ]] || fail "$page names $named, which the packages do not have"
  done
done

# As a file manager finds it: on GNOME xdg-mime asks GLib, which the file managers of GNOME,
# Xfce, Cinnamon and MATE use, for the shared MIME database and the desktop entries' cache,
# the unpacked packages' before the system's, and no player's own.
as_player() {
  env XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS="$unpacked/usr/share:/usr/share" \
    XDG_DATA_HOME="$work/player/data" XDG_CONFIG_HOME="$work/player/config" "$@"
}
[[ -s $unpacked/usr/share/mime/packages/tarvik.xml ]] ||
  fail "no MIME type for campaign mission files"
as_player update-mime-database "$unpacked/usr/share/mime"
update-desktop-database "$unpacked/usr/share/applications"
mission_type=application/x-tarvik-campaign-mission
mkdir -p "$work/player/files"
# A campaign mission file is known by its name, in any case; by its bytes alone it is not.
for case in "campgn01.mis $mission_type" "CAMPGN07.MIS $mission_type" \
  "mission.bin application/octet-stream"; do
  read -r name expected <<<"$case"
  cp "$unpacked/usr/share/tarvik/sample/campaign/campgn01.mis" "$work/player/files/$name"
  type=$(as_player xdg-mime query filetype "$work/player/files/$name")
  [[ $type == "$expected" ]] || fail "a copy of the sample campaign named $name is $type, not $expected"
done
[[ $(as_player xdg-mime query default $mission_type) == tarvik.desktop ]] ||
  fail "no desktop entry opens $mission_type (its MimeType=)"
echo "tarvik-cli recommends bash-completion, no .comment, documents compressed, the paths the" \
  "README and the man pages name exist, campgn??.mis files are $mission_type and open in" \
  "tarvik.desktop"

echo "== the Windows programs and the ZIP"
bash "$root/tests/app/win32/program_check.sh" "$windows_build/app/win32/tarvik.exe" \
  "$windows_build/cli/tarvik-cli.exe"
bash "$root/tests/cli/windows_console_check.sh" "$windows_build/cli/tarvik-cli.exe"
rm -f "$windows_build"/tarvik-*-win64.zip
(cd "$windows_build" && cpack -G ZIP >/dev/null)
start_virtual_display
bash "$root/tests/app/win32/zip_check.sh" "$windows_build/tarvik-$version-win64.zip"

echo "== the Windows installer"
bash "$root/tests/app/win32/installer_check.sh" "$windows_build"
