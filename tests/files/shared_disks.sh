#!/usr/bin/env bash
# tarvik-cli massage and restore on the disks shared with Windows that mount here, as a player
# uses them: FAT32 through fusefat, which keeps no owners and no modes and stamps a renamed file
# anew; exFAT mounted by root, written by root and by another user (nobody), to whom it refuses
# every owner and mode; NTFS through ntfs-3g, with named streams shown as extended attributes
# (its default) and as files of their own (file:stream). A massage keeps the previous file as the
# .bak, and a restore puts it back and keeps the massaged one as the .bak. On NTFS the massaged
# file keeps the Hidden, System and Archive attributes set in Windows and its named stream, and a
# mission file or .bak made Read-only in Windows is refused in Windows' words and left as it was.
# Skips (77) without root; each disk that does not mount is skipped, and the whole test where
# none does.
# Usage: shared_disks.sh TARVIK_CLI
set -euo pipefail
sample=$(cd "$(dirname "$0")/../.." && pwd)/examples/sim
[[ $(id -u) -eq 0 ]] || { echo "skipped: the FUSE disks mount as root"; exit 77; }

# shellcheck source=tests/files/fuse_disks.sh
source "$(dirname "$0")/fuse_disks.sh"
work=$(mktemp -d)
cleanup() {
  unmount_disks
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
# Where another user may run the program and keep its settings.
chmod 755 "$work"
cp "$1" "$work/tarvik-cli"
mkdir -m 777 "$work/settings-root" "$work/settings-nobody"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# tarvik USER COMMAND MISSION: the command as that user (root, or nobody through setpriv), from
# the install's Utility8 folder; its output in $work/output, its exit status returned.
tarvik() {
  local user=$1 command=$2 mission=$3 runner=()
  [[ $user == root ]] || runner=(setpriv --reuid="$user" --regid=nogroup --clear-groups)
  (cd "$(dirname "$mission")/../Utility8" &&
    "${runner[@]}" env XDG_CONFIG_HOME="$work/settings-$user" "$work/tarvik-cli" "$command" \
      "../campaign/$(basename "$mission")" >"$work/output" 2>&1)
}

# massage_and_restore KIND USER: a massage of the sample on the disk of that kind, then two
# restores.
massage_and_restore() {
  local disk=$1 user=$2 sim=$work/$1/sim mission status=0
  rm -rf "${sim:?}"
  cp -R "$sample" "$sim"
  mission=$sim/campaign/campgn01.mis
  # Written by the simulator a while ago, as a mission file is: a rename on FAT through fusefat
  # gives it a new time.
  touch -d "2001-02-03 04:05:06" "$mission"
  cp "$mission" "$work/original"
  tarvik "$user" massage "$mission" || status=$?
  if ((status != 0)); then
    fail "$disk as $user: massage: exit $status: $(cat "$work/output")"
    return
  fi
  cmp -s "$mission.bak" "$work/original" || fail "$disk as $user: the .bak is not the previous file"
  cmp -s "$mission" "$work/original" && fail "$disk as $user: the mission file is not massaged"
  cp "$mission" "$work/massaged"
  for round in first second; do
    status=0
    tarvik "$user" restore "$mission" || status=$?
    if ((status != 0)); then
      fail "$disk as $user: $round restore: exit $status: $(cat "$work/output")"
      return
    fi
    local file=$work/original backup=$work/massaged
    [[ $round == second ]] && file=$work/massaged backup=$work/original
    if ! cmp -s "$mission" "$file" || ! cmp -s "$mission.bak" "$backup"; then
      fail "$disk as $user: the $round restore did not swap the file and its .bak"
    fi
  done
  echo "$disk as $user: massage and two restores checked"
}

# windows_attributes FILE: the Windows attributes of a file on NTFS, as 0x and eight hex digits.
windows_attributes() {
  getfattr --absolute-names -e hex -n system.ntfs_attrib_be "$1" |
    sed -n 's/^system.ntfs_attrib_be=//p'
}
read_only="read-only; clear Read-only in its Properties to let Tarvik replace it"

# windows_marks KIND: the attributes and the named stream of a mission file on NTFS kept by a
# massage, and Read-only in Windows refused, of the mission file and of its .bak.
windows_marks() {
  local kind=$1 sim=$work/$1/sim mission status=0
  rm -rf "${sim:?}"
  cp -R "$sample" "$sim"
  mission=$sim/campaign/campgn01.mis
  setfattr -n system.ntfs_attrib_be -v 0x00000026 "$mission" # Hidden, System, Archive
  if [[ $kind == ntfs-streams ]]; then
    echo "[ZoneTransfer]" >"$mission:Zone.Identifier"
    stream() { cat "$1:Zone.Identifier" 2>/dev/null; }
  else
    setfattr -n user.Zone.Identifier -v "[ZoneTransfer]" "$mission"
    stream() { getfattr --only-values -n user.Zone.Identifier "$1" 2>/dev/null; }
  fi
  tarvik root massage "$mission" || status=$?
  ((status == 0)) || fail "$kind: massage of a hidden file: exit $status: $(cat "$work/output")"
  [[ $(windows_attributes "$mission") == 0x00000026 ]] ||
    fail "$kind: the massaged file lost Hidden, System or Archive"
  [[ $(stream "$mission") == "[ZoneTransfer]" ]] || fail "$kind: the massaged file lost its stream"

  for marked in "$mission" "$mission.bak"; do
    rm -rf "${sim:?}"
    cp -R "$sample" "$sim"
    cp "$mission" "$mission.bak"
    echo older >>"$mission.bak"
    cp "$mission" "$work/original"
    cp "$mission.bak" "$work/older"
    setfattr -n system.ntfs_attrib_be -v 0x00000021 "$marked" # Read-only, Archive
    status=0
    tarvik root massage "$mission" || status=$?
    if ((status != 1)) || ! grep -q "$read_only" "$work/output"; then
      fail "$kind: $(basename "$marked") Read-only in Windows: exit $status: $(cat "$work/output")"
    fi
    if ! cmp -s "$mission" "$work/original" || ! cmp -s "$mission.bak" "$work/older"; then
      fail "$kind: $(basename "$marked") Read-only in Windows was not left as it was"
    fi
  done
  echo "$kind: Windows' attributes, named stream and Read-only checked"
}

mounted=0
for kind in fat32 exfat ntfs ntfs-streams; do
  disk=$work/$kind
  if ! mount_disk "$kind" "$disk"; then
    echo "$kind: the disk does not mount here, skipped"
    continue
  fi
  mounted=$((mounted + 1))
  massage_and_restore "$kind" root
  # exFAT mounted by root lets every user write, and shows every file as root's.
  [[ $kind == exfat ]] && massage_and_restore "$kind" nobody
  [[ $kind == ntfs* ]] && windows_marks "$kind"
done
((mounted > 0)) || { echo "skipped: no disk shared with Windows mounts here"; exit 77; }
((failures == 0))
