#!/usr/bin/env bash
# Races another program against tarvik-cli massage on every way a file system lets a file be
# replaced, and counts what another program's write became. The ways: names exchanged (tmpfs);
# no exchange but links, as on NTFS (strace makes renameat2 refuse); neither, as on exFAT (strace
# makes link refuse too); and the FUSE disks that mount here (ntfs-3g, ntfs-3g -o permissions,
# exFAT through exfat-fuse). The other program writes the mission file at a random moment of the
# massage (drawn from the time one takes there), once in a plain run and once in a run whose
# renames and links strace holds back (widened): with cp, with dd conv=notrunc, by writing a
# file of its own and renaming it over (write-then-mv), and by holding the file open from
# before and writing into it later.
# What each run must give: the other program's bytes are the mission file, or only in the .bak
# where that program wrote into the file it had open after Tarvik's last check (cp, dd,
# holding; never write-then-mv, whose file is a new one); the mission file is theirs, the
# original or the massage's whole result, and the .bak (where there is one) the original or
# theirs. A write lost (and not failed, as the other program was told), theirs taken into the
# .bak, or a file torn is a wrong run; but for the one step where a disk without links or
# renames that replace nothing leaves no guard (the copy way: the name held by an empty file,
# then the new one renamed over it), which is counted apart: a write whose moment, timed, falls
# in that step.
# Prints runs and outcomes per way and writer, and the wrong runs by kind; fails on any. Skips
# (77) without root or strace, and skips each FUSE disk that does not mount.
# Usage: replace_races.sh TARVIK_CLI [RUNS]   (RUNS per way, writer and timing; default 10)
#   REPLACE_RACE_JOBS=N races N at once (default: half the cores); REPLACE_RACE_WAYS="a b" races
#   only those ways.
set -euo pipefail
cli=$(realpath "$1")
runs=${2:-${REPLACE_RACE_RUNS:-10}}
jobs=${REPLACE_RACE_JOBS:-$((($(nproc) + 1) / 2))}
sample=$(cd "$(dirname "$0")/../.." && pwd)/examples/sim
[[ $(id -u) -eq 0 ]] || { echo "skipped: the disks mount as root"; exit 77; }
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
  options=(-f -qq)
  local exchange=${exchange_refusal[$way]:-} link=${link_refusal[$way]:-}
  [[ -n $exchange$delay ]] && options+=(-e "inject=renameat2$exchange$delay")
  [[ -n $link$delay ]] && options+=(-e "inject=link,linkat$link$delay")
  [[ -n $delay ]] && options+=(-e "inject=rename,renameat$delay")
  return 0
}

ways=(exchange link create ntfs-3g ntfs-3g-permissions exfat-fuse)
if [[ -n ${REPLACE_RACE_WAYS:-} ]]; then read -r -a ways <<<"$REPLACE_RACE_WAYS"; fi
writers=(cp dd write-then-mv holding)

# Their file: bytes of their own, longer than any mission file here, so that a write in place
# leaves exactly them.
head -c 40000 /dev/urandom >"$work/theirs"
holds_theirs() { [[ -f $1 ]] && cmp -s -n 40000 "$1" "$work/theirs" && (($(stat -c %s "$1") == 40000)); }
original=$sample/campaign/campgn01.mis

# The massage's result, to tell it from a torn file.
cp -R "$sample" "$work/result"
(cd "$work/result/Utility8" && XDG_CONFIG_HOME=$work/result-config "$cli" massage ../campaign/campgn01.mis >/dev/null)
result=$work/result/campaign/campgn01.mis

# other_writer KIND MISSION DELAY WHEN: another program's write of the mission file after
# DELAY; the moments just before and just after the step that touches the mission file's name
# or its bytes go to WHEN.
other_writer() {
  local kind=$1 mission=$2 delay=$3 when=$4
  case $kind in
    holding)
      exec 3<>"$mission"
      sleep "$delay"
      date +%s.%N >"$when"
      cat "$work/theirs" >&3
      exec 3>&- ;;
    *)
      sleep "$delay"
      [[ $kind != write-then-mv ]] || cp "$work/theirs" "$mission.theirs"
      date +%s.%N >"$when"
      case $kind in
        cp) cp "$work/theirs" "$mission" ;;
        dd) dd if="$work/theirs" of="$mission" conv=notrunc status=none ;;
        write-then-mv) mv "$mission.theirs" "$mission" ;;
      esac ;;
  esac
  date +%s.%N >>"$when"
}

