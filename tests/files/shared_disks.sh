#!/usr/bin/env bash
# tarvik-cli massage and restore on the disks shared with Windows that mount here, as a player
# uses them: FAT32 through fusefat, which keeps no owners and no modes and stamps a renamed file
# anew; exFAT mounted by root, written by root and by another user (nobody), to whom it refuses
# every owner and mode. A massage keeps the previous file as the .bak, and a restore puts it back
# and keeps the massaged one as the .bak. Skips (77) without root; each disk that does not mount
# is skipped, and the whole test where none does.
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
  echo "$disk as $user: massaged and restored"
}

mounted=0
for kind in fat32 exfat; do
  disk=$work/$kind
  if ! mount_disk "$kind" "$disk"; then
    echo "$kind: the disk does not mount here, skipped"
    continue
  fi
  mounted=$((mounted + 1))
  massage_and_restore "$kind" root
  # exFAT mounted by root lets every user write, and shows every file as root's.
  [[ $kind == exfat ]] && massage_and_restore "$kind" nobody
done
((mounted > 0)) || { echo "skipped: no disk shared with Windows mounts here"; exit 77; }
((failures == 0))
