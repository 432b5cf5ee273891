#!/usr/bin/env bash
# End-to-end tests of tarvik-cli: each case runs the program as a process on a fresh copy of
# the sample install (examples/sim), started from its Utility8 folder as the window would be.
# They are what only a process shows: its exit status and its bytes as a shell sees them, its
# arguments as the system gives them, pipes and full devices, locks, races and permissions, and
# wine. What the commands say and write is tested in this process (tarvik_cli_tests).
#
# Usage: end_to_end.sh TARVIK_CLI CASE
#   CASE is one of the case_* functions below without the prefix, or "regenerate-golden",
#   which writes the golden outputs afresh from the program's results.
# A Windows build (a path ending in .exe) runs under wine.
set -euo pipefail

exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_name=$2
here=$(cd "$(dirname "$0")" && pwd)
sample=$(cd "$here/../../examples/sim" && pwd)
golden=$here/golden

runner=()
if [[ $exe == *.exe ]]; then
  runner=(wine)
  export LC_ALL=C.UTF-8  # wine turns the arguments into wide text by the locale's encoding
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Settings of its own, so that no Utility8 folder the tester chose in the window takes part.
export XDG_CONFIG_HOME=$work/config
cp -R "$sample" "$work/sim"
cd "$work/sim/Utility8"
mission=../campaign/campgn01.mis

fail() {
  echo "FAIL: $*" >&2
  echo "--- standard output:" >&2
  cat "$work/out" >&2 || true
  echo "--- standard error:" >&2
  cat "$work/err" >&2 || true
  exit 1
}

# run ARGS...: runs the program; its exit status in $status, its streams (without the CR of
# CR LF line ends) in $work/out and $work/err.
run() {
  set +e
  "${runner[@]}" "$exe" "$@" >"$work/out.raw" 2>"$work/err.raw"
  status=$?
  set -e
  tr -d '\r' <"$work/out.raw" >"$work/out"
  tr -d '\r' <"$work/err.raw" >"$work/err"
}

# skip REASON: ends the case as skipped (status 77, which CTest and scripts/test count so).
skip() {
  echo "skipped: $*"
  exit 77
}

expect_status() {
  [[ $status -eq $1 ]] || fail "exit status $status, expected $1"
}

expect_same_file() {
  cmp -s "$1" "$2" || fail "$1 differs from $2"
}

