#!/usr/bin/env bash
# The developer tools answer --help with their usage and refuse an option they do not know,
# and neither writes a file: once, tarvik_largest_campaign --help wrote a campaign named --help.
# Usage: answer_help.sh TOOL...
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# check TOOL ARGUMENT STATUS STREAM: run in an empty folder, TOOL ARGUMENT ends with STATUS,
# prints its usage on STREAM (out or err) and leaves the folder empty.
check() {
  local tool=$1 argument=$2 wanted=$3 stream=$4 status=0
  rm -rf "$work/run" && mkdir "$work/run"
  (cd "$work/run" && "$tool" "$argument" >"$work/out" 2>"$work/err") || status=$?
  local name
  name=$(basename "$tool")
  ((status == wanted)) || fail "$name $argument exited $status, not $wanted"
  grep -q 'usage: ' "$work/$stream" || fail "$name $argument printed no usage on std$stream"
  [[ -z $(ls -A "$work/run") ]] || fail "$name $argument wrote $(ls -A "$work/run")"
}

for tool in "$@"; do
  check "$tool" --help 0 out
  check "$tool" -h 0 out
  check "$tool" --no-such-option 2 err
done

if ((failures > 0)); then
  echo "answer_help: $failures check(s) failed" >&2
  exit 1
fi
echo "answer_help: $# tools answer --help"
