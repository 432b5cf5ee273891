#!/usr/bin/env bash
# Kills tarvik-cli massage at each call by which it names, links, removes or forces a file, on
# each way a file system lets a file be replaced (names exchanged; no exchange but links, as on
# NTFS; neither, as on exFAT: strace makes the file system refuse), then runs tarvik-cli check on
# the file, as a player opens it again. Every kill must then end with the mission file and its
# .bak alone beside the companion file: the original with the older .bak, or the massage's
# result with the original as the .bak. Skips (77) without strace.
# Usage: stopped_write_kills.sh TARVIK_CLI
set -euo pipefail
cli=$(realpath "$1")
sample=$(cd "$(dirname "$0")/../.." && pwd)/examples/sim
command -v strace >/dev/null || { echo "skipped: strace is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
calls=renameat2,rename,link,linkat,unlink,unlinkat,fsync,fdatasync
declare -A refusals=(
  [exchanged]=""
  [linked]="-e inject=renameat2:error=EINVAL"
  [renamed-over]="-e inject=renameat2:error=EINVAL -e inject=link:error=EPERM"
)

# run FOLDER [STRACE OPTION...]: the massage on a fresh copy of the sample in FOLDER, under strace.
run() {
  local folder=$1
  shift
  cp -R "$sample" "$folder"
  echo "an older backup" >"$folder/campaign/campgn01.mis.bak"
  mkdir "$folder/config"
  (cd "$folder/Utility8" && XDG_CONFIG_HOME=$folder/config strace -f -qq -o "$folder.trace" "$@" \
    "$cli" massage ../campaign/campgn01.mis >/dev/null 2>&1) 2>/dev/null || true
}

same() { cmp -s "$1" "$2"; }

runs=0
failed=0
for way in exchanged linked renamed-over; do
  # shellcheck disable=SC2086 # the options are words of their own
  run "$work/$way-whole" -e trace=$calls ${refusals[$way]}
  result=$work/$way-whole/campaign/campgn01.mis
  same "$result" "$sample/campaign/campgn01.mis" && { echo "FAIL $way: the massage wrote nothing"; exit 1; }
  while read -r count call; do
    for ((n = 1; n <= count; n++)); do
      folder=$work/$way-$call-$n
      # shellcheck disable=SC2086
      run "$folder" -e trace=$calls -e inject="$call:signal=SIGKILL:when=$n" ${refusals[$way]}
      # What the check tells of the write it ended goes to its error stream.
      told=$(cd "$folder/Utility8" && { XDG_CONFIG_HOME=$folder/config "$cli" check ../campaign/campgn01.mis 2>&1 >/dev/null || true; })
      campaign=$folder/campaign
      left=$(cd "$campaign" && find . -mindepth 1 -printf '%P\n' | sort | tr '\n' ' ')
      runs=$((runs + 1))
      if [[ $left != "campgn01.dat campgn01.mis campgn01.mis.bak " ]]; then
        echo "FAIL $way, killed at $call $n: left $left ($told)"
        failed=$((failed + 1))
      elif same "$campaign/campgn01.mis" "$result" && same "$campaign/campgn01.mis.bak" "$sample/campaign/campgn01.mis"; then
        echo "ok $way, killed at $call $n: written${told:+ (told)}"
      elif same "$campaign/campgn01.mis" "$sample/campaign/campgn01.mis" && [[ $(cat "$campaign/campgn01.mis.bak") == "an older backup" ]]; then
        echo "ok $way, killed at $call $n: as it was${told:+ (told)}"
      else
        echo "FAIL $way, killed at $call $n: the mission file or its .bak is neither ($told)"
        failed=$((failed + 1))
      fi
    done
  done < <(sed -E 's/^[0-9]+ +//; s/\(.*//' "$work/$way-whole.trace" | grep -v '^+++' | sort | uniq -c)
done
echo "stopped writes: $runs kills, $failed not ended as written or as they were"
((failed == 0))
