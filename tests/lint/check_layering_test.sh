#!/usr/bin/env bash
# scripts/check-layering on small trees made here: a tree whose includes all go down the layers
# passes, and each include against them fails, named by file, line and layer; a platform
# conditional passes in the per-platform folders and the tests, and fails elsewhere, named by
# file and line.
# Usage: check_layering_test.sh
set -euo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layering
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# header PATH INCLUDE...: a header in the tree of the current case that includes the others.
header() {
  local file=$work/tree/$1
  shift
  mkdir -p "$(dirname "$file")"
  echo "#pragma once" >"$file"
  for include in "$@"; do
    echo "#include \"$include\"" >>"$file"
  done
}

# plant PATH LINE...: lines added at the end of a file in the tree of the current case.
plant() {
  local file=$work/tree/$1
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "$@" >>"$file"
}

# A tree that keeps the layers: every layer includes the one below it and a header of its own
# folder; a use-case header includes of files/ what it uses; the toolkits' and the platforms'
# folders use files/ themselves; tests and the window's probes include what they test; a
# generated header is left alone.
sound_tree() {
  rm -rf "$work/tree"
  header files/system_file.h
  plant files/system_file.h "class SystemFile;"
  header files/safe_writer.h system_file.h
  header campaign/campaign_records.h campaign/byte_packing.h
  header campaign/byte_packing.h
  header campaign/mission_file.h campaign_records.h files/safe_writer.h
  header reference/tables.h campaign/campaign_records.h
  header massage/common/random.h reference/tables.h
  header massage/balancing/budget.h massage/common/random.h
  header massage/pass.h massage/balancing/budget.h massage/common/random.h
  header report/report.h massage/pass.h campaign/mission_file.h
  header usecases/run.h report/report.h usecases/held_file.h
  header usecases/held_file.h files/system_file.h
  plant usecases/held_file.h "SystemFile* HeldFile();"
  header files/error.h
  header app/window.h usecases/run.h version.h
  header app/main_window.cpp app/window.h usecases/run.h files/error.h
  header app/qt/qt_window.cpp app/window.h files/system_file.h
  header cli/command.h usecases/run.h report/report.h
  header cli/massage_command.cpp cli/command.h files/error.h
  header cli/posix/arguments.cpp files/system_file.h
  header tests/app/window_test.cpp app/window.h
  header tests/cli/command_test.cpp cli/command.h
  header tests/report/report_test.cpp report/report.h campaign/campaign_records.h
  header tests/usecases/run_test.cpp usecases/run.h files/system_file.h
  header bench/startup/probe.cpp app/window.h
}

expect_pass() {
  if ! "$check" "$work/tree" >"$work/out" 2>&1; then
    echo "FAIL: $1: a sound tree was refused:" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  fi
}

# expect_refusal CASE MESSAGE: the check fails and names the fault as MESSAGE says.
expect_refusal() {
  if "$check" "$work/tree" >"$work/out" 2>&1; then
    echo "FAIL: $1: the tree was accepted" >&2
    failures=$((failures + 1))
  elif ! grep -qF "$2" "$work/out"; then
    echo "FAIL: $1: expected \"$2\" in:" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  fi
}

sound_tree
expect_pass "sound tree"

sound_tree
header report/report.h massage/pass.h app/window.h
expect_refusal "report includes the window" \
  "report/report.h:3: includes app/window.h, but report/ may not include app/"

sound_tree
header massage/balancing/budget.h massage/pass.h
expect_refusal "balancing includes the massage above it" \
  "massage/balancing/budget.h:2: includes massage/pass.h, but massage/balancing/ may not include massage/"

sound_tree
header campaign/mission_file.h ../reference/tables.h
expect_refusal "a relative include upwards" \
  "campaign/mission_file.h:2: includes reference/tables.h, but campaign/ may not include reference/"

sound_tree
header files/system_file.h campaign/campaign_records.h
expect_refusal "the file layer includes the model above it" \
  "files/system_file.h:2: includes campaign/campaign_records.h, but files/ may not include campaign/"

