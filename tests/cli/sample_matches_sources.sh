#!/usr/bin/env bash
# The committed binary files of the sample install and of the test fixtures are exactly what the generator writes from
# their committed text sources.
# Usage: sample_matches_sources.sh GENERATOR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/scripts/generate-sample" "$1" "$work"
for file in examples/sim/data/simpatch/squadron.dat examples/sim/campaign/campgn01.mis \
  examples/sim/campaign/campgn01.dat tests/cli/fixtures/player_escort.mis \
  tests/cli/fixtures/player_escort.dat tests/cli/fixtures/check_problems.mis \
  tests/cli/fixtures/check_problems.dat tests/cli/fixtures/escort_counts.mis \
  tests/cli/fixtures/escort_counts.dat; do
  cmp "$work/$file" "$root/$file" ||
    { echo "$file is not what its source gives: run scripts/generate-sample" >&2; exit 1; }
done