# in_placeholder_step TRACE WHEN: whether the other program's step (WHEN) came while the name
# was held by an empty file, from its making to the next call after the rename over it: the
# one step of the copy way that no disk without links or such renames can guard (TRACE: the
# massage's openat and rename calls, timed).
in_placeholder_step() {
  local from to
  read -r from to < <(awk '
    / openat\(.*"\.\.\/campaign\/campgn01\.mis", .*O_CREAT/ && !start { start = $2; next }
    start && / rename\(.*, "\.\.\/campaign\/campgn01\.mis"\) = 0/ { renamed = 1; next }
    renamed { print start, $2; exit }' "$1")
  [[ -n ${to:-} ]] || return 1
  local began ended
  { read -r began; read -r ended; } <"$2"
  awk -v a="$began" -v b="$ended" -v from="$from" -v to="$to" 'BEGIN { exit !(b >= from && a <= to) }'
}

# race WAY TIMING WRITER: one race in a folder of its own on the way's disk, and its outcome.
race() {
  local way=$1 timing=$2 writer=$3
  local folder=$work/disk-$way/run-$BASHPID
  strace_options "$way" "$timing"
  local span=${span_of[$way-$timing]}
  rm -rf "$folder"
  cp -R "$sample" "$folder"
  local mission=$folder/campaign/campgn01.mis delay status other
  delay=$(printf '%d.%03d' $((RANDOM % span / 1000)) $((RANDOM % span % 1000)))
  other_writer "$writer" "$mission" "$delay" "$folder.when" 2>"$folder.other" &
  other=$!
  set +e
  (cd "$folder/Utility8" && XDG_CONFIG_HOME=$folder/config strace "${options[@]}" \
    -ttt -o "$folder.trace" -e trace=openat,rename,renameat2,link,linkat \
    "$cli" massage ../campaign/campgn01.mis >/dev/null 2>&1)
  status=$?
  wait "$other" 2>/dev/null
  local other_status=$?
  set -e
  local outcome
  if ! holds_theirs "$mission" && ! cmp -s "$mission" "$original" && ! cmp -s "$mission" "$result"; then
    outcome="WRONG the mission file torn"
  elif [[ -e $mission.bak ]] && ! holds_theirs "$mission.bak" && ! cmp -s "$mission.bak" "$original"; then
    outcome="WRONG the .bak torn"
  elif holds_theirs "$mission"; then
    outcome="theirs the mission file"
  elif holds_theirs "$mission.bak" && [[ $writer == write-then-mv ]]; then
    outcome="WRONG theirs taken into the .bak"
  elif holds_theirs "$mission.bak"; then
    outcome="theirs only in the .bak, written after the last check"
  elif [[ ${disk_of[$way]} == exfat || $way == create ]] && in_placeholder_step "$folder.trace" "$folder.when"; then
    outcome="theirs lost in the step the copy way cannot guard, exit $status"
  elif ((other_status != 0)); then
    # The other program was told that its write failed.
    outcome="their write failed: $(head -c 100 "$folder.other" | head -n 1 | sed 's/^[^:]*: //')"
  elif ((status == 0)); then
    outcome="WRONG theirs lost with exit 0"
  else
    outcome="WRONG theirs lost with exit $status"
  fi
  echo "$way $timing $writer: $outcome"
  # What a wrong run did, for its report.
  if [[ $outcome == WRONG* ]]; then
    {
      echo "$way $timing $writer: $outcome, exit $status; the massage:"
      grep -E 'campgn01\.mis' "$folder.trace" | sed 's/^/    /'
      echo "  the other program's step from $(paste -sd' ' "$folder.when" | sed 's/ / to /')"
    } >"$work/wrong-$BASHPID-$RANDOM"
  fi
  rm -f "$folder.trace" "$folder.when" "$folder.other"
}

# race_all TASKS: races each "WAY TIMING WRITER" of TASKS.
race_all() {
  local way timing writer
  while read -r way timing writer; do
    race "$way" "$timing" "$writer"
  done <"$1"
  rm -rf "$work/disk-$way/run-$BASHPID"
}

mounted=()
for way in "${ways[@]}"; do
  if mount_disk "${disk_of[$way]}" "$work/disk-$way"; then
    mounted+=("$way")
  else
    echo "$way: the disk does not mount here, skipped"
  fi
done
# How long a massage takes on each way, in milliseconds: the other program writes at a moment
# drawn from that span.
declare -A span_of
for way in "${mounted[@]}"; do
  for timing in random widened; do
    strace_options "$way" "$timing"
    rm -rf "$work/disk-$way/timed"
    cp -R "$sample" "$work/disk-$way/timed"
    began=$(date +%s%N)
    (cd "$work/disk-$way/timed/Utility8" && XDG_CONFIG_HOME=$work/timed-config strace "${options[@]}" \
      -o /dev/null -e trace=openat,rename,renameat2,link,linkat \
      "$cli" massage ../campaign/campgn01.mis >/dev/null 2>&1)
    span_of[$way-$timing]=$((($(date +%s%N) - began) / 1000000 + 1))
    rm -rf "$work/disk-$way/timed"
  done
done

for way in "${mounted[@]}"; do
  for timing in random widened; do
    for writer in "${writers[@]}"; do
      for ((run = 0; run < runs; run++)); do echo "$way $timing $writer"; done
    done
  done
done | shuf >"$work/tasks.txt"

mkdir "$work/parts"
split -n "r/$jobs" "$work/tasks.txt" "$work/parts/"
for part in "$work"/parts/*; do
  race_all "$part" >"$part.outcomes" &
done
wait
cat "$work"/parts/*.outcomes >"$work/outcomes.txt"

sort "$work/outcomes.txt" | uniq -c | awk '{ count = $1; $1 = ""; printf "  %-86s %5d\n", substr($0, 2), count }'
awk '{ runs[$1]++; if (/: WRONG/) wrong[$1]++; if (/cannot guard/) unguarded[$1]++ }
     END { for (w in runs) printf "replace races: %s: %d runs, %d wrong, %d lost in the step the copy way cannot guard\n",
           w, runs[w], wrong[w], unguarded[w] }' "$work/outcomes.txt" | sort
sed -n 's/^[^ ]* [^ ]* \([^:]*\): WRONG /\1: /p' "$work/outcomes.txt" | sort | uniq -c | sort -rn |
  sed 's/^/replace races wrong: /'
total=$(wc -l <"$work/outcomes.txt")
wrong=$(grep -c ': WRONG' "$work/outcomes.txt" || true)
unguarded=$(grep -c 'the step the copy way cannot guard' "$work/outcomes.txt" || true)
echo "replace races: $total runs on ${#mounted[@]} ways, $wrong wrong," \
  "$unguarded lost in the step the copy way cannot guard"
if ((wrong > 0)); then
  echo "the first wrong runs:"
  cat "$(find "$work" -maxdepth 1 -name 'wrong-*' | head -n 1)"
  exit 1
fi
