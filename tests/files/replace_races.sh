#!/usr/bin/env bash
# Races another program against tarvik-cli massage on every way a file system lets a file be
# replaced, and counts what another program's write became. The ways: names exchanged (tmpfs);
# no exchange but links, as on NTFS (strace makes renameat2 refuse); neither, as on exFAT (strace
# makes link refuse too); and the FUSE disks that mount here (ntfs-3g, ntfs-3g -o permissions,
# exFAT through exfat-fuse). The other program writes the mission file at a random moment of the
# massage, once in a plain run and once in a run whose renames and links strace holds back
# (widened): with cp, with dd conv=notrunc, by writing a file of its own and renaming it over
# (write-then-mv), and by holding the file open from before and writing into it later. A write
# is lost when its bytes are neither the mission file nor the .bak while Tarvik exits 0: that
# must never happen (a holding writer's write may be only in the .bak).
# Prints runs and outcomes per way and writer; fails on a lost write. Skips (77) without root,
# strace or /dev/fuse, and skips each FUSE disk that does not mount.
# Usage: replace_races.sh TARVIK_CLI [RUNS]   (RUNS per way, writer and timing; default 10)
set -euo pipefail
cli=$(realpath "$1")
runs=${2:-${REPLACE_RACE_RUNS:-10}}
sample=$(cd "$(dirname "$0")/../.." && pwd)/examples/sim
[[ $(id -u) -eq 0 ]] || { echo "skipped: the FUSE disks mount as root"; exit 77; }
command -v strace >/dev/null || { echo "skipped: strace is not installed"; exit 77; }

# shellcheck source=tests/files/fuse_disks.sh
source "$(dirname "$0")/fuse_disks.sh"
work=$(mktemp -d)
cleanup() {
  unmount_disks
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# The ways, each a disk and what strace makes the system refuse there.
declare -A disk_of=([exchange]=tmpfs [link]=tmpfs [create]=tmpfs [ntfs-3g]=ntfs
  [ntfs-3g-permissions]=ntfs-permissions [exfat-fuse]=exfat)
declare -A exchange_refusal=([link]=":error=EINVAL" [create]=":error=EINVAL")
declare -A link_refusal=([create]=":error=EPERM")

# strace_options WAY TIMING: strace's options for a run, the refusals of the way and, for a
# widened run, every rename and link held back.
strace_options() {
  local way=$1 timing=$2 delay=""
  [[ $timing == widened ]] && delay=":delay_enter=100000"
  options=(-f -qq -o /dev/null)
  local exchange=${exchange_refusal[$way]:-} link=${link_refusal[$way]:-}
  [[ -n $exchange$delay ]] && options+=(-e "inject=renameat2$exchange$delay")
  [[ -n $link$delay ]] && options+=(-e "inject=link,linkat$link$delay")
  [[ -n $delay ]] && options+=(-e "inject=rename,renameat$delay")
  ((${#options[@]} > 4)) || options+=(-e trace=none)
}

ways=(exchange link create ntfs-3g ntfs-3g-permissions exfat-fuse)
writers=(cp dd write-then-mv holding)

# Their file: bytes of their own, longer than any mission file here, so that a write in place
# leaves exactly them.
head -c 40000 /dev/urandom >"$work/theirs"
holds_theirs() { [[ -f $1 ]] && cmp -s -n 40000 "$1" "$work/theirs" && (($(stat -c %s "$1") == 40000)); }

# other_writer KIND MISSION DELAY: another program's write of the mission file after DELAY.
other_writer() {
  local kind=$1 mission=$2 delay=$3
  case $kind in
    holding)
      exec 3<>"$mission"
      sleep "$delay"
      cat "$work/theirs" >&3
      exec 3>&- ;;
    *)
      sleep "$delay"
      case $kind in
        cp) cp "$work/theirs" "$mission" ;;
        dd) dd if="$work/theirs" of="$mission" conv=notrunc status=none ;;
        write-then-mv) cp "$work/theirs" "$mission.theirs" && mv "$mission.theirs" "$mission" ;;
      esac ;;
  esac
}

declare -A count
lost_total=0
total=0
for way in "${ways[@]}"; do
  disk=$work/disk-$way
  if ! mount_disk "${disk_of[$way]}" "$disk"; then
    echo "$way: the disk does not mount here, skipped"
    continue
  fi
  for timing in random widened; do
    strace_options "$way" "$timing"
    span=40
    [[ $timing == widened ]] && span=400
    for writer in "${writers[@]}"; do
      for ((run = 0; run < runs; run++)); do
        rm -rf "${disk:?}/sim"
        cp -R "$sample" "$disk/sim"
        mission=$disk/sim/campaign/campgn01.mis
        delay=$(printf '0.%03d' $((RANDOM % span)))
        other_writer "$writer" "$mission" "$delay" 2>/dev/null &
        other=$!
        set +e
        (cd "$disk/sim/Utility8" && XDG_CONFIG_HOME=$work strace "${options[@]}" \
          "$cli" massage ../campaign/campgn01.mis >/dev/null 2>&1)
        status=$?
        wait "$other" 2>/dev/null
        set -e
        if holds_theirs "$mission"; then outcome="theirs the mission file"
        elif holds_theirs "$mission.bak"; then outcome="theirs only in the .bak"
        elif ((status == 0)); then outcome="LOST with exit 0"
        else outcome="theirs gone, exit $status"; fi
        if [[ $outcome == LOST* ]]; then lost_total=$((lost_total + 1)); fi
        key="$way $timing $writer: $outcome"
        count[$key]=$((${count[$key]:-0} + 1))
        total=$((total + 1))
      done
    done
  done
  rm -rf "${disk:?}/sim"
done

for key in "${!count[@]}"; do printf '  %-70s %5d\n' "$key" "${count[$key]}"; done | sort
echo "replace races: $total runs, $lost_total lost with exit 0"
((lost_total == 0))