# streams_of_race NAME STATUS [NAME STATUS...]: the streams of the runs of one race (out-NAME,
# err-NAME), each with its name and exit status, as fail shows them: never those of a run before.
streams_of_race() {
  : >"$work/out"
  : >"$work/err"
  while (($# > 0)); do
    { echo "[$1, exit status $2]" && tr -d '\r' <"$work/out-$1"; } >>"$work/out"
    { echo "[$1]" && tr -d '\r' <"$work/err-$1"; } >>"$work/err"
    shift 2
  done
}

# A listing of every file under the sample copy with its checksum.
snapshot() {
  (cd "$work/sim" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
}

massage_with_reports() {
  run massage "$mission" --report-before ../report-before.txt --report-after ../report-after.txt
}

# A campaign in a folder whose name is not ASCII, as a player's Windows user folder may be.
case_non_ascii_path() {
  mv ../campaign "../Kampagne Müller"
  run massage "../Kampagne Müller/campgn01.mis" --report-after "../Bericht é.txt"
  expect_status 0
  expect_same_file "../Kampagne Müller/campgn01.mis" "$golden/campgn01.mis"
  expect_same_file "../Bericht é.txt" "$golden/report-after.txt"
}

# Each exit status reaches the shell that started the program, as scripts rely on them.
case_exit_statuses() {
  run check "$mission"
  expect_status 0
  run check ../campaign/campgn09.mis
  expect_status 1
  run masage "$mission"
  expect_status 2
  # Every fighter flight of another squadron is dropped in this period, so the flight the
  # player escorts goes, and the player's flight with it.
  sed -i '/^"Early 1917"/s/,0\.15,/,1.0,/' Tarvik.ini
  cp "$here/fixtures/player_escort.mis" "$here/fixtures/player_escort.dat" ../campaign/
  run massage ../campaign/player_escort.mis
  expect_status 3
}

# The report and the change list reach standard output byte for byte: the report with its own
# CR LF line ends, the change list with the platform's (a Windows standard output in text mode
# would make CR CR LF of both).
case_texts_on_standard_output() {
  run report "$mission" -o -
  expect_status 0
  expect_same_file "$work/out.raw" "$golden/report-before.txt"
  if [[ -n ${runner[*]} ]]; then
    sed 's/$/\r/' "$golden/changes.txt" >"$work/changes.golden"
  else
    cp "$golden/changes.txt" "$work/changes.golden"
  fi
  run massage "$mission" --dry-run --changes -
  expect_status 0
  head -c "$(wc -c <"$work/changes.golden")" "$work/out.raw" | cmp -s - "$work/changes.golden" ||
    fail "the change list on standard output differs from the golden one"
}

# Each stream ends all its lines alike, whatever wrote them (the summary, the change list, the
# help, a message): with CR LF on Windows, as the report and every text file there, and with
# LF elsewhere.
case_one_line_end_per_stream() {
  local stream line_feeds returns lines_ending_in_return
  run massage "$mission" --dry-run --changes -
  expect_status 0
  cp "$work/out.raw" "$work/massage.raw"
  run help massage
  expect_status 0
  cp "$work/out.raw" "$work/help.raw"
  run masage "$mission"
  expect_status 2
  for stream in massage.raw help.raw err.raw; do
    line_feeds=$(tr -cd '\n' <"$work/$stream" | wc -c)
    returns=$(tr -cd '\r' <"$work/$stream" | wc -c)
    lines_ending_in_return=$(grep -c $'\r$' "$work/$stream" || true)
    ((line_feeds > 0)) || fail "$stream: no lines"
    if [[ -n ${runner[*]} ]]; then
      ((returns == line_feeds && lines_ending_in_return == line_feeds)) ||
        fail "$stream: $line_feeds lines, $lines_ending_in_return of them ending in CR LF," \
          "$returns CRs in all"
    else
      ((returns == 0)) || fail "$stream: $returns CRs in lines ended with LF"
    fi
  done
}

regenerate_golden() {
  mkdir -p "$golden"
  run massage "$mission" --dry-run --changes ../changes.txt
  expect_status 0
  cp ../changes.txt "$golden/changes.txt"
  massage_with_reports
  expect_status 0
  cp "$work/out" "$golden/massage.stdout"
  cp "$work/err" "$golden/massage.stderr"
  cp "$mission" "$golden/campgn01.mis"
  cp ../report-before.txt ../report-after.txt "$golden/"
  echo "golden outputs written to $golden"
}

# A mission file the system will not let be replaced (immutable): the run fails, and the older
# backup, the mission file and the folder are as they were.
case_replace_refused() {
  [[ -z ${runner[*]} ]] || skip "Windows keeps no immutable attribute"
  echo "an older backup" >"$mission.bak"
  chattr +i "$mission" 2>/dev/null || skip "chattr +i needs root on a file system that keeps it"
  local before
  before=$(snapshot)
  massage_with_reports
  chattr -i "$mission"
  expect_status 1
  grep -q "campgn01.mis: cannot be written" "$work/err" || fail "no message naming the file"
  rm -f ../report-before.txt
  [[ $(snapshot) == "$before" ]] || fail "a file was changed, added or left behind"
  [[ $(stat -c %i "$mission") != $(stat -c %i "$mission.bak") ]] || fail "the file and its backup are one"
}

# A program that locks the file to read it, as a file manager may: the message says what is
# known of it.
case_locked_by_another_program() {
  [[ -z ${runner[*]} ]] || skip "flock is not a Windows command"
  command -v flock >/dev/null || skip "flock (util-linux) is not installed"
  local before
  before=$(snapshot)
  exec 9<"$mission"
  flock -s 9
  run massage "$mission"
  exec 9<&-
  expect_status 1
  [[ $(cat "$work/err") == "$mission: cannot be written: it is locked by another program (another Tarvik, or a program that is reading or writing it); close the other program and run the command again" ]] ||
    fail "the lock message does not say what is known"
  [[ $(snapshot) == "$before" ]] || fail "a locked file was written"
}

# Another program writes the mission file while Tarvik's last step waits (strace holds the
# replace back for half a second): the other program's file is left, the run refused.
case_written_during_the_replace() {
  [[ -z ${runner[*]} ]] || skip "strace does not follow wine's calls"
  command -v strace >/dev/null || skip "strace is not installed"
  cp "$mission" ../original.mis
  echo "an older backup" >"$mission.bak"
  (sleep 0.25 && cp "$golden/campgn01.mis" ../theirs.mis && head -c 100 /dev/urandom >>../theirs.mis &&
    cp ../theirs.mis "$mission") &
  local writer=$!
  set +e
  # The leak check of a sanitizer build cannot run under ptrace, and fails the run at its end.
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    strace -f -o /dev/null -e trace=rename,renameat,renameat2 \
    -e inject=rename,renameat,renameat2:delay_enter=500000:when=1 \
    "$exe" massage "$mission" >"$work/out" 2>"$work/err"
  status=$?
  set -e
  wait "$writer"
  expect_status 1
  [[ $(cat "$work/err") == "$mission: cannot be written: it has changed since it was opened; open it again" ]] ||
    fail "the write was not refused as changed"
  expect_same_file "$mission" ../theirs.mis
  [[ $(cat "$mission.bak") == "an older backup" ]] || fail "the older backup was replaced"
  [[ $(find ../campaign -name '*tarvik-*' | wc -l) -eq 0 ]] || fail "a temporary file was left"
}

# A second massage while the first one, its campaign written, has yet to give its backup its
# name (strace holds back that rename, the second after the exchange; with no .bak yet it is one
# that replaces nothing): the second is refused as locked, so that the backup is the file the
# first one replaced, as when one runs after the other.
case_writer_while_the_backup_is_named() {
  [[ -z ${runner[*]} ]] || skip "strace does not follow wine's calls"
  command -v strace >/dev/null || skip "strace is not installed"
  # The leak check of a sanitizer build cannot run under ptrace, and fails the run at its end.
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    strace -f -o /dev/null -e trace=renameat2 -e inject=renameat2:delay_enter=2000000:when=2 \
    "$exe" massage "$mission" >"$work/out-first" 2>"$work/err-first" &
  local first=$! first_status=0
  # The first one's campaign is in place once the mission file holds it.
  local tries
  for ((tries = 0; tries < 500; tries++)); do
    ! cmp -s "$mission" "$sample/campaign/campgn01.mis" && break
    sleep 0.01
  done
  run massage "$mission"
  wait "$first" || first_status=$?
  ((first_status == 0)) || fail "the first massage exited $first_status: $(cat "$work/err-first")"
  expect_status 1
  [[ $(cat "$work/err") == "$mission: cannot be written: it is locked by another program (another Tarvik, or a program that is reading or writing it); close the other program and run the command again" ]] ||
    fail "the second massage was not refused as locked"
  expect_same_file "$mission" "$golden/campgn01.mis"
  expect_same_file "$mission.bak" "$sample/campaign/campgn01.mis"
}

# What the system keeps of the mission file besides its bytes stays with it: the whole mode,
# the owner and group, an extended attribute and an access list whose mask narrows the group.
case_metadata_kept() {
  [[ -z ${runner[*]} ]] || skip "Windows keeps these in access lists, which a replace keeps"
  if ! command -v setfacl >/dev/null || ! command -v setfattr >/dev/null; then
    skip "acl and attr are not installed"
  fi
  setfattr -n user.tarvik -v kept "$mission" 2>/dev/null || skip "the file system keeps no user attributes"
  setfacl -m u:nobody:rw,m::r "$mission"
  chmod 6644 "$mission"
  if [[ $(id -u) -eq 0 ]]; then
    chown nobody:nogroup "$mission"
  fi
  keeps() { stat -c '%a %U %G' "$1" && getfattr -d -m - --absolute-names "$1" | sed 1d && getfacl -cp "$1"; }
  local before
  before=$(keeps "$mission")
  run massage "$mission"
  expect_status 0
  expect_same_file "$mission" "$golden/campgn01.mis"
  [[ $(keeps "$mission") == "$before" ]] || fail "the mission file lost: $(diff <(echo "$before") <(keeps "$mission"))"
  [[ $(keeps "$mission.bak" | sed "s|\.bak||") == "$before" ]] || fail "the backup lost what the file had"
}

# A pipe or a device behind the mission file's name is refused at once, never waited on or read
# without end.
case_odd_inputs() {
  [[ -z ${runner[*]} ]] || skip "wine shows no named pipes or devices"
  rm "$mission"
  mkfifo "$mission"
  local command
  for command in check massage; do
    set +e
    timeout 10 "$exe" "$command" "$mission" >"$work/out" 2>"$work/err"
    status=$?
    set -e
    expect_status 1
    [[ $(cat "$work/err") == "$mission: cannot be read: it is a pipe, not a file" ]] ||
      fail "$command: a pipe was not refused as one"
  done
  rm "$mission"
  ln -s /dev/zero "$mission"
  set +e
  timeout 10 "$exe" massage "$mission" >"$work/out" 2>"$work/err"
  status=$?
  set -e
  expect_status 1
  [[ $(cat "$work/err") == "$mission: cannot be read: it is a device, not a file" ]] ||
    fail "a device was not refused as one"
}

# Two massages of one file at once, as a double launch or a script starts them: every end
# state is one that the two whole runs leave one after the other, or with one of them refused.
case_concurrent_writers() {
  local pairs=50
  cp "$mission" ../v0
  # The results of each order, made one run after the other.
  local first second
  for first in 1 2; do
    cp ../v0 "$mission"
    run massage "$mission" --seed "$first" --no-backup
    expect_status 0
    cp "$mission" "../after-$first"
    for second in 1 2; do
      cp "../after-$first" "$mission"
      run massage "$mission" --seed "$second" --no-backup
      cp "$mission" "../after-$first-$second"
    done
  done
  if cmp -s ../after-1 ../after-2 || cmp -s ../after-1-2 ../after-2-1; then
    fail "the two seeds give the same campaign, so the runs cannot be told apart"
  fi

  local i seed alone backup taken=0 changed=0 kept=0
  local -a pids statuses
  for ((i = 0; i < pairs; i++)); do
    cp ../v0 "$mission"
    rm -f "$mission.bak"
    for seed in 1 2; do
      "${runner[@]}" "$exe" massage "$mission" --seed "$seed" >"$work/out-$seed" 2>"$work/err-$seed" &
      pids[seed]=$!
    done
    for seed in 1 2; do
      statuses[seed]=0
      wait "${pids[seed]}" || statuses[seed]=$?
      tr -d '\r' <"$work/err-$seed" >"$work/message-$seed"
    done
    streams_of_race 1 "${statuses[1]}" 2 "${statuses[2]}"
    # Every run either wrote and says so, or wrote nothing and says why.
    for seed in 1 2; do
      if ((statuses[seed] == 0)); then
        grep -q "^Mission file: .* written, the previous file kept as $mission.bak" "$work/out-$seed" ||
          grep -q "^Simulator's file: *$mission.bak, left as it was" "$work/out-$seed" ||
          fail "pair $i: run $seed exited 0 without saying it wrote"
      elif [[ $(cat "$work/message-$seed") == "$mission: cannot be written: it is locked by another program (another Tarvik, or a program that is reading or writing it); close the other program and run the command again" ]]; then
        taken=$((taken + 1))
      elif [[ $(cat "$work/message-$seed") == "$mission: cannot be written: it has changed since it was opened; open it again" ]]; then
        changed=$((changed + 1))
      else
        fail "pair $i: run $seed exited ${statuses[seed]}: $(cat "$work/message-$seed")"
      fi
    done
    if ((statuses[1] == 0 && statuses[2] == 0)); then
      # One after the other: the backup is what the second run read, the first run's file, or,
      # where the first had noted that file as its own by then, the original left as it was.
      if cmp -s "$mission" ../after-1-2; then second=2; elif cmp -s "$mission" ../after-2-1; then second=1; else
        fail "pair $i: both ran, but the mission file is not that of one run after the other"
      fi
      backup=../after-$((3 - second))
      if grep -q "^Simulator's file: *$mission.bak, left as it was" "$work/out-$second"; then
        backup=../v0
        kept=$((kept + 1))
      fi
      cmp -s "$mission.bak" "$backup" ||
        fail "pair $i: both ran, but the backup is not that of one run after the other"
    elif ((statuses[1] == 0 || statuses[2] == 0)); then
      alone=$((statuses[1] == 0 ? 1 : 2))
      { cmp -s "$mission" "../after-$alone" && cmp -s "$mission.bak" ../v0; } ||
        fail "pair $i: run $alone alone wrote, but the files are not its result and the original"
    else
      fail "pair $i: both runs were refused"
    fi
    [[ $(find ../campaign -type f | wc -l) -eq 3 ]] || fail "pair $i: a file was left behind"
  done
  echo "$pairs pairs; refused: $taken while the other wrote, $changed as changed since read;" \
    "the original left as the backup: $kept"
}

# Files of a player run on by another user: by root (sudo), which must keep the player's
# owner and group, and by a user the player has not let write them, who must be refused.
case_owners() {
  [[ -z ${runner[*]} ]] || skip "Windows keeps owners in access lists, which a replace keeps"
  [[ $(id -u) -eq 0 ]] || skip "giving files to another user needs root"
  command -v setpriv >/dev/null || skip "setpriv (util-linux) is not installed"
  chown -R nobody:nogroup ../campaign
  local command file
  for command in massage restore; do
    run "$command" "$mission"
    expect_status 0
    for file in "$mission" "$mission.bak"; do
      [[ $(stat -c %U:%G "$file") == nobody:nogroup ]] ||
        fail "$command: $file belongs to $(stat -c %U:%G "$file")"
    done
  done
  expect_same_file "$mission" "$sample/campaign/campgn01.mis"

  # Now the files are root's, mode 644, in a folder that nobody may write in.
  cp "$sample/campaign/campgn01.mis" "$mission"
  chown root:root "$mission" "$mission.bak"
  chmod 644 "$mission" "$mission.bak"
  chmod 777 ../campaign
  chmod 755 "$work"
  mkdir "$work/bin"
  cp "$exe" "$work/bin/"
  local before
  before=$(snapshot)
  run_as_nobody() {
    set +e
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$work/bin/$(basename "$exe")" "$@" \
      >"$work/out" 2>"$work/err"
    status=$?
    set -e
  }
  run_as_nobody massage "$mission" --no-backup
  expect_status 1
  [[ $(cat "$work/err") == "$mission: cannot be written: it is read-only for you; its owner or root can let you write it" ]] ||
    fail "another user's file was not refused as read-only"
  run_as_nobody massage "$mission" --output ../campaign/campgn01.mis.bak
  expect_status 1
  [[ $(snapshot) == "$before" ]] || fail "a file nobody may write was changed"
}

# Output that does not reach the player is a failed run, whatever the command: here a full
# disk under standard output or standard error.
case_full_output() {
  [[ -z ${runner[*]} ]] || skip "Windows has no /dev/full"
  [[ -w /dev/full ]] || skip "this system has no /dev/full"
  local -a cases=(
    "check $mission"
    "massage $mission --dry-run"
    "massage $mission --dry-run --changes -"
    "report $mission -o -"
    "--help"
    "help check"
    "--version"
  )
  local arguments
  for arguments in "${cases[@]}"; do
    # shellcheck disable=SC2086 # the words of a case are separate arguments
    "$exe" $arguments >/dev/full 2>"$work/err" && status=0 || status=$?
    expect_status 1
    [[ $(cat "$work/err") == "standard output: cannot be written: No space left on device" ]] ||
      fail "\"$arguments\" into a full standard output"
  done
  [[ ! -e $mission.bak ]] || fail "a dry run wrote the mission file"

  # The campaign was written before the summary failed: the message and the status say so.
  "$exe" massage "$mission" >/dev/full 2>"$work/err" && status=0 || status=$?
  expect_status 4
  [[ $(cat "$work/err") == "standard output: cannot be written: No space left on device; the campaign was written all the same ($mission written, the previous file kept as $mission.bak)" ]] ||
    fail "a written campaign with a full standard output"
  expect_same_file "$mission" "$golden/campgn01.mis"
  "$exe" restore "$mission" --dry-run >/dev/full 2>"$work/err" && status=0 || status=$?
  expect_status 1
  "$exe" restore "$mission" >/dev/full 2>"$work/err" && status=0 || status=$?
  expect_status 4
  [[ $(cat "$work/err") == "standard output: cannot be written: No space left on device; the backup was put back all the same ($mission restored from $mission.bak; the file it replaced is now $mission.bak)" ]] ||
    fail "a restore with a full standard output"
  expect_same_file "$mission" "$sample/campaign/campgn01.mis"

  # The massage's messages that standard error did not take: standard output tells.
  cp "$here/fixtures/check_problems.mis" "$here/fixtures/check_problems.dat" ../campaign/
  "$exe" massage ../campaign/check_problems.mis --dry-run >"$work/out" 2>/dev/full && status=0 ||
    status=$?
  expect_status 1
  [[ $(tail -n 1 "$work/out") == "standard error: cannot be written" ]] ||
    fail "a full standard error"
}

# run_piped READER... -- ARGS...: runs the program with its standard output piped into the
# command READER; the program's exit status in $status, the reader's output in $work/out.
run_piped() {
  local -a reader statuses
  while [[ $1 != -- ]]; do
    reader+=("$1")
    shift
  done
  shift
  set +e
  "$exe" "$@" 2>"$work/err" | "${reader[@]}" >"$work/out"
  statuses=("${PIPESTATUS[@]}")
  set -e
  status=${statuses[0]}
}

# A reader of standard output that stops early (head) gets no report the massage stands on.
case_broken_pipe() {
  [[ -z ${runner[*]} ]] || skip "Windows keeps no count of the bytes a pipe's reader has not taken"
  local before
  before=$(snapshot)
  run_piped head -2 -- massage "$mission" --report-after -
  expect_status 1
  [[ $(cat "$work/err") == "standard output: cannot be written: it was closed before the whole report was read" ]] ||
    fail "the broken pipe was not a failed report"
  [[ $(snapshot) == "$before" ]] || fail "the mission file was written after a failed report"
  run_piped head -2 -- report "$mission" -o -
  expect_status 1
  run_piped head -2 -- massage "$mission" --dry-run --changes -
  expect_status 1
  [[ $(cat "$work/err") == "standard output: cannot be written: it was closed before the whole change list was read" ]] ||
    fail "a broken pipe under the change list is named as a report"

  # A reader that takes it all gets the whole report, and the mission file is written.
  run_piped cat -- massage "$mission" --report-after -
  expect_status 0
  head -c "$(stat -c %s "$golden/report-after.txt")" "$work/out" | cmp -s - "$golden/report-after.txt" ||
    fail "the report through the pipe is not whole"
  expect_same_file "$mission" "$golden/campgn01.mis"
}

# A restore and a massage started at once, in whatever order the system runs them, also where
# no call can be held (under wine): every end state is one of the two whole runs one after the
# other, or of one of them alone with the other refused.
case_restore_and_massage_at_once() {
  local pairs=20
  local original=$sample/campaign/campgn01.mis massaged=$golden/campgn01.mis
  cp "$original" "$mission"
  run massage "$mission" --seed 2 --no-backup
  cp "$mission" ../seed2-of-original
  cp "$massaged" "$mission"
  run massage "$mission" --seed 2 --no-backup
  cp "$mission" ../seed2-of-massaged

  local i status_restore status_massage both=0 massage_alone=0 restore_alone=0
  for ((i = 0; i < pairs; i++)); do
    cp "$massaged" "$mission"
    cp "$original" "$mission.bak"
    "${runner[@]}" "$exe" restore "$mission" >"$work/out-restore" 2>"$work/err-restore" &
    local restore_pid=$!
    "${runner[@]}" "$exe" massage "$mission" --seed 2 >"$work/out-massage" 2>"$work/err-massage" &
    local massage_pid=$!
    status_restore=0
    wait "$restore_pid" || status_restore=$?
    status_massage=0
    wait "$massage_pid" || status_massage=$?
    streams_of_race restore "$status_restore" massage "$status_massage"
    if ((status_restore == 0 && status_massage == 0)); then
      { cmp -s "$mission" ../seed2-of-original && cmp -s "$mission.bak" "$original"; } ||
        { cmp -s "$mission" "$massaged" && cmp -s "$mission.bak" ../seed2-of-massaged; } ||
        fail "pair $i: both ran, but the files are not those of one run after the other"
      both=$((both + 1))
    elif ((status_massage == 0)); then
      { cmp -s "$mission" ../seed2-of-massaged && cmp -s "$mission.bak" "$massaged"; } ||
        fail "pair $i: the massage alone wrote, but the files are not its result"
      massage_alone=$((massage_alone + 1))
    elif ((status_restore == 0)); then
      { cmp -s "$mission" "$original" && cmp -s "$mission.bak" "$massaged"; } ||
        fail "pair $i: the restore alone wrote, but the files are not its result"
      restore_alone=$((restore_alone + 1))
    else
      fail "pair $i: both were refused: $(cat "$work/err-restore") / $(cat "$work/err-massage")"
    fi
    [[ $(find ../campaign -type f | wc -l) -eq 3 ]] || fail "pair $i: a file was left behind"
  done
  echo "$pairs pairs: both wrote $both, the massage alone $massage_alone, the restore alone $restore_alone"
}

# Skips a case that holds the program at a call where strace cannot.
needs_strace() {
  [[ -z ${runner[*]} ]] || skip "strace does not follow wine's calls"
  command -v strace >/dev/null || skip "strace is not installed"
}

# start_held_at CALL ARGS...: starts the program with ARGS in the background under strace, which
# holds its first CALL for a while, and returns once the program waits there: a run made
# meanwhile comes between what the program did before that call and what it does from it on.
# Its pid in $held, its streams in $work/out-held and $work/err-held.
start_held_at() {
  held_call=$1
  shift
  held_log=$work/strace-held
  : >"$held_log"
  # The leak check of a sanitizer build cannot run under ptrace, and fails the run at its end.
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    strace -o "$held_log" -e trace="$held_call" -e inject="$held_call":delay_enter=2000000:when=1 \
    "$exe" "$@" >"$work/out-held" 2>"$work/err-held" &
  held=$!
  # strace writes the call as it enters it, and its result once it is done.
  local tries
  for ((tries = 0; tries < 300; tries++)); do
    grep -q "^$held_call(" "$held_log" && return
    sleep 0.05
  done
  fail "the held run never came to its $held_call"
}

# finish_held: makes sure the held run was still held, then waits for it to end; its exit
# status in $held_status, its standard error (without CRs) in $work/err-held.txt.
finish_held() {
  grep -q "^$held_call(.*= " "$held_log" &&
    fail "the held run went on before the other run ended: hold it longer on a machine this slow"
  held_status=0
  wait "$held" || held_status=$?
  tr -d '\r' <"$work/err-held" >"$work/err-held.txt"
}

# The refusals of a write to FILE: changed since it was read, or locked by another writer.
changed_refusal() {
  echo "$1: cannot be written: it has changed since it was opened; open it again"
}
locked_refusal() {
  echo "$1: cannot be written: it is locked by another program (another Tarvik, or a program that is reading or writing it); close the other program and run the command again"
}

# A restore and a massage at once, each held at one call while the other runs whole: one that
# has read the mission file and finds it written since is refused, and so is one that finds it
# locked by the other; the run that writes leaves its whole result.
case_restore_racing_a_massage() {
  needs_strace
  local original=$sample/campaign/campgn01.mis massaged=$golden/campgn01.mis
  cp "$massaged" "$mission"
  run massage "$mission" --seed 2 --no-backup
  cp "$mission" ../seed2-of-massaged

  # The massage comes while the restore, which has read both files, waits to lock the file.
  cp "$massaged" "$mission"
  cp "$original" "$mission.bak"
  start_held_at flock restore "$mission"
  run massage "$mission" --seed 2
  expect_status 0
  finish_held
  [[ $held_status -eq 1 && $(cat "$work/err-held.txt") == "$(changed_refusal "$mission")" ]] ||
    fail "a restore of a file written since it was read was not refused as changed"
  { cmp -s "$mission" ../seed2-of-massaged && cmp -s "$mission.bak" "$massaged"; } ||
    fail "the refused restore did not leave the massage's result"

  # The restore comes while the massage, which has read the file, waits to lock it.
  cp "$massaged" "$mission"
  cp "$original" "$mission.bak"
  start_held_at flock massage "$mission" --seed 2
  run restore "$mission"
  expect_status 0
  finish_held
  [[ $held_status -eq 1 && $(cat "$work/err-held.txt") == "$(changed_refusal "$mission")" ]] ||
    fail "a massage of a file restored since it was read was not refused as changed"
  { cmp -s "$mission" "$original" && cmp -s "$mission.bak" "$massaged"; } ||
    fail "the refused massage did not leave the restore's result"

  # The massage comes while the restore holds the file's lock, about to replace it.
  cp "$massaged" "$mission"
  cp "$original" "$mission.bak"
  start_held_at renameat2 restore "$mission"
  run massage "$mission" --seed 2
  expect_status 1
  [[ $(cat "$work/err") == "$(locked_refusal "$mission")" ]] || fail "the massage was not refused as locked"
  finish_held
  [[ $held_status -eq 0 ]] || fail "the restore holding the lock did not write: $(cat "$work/err-held.txt")"
  { cmp -s "$mission" "$original" && cmp -s "$mission.bak" "$massaged"; } ||
    fail "the restore did not leave its result"
  [[ $(find ../campaign -type f | wc -l) -eq 3 ]] || fail "a file was left behind"
}

# Two writers of one report, each the report of another campaign: one held at one call while
# the other writes whole. A writer that finds the report locked is refused; one that opened the
# old report before the other replaced it writes over the new one; none leaves a report torn or
# mixed, or a file behind.
case_concurrent_report_writers() {
  needs_strace
  cp "$golden/campgn01.mis" ../massaged.mis
  cp ../campaign/campgn01.dat ../massaged.dat
  run report "$mission" -o ../report-of-original.txt
  run report ../massaged.mis -o ../report-of-massaged.txt
  cmp -s ../report-of-original.txt ../report-of-massaged.txt && fail "the two reports are alike"

  # The second comes while the first holds the report's lock, about to replace it.
  echo "an old report" >../report.txt
  start_held_at renameat2 report "$mission" -o ../report.txt
  run report ../massaged.mis -o ../report.txt
  expect_status 1
  [[ $(cat "$work/err") == "$(locked_refusal ../report.txt)" ]] ||
    fail "the second writer was not refused as locked"
  finish_held
  [[ $held_status -eq 0 ]] || fail "the writer holding the lock did not write: $(cat "$work/err-held.txt")"
  expect_same_file ../report.txt ../report-of-original.txt

  # The second writes whole while the first, which has opened the old report, waits to lock
  # it: the first then writes over the second's report.
  echo "an old report" >../report.txt
  start_held_at flock report "$mission" -o ../report.txt
  run report ../massaged.mis -o ../report.txt
  expect_status 0
  expect_same_file ../report.txt ../report-of-massaged.txt
  finish_held
  [[ $held_status -eq 0 ]] || fail "the first writer did not write over the second's report: $(cat "$work/err-held.txt")"
  expect_same_file ../report.txt ../report-of-original.txt
  [[ $(find .. -maxdepth 1 -name '*tarvik-*' | wc -l) -eq 0 ]] || fail "a temporary file was left"
}

# complete WORD...: the completions bash offers for the command line WORD..., the last word
# being the one completed, one a line, sorted.
complete_words() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tarvik_cli
    printf "%s\n" "${COMPREPLY[@]}"' _ "$here/../../packaging/linux/tarvik-cli.bash-completion" \
    "$@" | sort
}

# The bash completion offers the commands, the options of each (those its help lists) and the
# campaign mission files.
case_bash_completion() {
  [[ -z ${runner[*]} ]] || skip "the bash completion is for Linux"
  [[ $(complete_words tarvik-cli ma) == massage ]] || fail "tarvik-cli ma: not massage"
  [[ $(complete_words tarvik-cli massage --s | tr '\n' ' ') == "--seed --setup --start-dir " ]] ||
    fail "tarvik-cli massage --s: not the three options"
  [[ $(complete_words tarvik-cli help re | tr '\n' ' ') == "report restore " ]] ||
    fail "tarvik-cli help re: not the two commands"
  mkdir ../campaign/older
  [[ $(complete_words tarvik-cli check ../campaign/ | tr '\n' ' ') == "../campaign/campgn01.mis ../campaign/older " ]] ||
    fail "the mission file: not the .mis file and the folder"
  [[ $(complete_words tarvik-cli massage "$mission" --data-dir ../d) == ../data ]] ||
    fail "--data-dir: not the folder"

  local command
  for command in massage report check restore; do
    run "$command" --help
    sed -n '/^Options:/,/^$/s/^  \(-[^ ]*\).*/\1/p' "$work/out" | tr ',' '\n' | sort >"$work/help-options"
    complete_words tarvik-cli "$command" - >"$work/completed-options"
    diff "$work/help-options" "$work/completed-options" >&2 ||
      fail "$command: the completion's options are not those of its help"
  done
}

if [[ $case_name == regenerate-golden ]]; then
  regenerate_golden
elif declare -F "case_$case_name" >/dev/null; then
  "case_$case_name"
else
  echo "end_to_end.sh: no case $case_name" >&2
  exit 2
fi