sound_tree
header campaign/campaign_records.h campaign/byte_packing.h ../files/system_file.h
expect_refusal "the model includes the file layer" \
  "campaign/campaign_records.h:3: includes files/system_file.h, but the campaign model may not include files/"

sound_tree
header cli/massage_command.cpp cli/command.h files/safe_writer.h
expect_refusal "a command uses the file layer itself" \
  "cli/massage_command.cpp:3: includes files/safe_writer.h, but cli/ reaches files/ through usecases/"

sound_tree
header app/start_arguments.cpp app/window.h files/system_file.h
expect_refusal "the window's own code uses the file layer" \
  "app/start_arguments.cpp:3: includes files/system_file.h, but app/ reaches files/ through usecases/"

sound_tree
header cli/utf_arguments.h files/system_file.h
expect_refusal "a header of the command line forwards the file layer" \
  "cli/utf_arguments.h:2: includes files/system_file.h, but cli/ reaches files/ through usecases/"

sound_tree
plant files/safe_writer.h "struct SafeWriteResult {};"
header usecases/held_file.h files/system_file.h files/safe_writer.h
plant usecases/held_file.h "// SafeWriteResult, for the front ends." "SystemFile* HeldFile();"
expect_refusal "a use-case header forwards a header of files/" \
  "usecases/held_file.h:3: includes files/safe_writer.h, but names nothing it declares"

sound_tree
header report/report.h massage/pass.h usecases/run.h
expect_refusal "the report includes the use cases above it" \
  "report/report.h:3: includes usecases/run.h, but report/ may not include usecases/"

sound_tree
header usecases/run.h report/report.h cli/command.h
expect_refusal "the use cases include a front end" \
  "usecases/run.h:3: includes cli/command.h, but usecases/ may not include cli/"

sound_tree
header app/window.h cli/command.h
expect_refusal "one front end includes the other" \
  "app/window.h:2: includes cli/command.h, but app/ may not include cli/"

sound_tree
header tests/report/report_test.cpp app/window.h
expect_refusal "a core test includes the window" \
  "tests/report/report_test.cpp:2: includes app/window.h, but tests/ may not include app/"

sound_tree
plant files/posix/system_file_posix.cpp '#ifdef __linux__' '#endif'
plant cli/windows/console_windows.cpp '#if defined(_WIN32) && !defined(__MINGW32__)' '#endif'
plant app/win32/main.cpp '#ifdef _MSC_VER' '#endif'
plant app/qt/path_text.cpp '#ifndef _WIN32' '#endif'
plant tests/usecases/run_test.cpp '#ifndef _WIN32' '#else' '#endif'
plant usecases/run.h '#if TARVIK_TRACE' '#endif  // _WIN32'
expect_pass "platform conditionals in the per-platform folders and the tests"

sound_tree
plant usecases/run.h '#ifdef _WIN32' '#endif'
expect_refusal "a platform #ifdef in the use cases" \
  "usecases/run.h:4: #ifdef _WIN32: code that differs between systems lives in a posix/ or windows/ folder"

sound_tree
plant app/window.h '#if !defined(__linux__)' '#endif'
expect_refusal "a defined() test in the window's workflow" "app/window.h:4: #if !defined(__linux__)"

sound_tree
plant cli/command.h '#if TARVIK_TRACE' '#elif _MSC_VER >= 1930' '#endif'
expect_refusal "an #elif on the compiler in the command line" "cli/command.h:5: #elif _MSC_VER >= 1930"

sound_tree
plant files/safe_writer.h '#  ifndef __APPLE__' '#  endif'
expect_refusal "an indented #ifndef in the file layer" "files/safe_writer.h:3: #  ifndef __APPLE__"

if ((failures > 0)); then
  echo "check_layering_test: $failures case(s) failed" >&2
  exit 1
fi
echo "check_layering_test: all cases passed"
