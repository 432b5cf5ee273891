#!/usr/bin/env bash
# End-to-end tests of tarvik-cli: each case runs the program as a process on a fresh copy of
# the sample install (examples/sim), started from its Utility8 folder as the window would be.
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
# The project's one version number, as CMake takes it.
version=$(sed -n 's/^project(Tarvik VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")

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

expect_no_errors() {
  [[ ! -s $work/err ]] || fail "standard error is not empty"
}

expect_same_file() {
  cmp -s "$1" "$2" || fail "$1 differs from $2"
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

case_golden() {
  massage_with_reports
  expect_status 0
  expect_same_file "$work/out" "$golden/massage.stdout"
  expect_same_file "$work/err" "$golden/massage.stderr"
  expect_same_file "$mission" "$golden/campgn01.mis"
  expect_same_file ../report-before.txt "$golden/report-before.txt"
  expect_same_file ../report-after.txt "$golden/report-after.txt"
  expect_same_file "$mission.bak" "$sample/campaign/campgn01.mis"
  expect_same_file ../campaign/campgn01.dat "$sample/campaign/campgn01.dat"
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

case_output_elsewhere() {
  run massage "$mission" --output ../massaged.mis
  expect_status 0
  expect_no_errors
  expect_same_file ../massaged.mis "$golden/campgn01.mis"
  expect_same_file "$mission" "$sample/campaign/campgn01.mis"
  [[ ! -e ../massaged.mis.bak && ! -e $mission.bak ]] || fail "a backup was made of nothing"
}

case_dry_run() {
  local before
  before=$(snapshot)
  run massage "$mission" --dry-run
  expect_status 0
  expect_no_errors
  grep -qx "Mission file: *../campaign/campgn01.mis not written (dry run)" "$work/out" ||
    fail "the summary does not say that nothing was written"
  [[ $(snapshot) == "$before" ]] || fail "a dry run changed or added a file"
}

# The change list previews a massage on standard output without touching a file, and is
# written like a report beside a real one, with the platform's line ends: CR LF on Windows.
case_changes() {
  if [[ -n ${runner[*]} ]]; then
    sed 's/$/\r/' "$golden/changes.txt" >"$work/changes.golden"
  else
    cp "$golden/changes.txt" "$work/changes.golden"
  fi
  local before
  before=$(snapshot)
  run massage "$mission" --dry-run --changes -
  expect_status 0
  expect_no_errors
  head -c "$(wc -c <"$work/changes.golden")" "$work/out.raw" | cmp -s - "$work/changes.golden" ||
    fail "the change list on standard output differs from the golden one"
  [[ $(snapshot) == "$before" ]] || fail "a dry run with a change list changed or added a file"

  run massage "$mission" --changes ../changes.txt
  expect_status 0
  expect_no_errors
  expect_same_file ../changes.txt "$work/changes.golden"
  expect_same_file "$mission" "$golden/campgn01.mis"
  grep -qx "Changes: *../changes.txt" "$work/out" ||
    fail "the summary does not name the change list"
}

# A flight that flies no cruise altitude shows "-", and a line says what that means; the
# counts of the summary are the list's: renumbered escorts are no repairs.
case_changes_legend() {
  cp "$here/fixtures/check_problems.mis" "$here/fixtures/check_problems.dat" ../campaign/
  run massage ../campaign/check_problems.mis --dry-run --changes -
  expect_status 0
  [[ $(sed -n 5p "$work/out") == 'Altitude "-": no waypoint of the flight takes the cruise altitude' ]] ||
    fail "no legend for an altitude of -"
  run massage "$mission" --dry-run --changes -
  [[ $(grep -c "escort repaired" "$work/out") -eq 1 ]] || fail "not one escort repaired"
  grep -qx "Escorts repaired: *1" "$work/out" || fail "the summary counts other repairs"
  [[ $(grep -c "escort renumbered" "$work/out") -eq 7 ]] || fail "not seven escorts renumbered"
  grep -qx "Retyped to Offensive Patrol: *1" "$work/out" || fail "the summary's retyping count"
  ! grep -q '^Altitude "-"' "$work/out" || fail "a legend for an altitude that no flight shows"
}

case_report() {
  run report "$mission" -o -
  expect_status 0
  expect_no_errors
  expect_same_file "$work/out.raw" "$golden/report-before.txt"
  run report "$mission"
  expect_status 0
  expect_same_file MissionReport.txt "$golden/report-before.txt"
  expect_same_file "$mission" "$sample/campaign/campgn01.mis"
}

case_seed() {
  run massage "$mission" --seed -1 --output ../fixed-seed.mis
  expect_status 0
  expect_same_file ../fixed-seed.mis "$golden/campgn01.mis"
  run massage "$mission" --seed 7 --output ../seed-7.mis
  expect_status 0
  grep -qx "Seed: *7" "$work/out" || fail "the summary does not name seed 7"
  ! cmp -s ../seed-7.mis "$golden/campgn01.mis" || fail "seed 7 gave the fixed seed's result"
  run massage "$mission" --seed=-2147483648 --output ../seed-lowest.mis
  expect_status 0
}

case_backup() {
  run massage "$mission"
  expect_status 0
  expect_same_file "$mission.bak" "$sample/campaign/campgn01.mis"
  # A second massage without a backup leaves the first backup as it was.
  run massage "$mission" --no-backup
  expect_status 0
  expect_same_file "$mission.bak" "$sample/campaign/campgn01.mis"
  ! cmp -s "$mission" "$golden/campgn01.mis" || fail "the second massage wrote nothing"
  # On a fresh copy --no-backup makes no backup at all.
  cp "$sample/campaign/campgn01.mis" "$mission"
  rm "$mission.bak"
  run massage "$mission" --no-backup
  expect_status 0
  [[ ! -e $mission.bak ]] || fail "--no-backup made a backup"
  expect_same_file "$mission" "$golden/campgn01.mis"
}

# The .bak is Tarvik's own name: a link there, to another file or to the mission file itself,
# is replaced as a name, what it leads to is left as it was, and the backup is then the previous
# mission file as a file of its own.
case_backup_name_is_its_own() {
  [[ -z ${runner[*]} ]] || skip "wine shows symbolic links as plain files"
  local leads_to
  for leads_to in ../elsewhere.txt campgn01.mis; do
    cp "$sample/campaign/campgn01.mis" "$mission"
    rm -f "$mission.bak"
    echo "a file of the player's" >../elsewhere.txt
    ln -s "$leads_to" "$mission.bak"
    run massage "$mission"
    expect_status 0
    [[ ! -L $mission.bak ]] || fail "$leads_to: the backup is still a link"
    expect_same_file "$mission.bak" "$sample/campaign/campgn01.mis"
    expect_same_file "$mission" "$golden/campgn01.mis"
    [[ $(cat ../elsewhere.txt) == "a file of the player's" ]] || fail "$leads_to: the file the link led to was written"
    grep -qx "Mission file: *$mission written, the previous file kept as $mission.bak" "$work/out" ||
      fail "$leads_to: the summary does not say the backup was kept"
  done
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
  [[ $(cat "$work/err") == "$mission: cannot be written: it is locked by another program (another Tarvik, or a program that is reading or writing it)" ]] ||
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

case_player_flight_dropped() {
  # Every fighter flight of another squadron is dropped in this period, so the flight the
  # player escorts goes, and the player's flight with it.
  sed -i '/^"Early 1917"/s/,0\.15,/,1.0,/' Tarvik.ini
  cp "$here/fixtures/player_escort.mis" "$here/fixtures/player_escort.dat" ../campaign/
  local before
  before=$(snapshot)
  run massage ../campaign/player_escort.mis --report-after ../report-after.txt
  expect_status 3
  [[ $(cat "$work/err") == "Tarvik failed: don't freak - happens sometimes.  Play without tarvik or make a new mission" ]] ||
    fail "the player's flight was dropped without the window's message"
  grep -qx "Mission file: *../campaign/player_escort.mis not written: the massage dropped the player's own flight" \
    "$work/out" || fail "the summary does not say why nothing was written"
  rm ../report-after.txt
  [[ $(snapshot) == "$before" ]] || fail "the mission file was written"
}

case_broken_setup() {
  head -n 5 Tarvik.ini >Tarvik.short && mv Tarvik.short Tarvik.ini
  local before
  before=$(snapshot)
  for command in massage report check; do
    run "$command" "$mission"
    expect_status 1
    [[ $(wc -l <"$work/err") -eq 1 ]] || fail "$command: not one line on standard error"
    grep -q "^Error # [0-9]* " "$work/err" || fail "$command: no \"Error # \" line"
    [[ ! -s $work/out ]] || fail "$command: a summary after a failure"
  done
  [[ $(snapshot) == "$before" ]] || fail "a failed start-up changed or added a file"
}

case_missing_data() {
  run massage "$mission" --data-dir ../nowhere
  expect_status 1
  grep -q "squadron.dat\|Brenlow.txt" "$work/err" || fail "the message names no data file"
  run massage ../campaign/campgn09.mis
  expect_status 1
  grep -q "campgn09" "$work/err" || fail "the message does not name the missing campaign"
}

case_truncated_mission() {
  head -c 10000 "$sample/campaign/campgn01.mis" >"$mission"
  local before
  before=$(snapshot)
  for command in massage check; do
    run "$command" "$mission"
    expect_status 1
    [[ $(wc -l <"$work/err") -eq 1 ]] || fail "$command: not one line on standard error"
    grep -q "campgn01.mis" "$work/err" || fail "$command: the message does not name the file"
  done
  [[ $(snapshot) == "$before" ]] || fail "a truncated mission file was changed"
}

# A refusal names the file it keeps and why; the undo copy of a write is kept as well.
case_never_replaces_what_it_reads() {
  cp "$mission" "$mission.bak"
  local before
  before=$(snapshot)
  local undo="cannot be written: it would replace campgn01.mis.bak, the copy of campgn01.mis that undoes its last write"
  local -a cases=(
    "report $mission -o ../campaign/../campaign/campgn01.mis|../campaign/../campaign/campgn01.mis: cannot be written: it would replace campgn01.mis, which Tarvik reads"
    "massage $mission --report-after ../campaign/campgn01.dat|../campaign/campgn01.dat: cannot be written: it would replace campgn01.dat, which Tarvik reads"
    "massage $mission --report-before Tarvik.ini|Tarvik.ini: cannot be written: it would replace Tarvik.ini, which Tarvik reads"
    "massage $mission --dry-run --changes ../campaign/campgn01.mis|../campaign/campgn01.mis: cannot be written: it would replace campgn01.mis, which Tarvik reads"
    "massage $mission --output ../data/simpatch/squadron.dat|../data/simpatch/squadron.dat: cannot be written: it would replace squadron.dat, which Tarvik reads"
    "report $mission -o ../data/simpatch/Brenlow.txt|../data/simpatch/Brenlow.txt: cannot be written: it would replace Brenlow.txt, which Tarvik reads"
    "massage $mission --output ../new.mis --report-after ../new.mis|../new.mis: cannot be written: it would replace new.mis, where the massaged campaign goes"
    "report $mission -o ../campaign/campgn01.mis.bak|../campaign/campgn01.mis.bak: $undo"
    "massage $mission --no-backup --report-after ../campaign/campgn01.mis.bak|../campaign/campgn01.mis.bak: $undo"
    "massage $mission --dry-run --changes ../campaign/campgn01.mis.bak|../campaign/campgn01.mis.bak: $undo"
  )
  local entry arguments
  for entry in "${cases[@]}"; do
    arguments=${entry%%|*}
    # shellcheck disable=SC2086 # the words of a case are separate arguments
    run $arguments
    expect_status 1
    [[ $(cat "$work/err") == "${entry#*|}" ]] || fail "\"$arguments\": not its message"
    [[ $(snapshot) == "$before" ]] || fail "\"$arguments\" changed a file"
  done
  # An empty path is a mistake, not a request to write in place.
  run massage "$mission" --output ""
  expect_status 2
  [[ $(snapshot) == "$before" ]] || fail "an empty --output changed a file"
}

# A file that is no campaign, or a campaign without its companion file, is told in the player's
# words first, the bytes that show it in brackets.
# A pipe or a device behind the mission file's name is refused at once, never waited on or read
# without end; bytes after the last record are counted, and the written file leaves them out.
case_odd_inputs() {
  [[ -z ${runner[*]} ]] || skip "wine shows no named pipes or devices"
  cp "$mission" ../original.mis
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
  rm "$mission"

  { cat ../original.mis && head -c 1000 /dev/urandom; } >"$mission"
  cp "$mission" ../with-bytes.mis
  run check "$mission"
  expect_status 1
  grep -qx "$mission: 1000 bytes after the last record are no part of the campaign; a write leaves them out" \
    "$work/out" || fail "check does not name the bytes after the last record"
  run massage "$mission"
  expect_status 0
  grep -qx "After the last record:       1000 bytes, left out of the file written" "$work/out" ||
    fail "the summary does not name the bytes left out"
  expect_same_file "$mission" "$golden/campgn01.mis"
  expect_same_file "$mission.bak" ../with-bytes.mis
}

case_not_a_campaign() {
  local -a cases=(
    "check Tarvik.ini|Tarvik.ini: this is a setup file, not a campaign mission file (its header gives "
    "check ../campaign/text.mis|../campaign/text.mis: this is a text file, not a campaign mission file (its header gives "
    "check ../data/simpatch/squadron.dat|../data/simpatch/squadron.dat: this is not a campaign mission file (its header gives "
    "check ../campaign/short.mis|../campaign/short.mis: the file ends inside its header (12 of 17 bytes; is it a campaign mission file?)"
    "check ../campaign/alone.mis|../campaign/alone.dat: the campaign's companion file (kept by the simulator beside alone.mis) cannot be opened: the file does not exist"
    "check ../campaign/cut.mis|../campaign/cut.dat: the file is too short for the campaign values (the count of the first list from byte 3343 runs past its 3300 bytes; is it the campaign's companion file?)"
  )
  cp ../data/simpatch/Brenlow.txt ../campaign/text.mis
  cp ../campaign/campgn01.dat ../campaign/text.dat
  head -c 12 "$mission" >../campaign/short.mis
  cp ../campaign/campgn01.dat ../campaign/short.dat
  cp "$mission" ../campaign/alone.mis
  cp "$mission" ../campaign/cut.mis
  head -c 3300 ../campaign/campgn01.dat >../campaign/cut.dat
  local entry arguments
  for entry in "${cases[@]}"; do
    arguments=${entry%%|*}
    # shellcheck disable=SC2086 # the words of a case are separate arguments
    run $arguments
    expect_status 1
    [[ $(cat "$work/err") == "${entry#*|}"* ]] || fail "\"$arguments\": not its message"
  done
}

# A read-only mission file is refused with what allows writing it on this system.
case_read_only() {
  chmod a-w "$mission"
  run massage "$mission"
  expect_status 1
  if [[ -n ${runner[*]} ]]; then
    [[ $(cat "$work/err") == "$mission: cannot be written: it is read-only; clear Read-only in its Properties to let Tarvik replace it" ]] ||
      fail "not the Windows advice"
  else
    [[ $(cat "$work/err") == "$mission: cannot be written: it is read-only; allow writing (chmod u+w '$mission') to let Tarvik replace it" ]] ||
      fail "not the advice of chmod"
  fi
  expect_same_file "$mission" "$sample/campaign/campgn01.mis"
}

case_failed_write_keeps_no_report_after() {
  chmod a-w "$mission"  # refused only once the reports are written
  local before
  before=$(snapshot)
  massage_with_reports --changes ../changes.txt
  expect_status 1
  grep -q "campgn01.mis: cannot be written" "$work/err" || fail "no message naming the file"
  [[ ! -e ../report-after.txt ]] || fail "a report of an unsaved massage was left"
  [[ ! -e ../changes.txt ]] || fail "a change list of an unsaved massage was left"
  rm ../report-before.txt
  [[ $(snapshot) == "$before" ]] || fail "a file was changed"
  # Texts there already, as an earlier run or a report command left them, stay as they were.
  echo "an older report" >../report-after.txt
  echo "an older change list" >../changes.txt
  before=$(snapshot)
  run massage "$mission" --report-after ../report-after.txt --changes ../changes.txt
  expect_status 1
  [[ $(snapshot) == "$before" ]] || fail "a failed massage changed or removed a text"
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

  local i seed alone taken=0 changed=0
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
    # Every run either wrote and says so, or wrote nothing and says why.
    for seed in 1 2; do
      if ((statuses[seed] == 0)); then
        grep -q "^Mission file: .* written, the previous file kept as $mission.bak" "$work/out-$seed" ||
          fail "pair $i: run $seed exited 0 without saying it wrote"
      elif [[ $(cat "$work/message-$seed") == "$mission: cannot be written: it is locked by another program (another Tarvik, or a program that is reading or writing it)" ]]; then
        taken=$((taken + 1))
      elif [[ $(cat "$work/message-$seed") == "$mission: cannot be written: it has changed since it was opened; open it again" ]]; then
        changed=$((changed + 1))
      else
        fail "pair $i: run $seed exited ${statuses[seed]}: $(cat "$work/message-$seed")"
      fi
    done
    if ((statuses[1] == 0 && statuses[2] == 0)); then
      # One after the other: the backup is what the second run read, the first run's file.
      { cmp -s "$mission" ../after-1-2 && cmp -s "$mission.bak" ../after-1; } ||
        { cmp -s "$mission" ../after-2-1 && cmp -s "$mission.bak" ../after-2; } ||
        fail "pair $i: both ran, but the files are not those of one run after the other"
    elif ((statuses[1] == 0 || statuses[2] == 0)); then
      alone=$((statuses[1] == 0 ? 1 : 2))
      { cmp -s "$mission" "../after-$alone" && cmp -s "$mission.bak" ../v0; } ||
        fail "pair $i: run $alone alone wrote, but the files are not its result and the original"
    else
      fail "pair $i: both runs were refused"
    fi
    [[ $(find ../campaign -type f | wc -l) -eq 3 ]] || fail "pair $i: a file was left behind"
  done
  echo "$pairs pairs; refused: $taken while the other wrote, $changed as changed since read"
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

# A campaign and a report that are symbolic links to files kept elsewhere are written where
# the links lead, and stay links.
case_links() {
  [[ -z ${runner[*]} ]] || skip "wine shows symbolic links as plain files"
  mkdir ../kept ../reports
  mv ../campaign/campgn01.mis ../campaign/campgn01.dat ../kept/
  ln -s ../kept/campgn01.mis ../campaign/campgn01.mis
  ln -s "$work/sim/kept/campgn01.dat" ../campaign/campgn01.dat
  ln -s reports/after.txt ../report-after.txt
  run massage "$mission" --report-after ../report-after.txt
  expect_status 0
  [[ -L $mission && -L ../report-after.txt ]] || fail "a link was replaced by a file"
  expect_same_file ../kept/campgn01.mis "$golden/campgn01.mis"
  expect_same_file ../kept/campgn01.mis.bak "$sample/campaign/campgn01.mis"
  expect_same_file ../reports/after.txt "$golden/report-after.txt"
  [[ $(ls ../campaign) == $'campgn01.dat\ncampgn01.mis' ]] || fail "a file was made beside the link"
  grep -qx "Mission file: *$mission written, the previous file kept as $work/sim/kept/campgn01.mis.bak" \
    "$work/out" || fail "the summary does not name the backup where it is"

  # A link to a file the run reads is refused, whatever its own name.
  ln -s kept/campgn01.dat ../innocent.txt
  local before
  before=$(snapshot)
  run report "$mission" -o ../innocent.txt
  expect_status 1
  grep -qx "../innocent.txt: cannot be written: it would replace campgn01.dat, which Tarvik reads" "$work/err" ||
    fail "a link to the companion file was not refused"
  [[ $(snapshot) == "$before" ]] || fail "a file was changed"
}

# A start folder reached through a symbolic link to Utility8 finds the data folder beside
# Utility8, whether it is named with --start-dir or is the current folder.
case_start_dir_link() {
  [[ -z ${runner[*]} ]] || skip "wine shows symbolic links as plain folders"
  mkdir "$work/elsewhere"
  ln -s "$work/sim/Utility8" "$work/elsewhere/Utility8"
  run massage "$mission" --dry-run --start-dir "$work/elsewhere/Utility8"
  expect_status 0
  cd "$work/elsewhere/Utility8"
  run massage "$work/sim/campaign/campgn01.mis" --dry-run
  expect_status 0
}

# An install copied from Windows keeps the case its installer chose, and Windows finds every
# name whatever its case: so does Tarvik, for the names it derives or fixes.
case_names_in_upper_case() {
  mv ../data ../Data && mv ../Data/simpatch ../Data/SimPatch
  mv ../Data/SimPatch/Brenlow.txt ../Data/SimPatch/BRENLOW.TXT
  mv ../Data/SimPatch/squadron.dat ../Data/SimPatch/SQUADRON.DAT
  mv Tarvik.ini TARVIK.INI
  mv ../campaign/campgn01.mis ../campaign/CAMPGN01.MIS
  mv ../campaign/campgn01.dat ../campaign/CAMPGN01.DAT
  local upper=../campaign/CAMPGN01.MIS
  run massage "$upper" --report-after ../report-after.txt
  expect_status 0
  expect_same_file "$upper" "$golden/campgn01.mis"
  expect_same_file ../report-after.txt "$golden/report-after.txt"
  # Nothing is written over a file read, by the name it was found under.
  local before
  before=$(snapshot)
  run report "$upper" -o ../campaign/CAMPGN01.DAT
  expect_status 1
  # (Under wine the name is the one derived: its file system finds it whatever the case.)
  grep -qix "../campaign/CAMPGN01.DAT: cannot be written: it would replace CAMPGN01.DAT, which Tarvik reads" "$work/err" ||
    fail "the companion file found in upper case was not kept"
  [[ $(snapshot) == "$before" ]] || fail "a file was changed"

  if [[ -n ${runner[*]} ]]; then
    return  # wine finds one of two such names itself
  fi
  # Two names that differ only in case, and neither exact: which one is meant is not known.
  cp ../Data/SimPatch/BRENLOW.TXT ../Data/SimPatch/brenlow.txt
  run check "$upper"
  expect_status 1
  [[ $(cat "$work/err") == "Error # 2 $work/sim/Data/SimPatch/Brenlow.txt: cannot be opened: more than one file has its name but for the case of letters: BRENLOW.TXT and brenlow.txt" ]] ||
    fail "two matching names were not refused naming both"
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

  # The campaign was written before the summary failed: the message says so.
  "$exe" massage "$mission" >/dev/full 2>"$work/err" && status=0 || status=$?
  expect_status 1
  [[ $(cat "$work/err") == "standard output: cannot be written: No space left on device; the campaign was written all the same ($mission written, the previous file kept as $mission.bak)" ]] ||
    fail "a written campaign with a full standard output"
  expect_same_file "$mission" "$golden/campgn01.mis"
  "$exe" restore "$mission" --dry-run >/dev/full 2>"$work/err" && status=0 || status=$?
  expect_status 1
  "$exe" restore "$mission" >/dev/full 2>"$work/err" && status=0 || status=$?
  expect_status 1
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

# Each slip is named with what was expected there, and the nearest known word when one is close.
case_usage_errors() {
  local -a cases=(
    "|no command given; the commands are massage, report, check and restore"
    "masage $mission|unknown command 'masage'; did you mean 'massage'?"
    "frobnicate $mission|unknown command 'frobnicate'; the commands are massage, report, check and restore"
    "help bogus|unknown command 'bogus'; the commands are massage, report, check and restore"
    "help massage $mission|unexpected argument '$mission' (help takes one command name)"
    "--versio|unknown option '--versio'; did you mean '--version'?"
    "--dry-run massage $mission|unknown option '--dry-run' before the command; --dry-run goes after it, as in tarvik-cli massage MISSION --dry-run"
    "massage|massage needs MISSION: the campaign mission file (campgn??.mis)"
    "check|check needs MISSION: the campaign mission file (campgn??.mis)"
    "massage $mission --bogus|unknown option '--bogus' for massage"
    "massage $mission --dryrun|unknown option '--dryrun' for massage; did you mean '--dry-run'?"
    "massage $mission --seed many|--seed: 'many' is not a whole number from -2147483648 to 2147483647"
    "massage $mission --seed 2147483648|--seed: '2147483648' is not a whole number from -2147483648 to 2147483647"
    "massage $mission --seed 1 --seed 2|--seed is given twice; give it once"
    "massage $mission --dry-run=false|--dry-run takes no value, but was given 'false'"
    "massage $mission --output|--output takes the path of a file, and none follows it"
    "report $mission -o|-o takes the path of a file, and none follows it"
    "check $mission --start-dir --setup Tarvik.ini|--start-dir takes the path of a folder, and none follows it"
    "massage $mission x.mis -o|unexpected arguments 'x.mis' '-o' (massage takes one MISSION)"
  )
  local entry arguments
  for entry in "${cases[@]}"; do
    arguments=${entry%%|*}
    # shellcheck disable=SC2086 # the words of a case are separate arguments
    run $arguments
    expect_status 2
    printf '%s\n' "${entry#*|}" "Run with --help for more information." >"$work/expected"
    diff "$work/expected" "$work/err" >&2 || fail "\"$arguments\": not its message"
    [[ ! -s $work/out ]] || fail "\"$arguments\": standard output is not empty"
    [[ ! -e $mission.bak ]] || fail "\"$arguments\" wrote the mission file"
  done
  for arguments in --version -V version VERSION; do
    run "$arguments"
    expect_status 0
    [[ $(cat "$work/out") == "tarvik-cli $version" ]] || fail "$arguments"
  done
  run --help
  expect_status 0
  grep -q "massage" "$work/out" || fail "--help does not list the commands"
}

case_help_texts() {
  run --help
  expect_status 0
  cp "$work/out" "$work/main-help"
  grep -q "^Exit status: 0 done; 1 failed" "$work/main-help" || fail "--help gives no exit statuses"
  grep -q "<name>.bak, one generation" "$work/main-help" || fail "--help does not give the .bak rule"
  run help
  expect_status 0
  expect_same_file "$work/out" "$work/main-help"
  # Each command lists the exit statuses it can give, and only those.
  local -a statuses=(
    "massage|Exit status: 0 done; 1 failed (the mission file is left as it was); 2 usage error; 3 the massage dropped the player's own flight (nothing written)."
    "report|Exit status: 0 done; 1 failed; 2 usage error."
    "check|Exit status: 0 no problems found; 1 problems found, or the campaign cannot be read; 2 usage error."
  )
  local entry command
  for entry in "${statuses[@]}"; do
    command=${entry%%|*}
    run "$command" --help
    cp "$work/out" "$work/command-help"
    grep -q "^Output: " "$work/command-help" || fail "$command --help: not where its output goes"
    [[ $(sed -n '/^Exit status: /,$p' "$work/command-help" | tr '\n' ' ') == "${entry#*|} " ]] ||
      fail "$command --help: not its exit statuses"
    run help "$command"
    expect_status 0
    expect_same_file "$work/out" "$work/command-help"
  done
}

case_slips() {
  run Massage "$mission" --dry-run
  expect_status 0
  run CHECK "$mission"
  expect_status 0
  local -a cases=(
    "massage ../campaign:MISSION: ../campaign is a folder; give the path of a file"
    "massage $mission --output .:--output: . is a folder; give the path of a file"
    "report $mission -o ..:--output: .. is a folder; give the path of a file"
    "check $mission --setup .:--setup: . is a folder; give the path of a file"
  )
  local entry
  for entry in "${cases[@]}"; do
    # shellcheck disable=SC2086 # the words of a case are separate arguments
    run ${entry%%:*}
    expect_status 2
    [[ $(head -n 1 "$work/err") == "${entry#*:}" ]] || fail "\"${entry%%:*}\": not the folder message"
  done
  [[ ! -e $mission.bak ]] || fail "a slip wrote the mission file"
  # A folder deleted under a running shell; Windows keeps a process's current folder.
  if [[ $exe != *.exe ]]; then
    mkdir ../gone
    (cd ../gone && rmdir ../gone && "$exe" check "$work/sim/campaign/campgn01.mis" \
      >"$work/out" 2>"$work/err") && status=0 || status=$?
    expect_status 1
    grep -q "^The current folder cannot be found (.*); it may have been deleted or moved: start tarvik-cli from the simulator's Utility8 folder, or give that folder with --start-dir$" \
      "$work/err" || fail "a deleted current folder"
  fi
}

case_wrong_folder() {
  cd ../campaign
  run check campgn01.mis
  expect_status 1
  grep -q "Tarvik.ini: cannot be opened: .*Tarvik looks for it in its start folder, here the current folder .*campaign: start tarvik-cli from the simulator's Utility8 folder, or give that folder with --start-dir$" \
    "$work/err" || fail "the message does not say where Tarvik looked"
  run check campgn01.mis --start-dir ../Utility8
  expect_status 0
  # Found in capitals, Tarvik.ini is no sign of the wrong folder: another file missing is not.
  mv ../Utility8/Tarvik.ini ../Utility8/TARVIK.INI
  rm ../data/simpatch/Brenlow.txt
  run check campgn01.mis --start-dir ../Utility8
  expect_status 1
  [[ $(cat "$work/err") == "Error # 1 "*"simpatch"?"Brenlow.txt: cannot be opened: the file does not exist" ]] ||
    fail "a missing Brenlow.txt is blamed on the start folder"
}

# Started elsewhere, the command line takes the Utility8 folder last chosen in the window.
case_remembered_start_folder() {
  [[ $exe != *.exe ]] || skip "wine sets APPDATA itself"
  cd ../campaign
  mkdir -p "$XDG_CONFIG_HOME/tarvik"
  printf '# settings\nStartFolder=%s\n' "$work/sim/Utility8" >"$XDG_CONFIG_HOME/tarvik/settings.conf"
  run check campgn01.mis
  expect_status 0
  # A remembered folder that no longer holds Tarvik.ini is named with the current one.
  mv ../Utility8 ../Moved8
  run check campgn01.mis
  expect_status 1
  grep -q "Tarvik.ini: cannot be opened: .*Tarvik looks for it in its start folder, here the current folder .*campaign, then in the Utility8 folder last chosen in the window, $work/sim/Utility8, which has none either: start tarvik-cli from the simulator's Utility8 folder, or give that folder with --start-dir$" \
    "$work/err" || fail "the message does not name both folders"
}

case_check_clean() {
  local before
  before=$(snapshot)
  run check "$mission"
  expect_status 0
  expect_no_errors
  [[ $(cat "$work/out") == "No problems found in $mission" ]] || fail "a clean campaign"
  [[ $(snapshot) == "$before" ]] || fail "check changed a file"
  # The massage leaves a campaign that checks clean too.
  cp "$golden/campgn01.mis" ../campaign/massaged.mis
  cp ../campaign/campgn01.dat ../campaign/massaged.dat
  run check ../campaign/massaged.mis
  expect_status 0
}

# patch FILE OFFSET VALUE: stores a 32-bit little-endian value at a byte offset.
patch() {
  printf '%b' "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($3 & 255)) $(($3 >> 8 & 255)) \
    $(($3 >> 16 & 255)) $(($3 >> 24 & 255)))" |
    dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

case_check_broken() {
  patch "$mission" 8 99   # PlayerFlightId
  patch "$mission" 17 5   # the FlightId of the first flight
  local before
  before=$(snapshot)
  run check "$mission"
  expect_status 1
  expect_no_errors
  printf '%s\n' \
    "PlayerFlightId 99 names no flight" \
    "Flight 5 is at position 0; flights must be numbered by their position" \
    >"$work/expected"
  diff "$work/expected" "$work/out" >&2 || fail "the problems listed"
  [[ $(snapshot) == "$before" ]] || fail "check changed a file"
}

# expect_fixture_problems FIXTURE PROBLEM...: check lists exactly these problems of the fixture
# campaign, and nothing else.
expect_fixture_problems() {
  local fixture=$1
  shift
  cp "$here/fixtures/$fixture.mis" "$here/fixtures/$fixture.dat" ../campaign/
  run check "../campaign/$fixture.mis"
  expect_status 1
  expect_no_errors
  printf '%s\n' "$@" >"$work/expected"
  diff "$work/expected" "$work/out" >&2 || fail "$fixture: the problems listed"
}

# The problems that would otherwise show only as an empty "Plane: ", a squadron "Unknown" or an
# escort message of the massage.
case_check_problems() {
  expect_fixture_problems check_problems \
    "Flight 0, plane 4: aircraft type 45 has no row in Brenlow.txt" \
    "Flight 1: squadron 195 is not in squadron.dat" \
    "Flight 2 escorts flight 0, but flight 0 has no rendevous waypoint to meet it at"
}

# Escorts and rendevous waypoints that do not match in number, more escorts or fewer: the
# massage's own escort check would complain of both.
case_check_escort_counts() {
  expect_fixture_problems escort_counts \
    "Flight 0 has 1 rendevous waypoint (waypoint 2), but 2 flights escort it" \
    "Flight 3 has 2 rendevous waypoints (waypoints 2, 3), but 1 flight escorts it"
}

# A massage tells first what check finds, then massages as it would have.
case_warnings_before_massage() {
  cp "$here/fixtures/check_problems.mis" "$here/fixtures/check_problems.dat" ../campaign/
  run massage ../campaign/check_problems.mis --output ../massaged.mis
  expect_status 0
  printf '%s\n' \
    "warning: Flight 0, plane 4: aircraft type 45 has no row in Brenlow.txt" \
    "warning: Flight 1: squadron 195 is not in squadron.dat" \
    "warning: Flight 2 escorts flight 0, but flight 0 has no rendevous waypoint to meet it at" \
    "Error: Number of escort missions does not match missions needing escort" \
    >"$work/expected"
  diff "$work/expected" "$work/err" >&2 || fail "the warnings before the massage's messages"
  # A campaign that checks clean gets no warning.
  run massage "$mission" --dry-run
  expect_no_errors
}

# restore puts the .bak back, byte for byte, and the file it replaces becomes the .bak: twice
# gives the massaged file again.
case_restore() {
  run massage "$mission"
  expect_status 0
  expect_same_file "$mission" "$golden/campgn01.mis"
  local before
  before=$(snapshot)
  run restore "$mission" --dry-run
  expect_status 0
  [[ $(cat "$work/out") == "$mission not restored (dry run): it would take the bytes of $mission.bak, and the file it replaces would become $mission.bak" ]] ||
    fail "the dry run does not say what it would do"
  [[ $(snapshot) == "$before" ]] || fail "a dry run changed a file"

  local round expected
  for round in original massaged; do
    cp "$mission.bak" ../backup-before
    run restore "$mission"
    expect_status 0
    expect_no_errors
    [[ $(cat "$work/out") == "$mission restored from $mission.bak; the file it replaced is now $mission.bak" ]] ||
      fail "restore does not say what it did"
    expect_same_file "$mission" ../backup-before
    expected=$sample/campaign/campgn01.mis
    [[ $round == original ]] || expected=$golden/campgn01.mis
    expect_same_file "$mission" "$expected"
  done
  expect_same_file "$mission.bak" "$sample/campaign/campgn01.mis"
  [[ $(find ../campaign -type f | wc -l) -eq 3 ]] || fail "a file was left behind"
}

# A restore that has nothing good to put back changes nothing.
case_restore_refusals() {
  local -a cases=(
    "none|$mission: cannot be restored: its backup $mission.bak cannot be opened: the file does not exist"
    "same|$mission: nothing to restore: its backup $mission.bak holds the same bytes"
    "text|$mission.bak: this is a text file, not a campaign mission file (its header gives 980640879 missions at byte 13; a campaign holds 0 to 201); $mission is left as it is"
    "cut|$mission.bak: the file is too short for mission 1 (waypoint 3 from byte 965 runs past its 1000 bytes); $mission is left as it is"
  )
  local entry before
  for entry in "${cases[@]}"; do
    rm -f "$mission.bak"
    case ${entry%%|*} in
      same) cp "$mission" "$mission.bak" ;;
      text) printf 'Campaign periods: label then flight size factor\r\n' >"$mission.bak" ;;
      cut) head -c 1000 "$mission" >"$mission.bak" ;;
    esac
    before=$(snapshot)
    run restore "$mission"
    expect_status 1
    [[ $(cat "$work/err") == "${entry#*|}" ]] || fail "${entry%%|*}: not its message"
    [[ $(snapshot) == "$before" ]] || fail "${entry%%|*}: a refused restore changed a file"
  done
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
  echo "$1: cannot be written: it is locked by another program (another Tarvik, or a program that is reading or writing it)"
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
