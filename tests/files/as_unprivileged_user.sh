#!/usr/bin/env bash
# Runs the file layer's tests that need a user whom permissions bind (UnprivilegedWriteTest),
# and the writer's tests beside them, as such a user: as root, as nobody through setpriv, from a
# copy of the test program that nobody may run; as anyone else, as they are. Fails when one of
# them is skipped, so that they never pass without having run.
# Usage: as_unprivileged_user.sh TARVIK_CORE_TESTS
set -euo pipefail
tests=$1
# The immutable attribute is root's alone.
filter='UnprivilegedWriteTest.*:WriteFileSafelyTest.*:SafeFileWriterTest.*:*KeptMetadataTest.*'
filter+=':-WriteFileSafelyTest.AnImmutableFileIsLeftWithItsBackup'

runner=()
if [[ $(id -u) -eq 0 ]]; then
  command -v setpriv >/dev/null || { echo "skipped: setpriv (util-linux) is not installed"; exit 77; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  chmod 755 "$work"
  cp "$tests" "$work/"
  tests=$work/$(basename "$tests")
  runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
output=$(cd / && TMPDIR=/tmp "${runner[@]}" "$tests" --gtest_filter="$filter" 2>&1) || {
  echo "$output"
  exit 1
}
echo "$output" | tail -n 3
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
  echo "FAIL: a test meant for an unprivileged user was skipped:" >&2
  grep '^\[  SKIPPED \]' <<<"$output" >&2
  exit 1
fi
