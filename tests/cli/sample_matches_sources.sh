#!/usr/bin/env bash
# The committed binary files of the sample install are exactly what the generator writes from
# their committed text sources.
# Usage: sample_matches_sources.sh GENERATOR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/scripts/generate-sample" "$1" "$work"
for file in data/simpatch/squadron.dat campaign/campgn01.mis campaign/campgn01.dat; do
  cmp "$work/$file" "$root/examples/sim/$file" ||
    { echo "examples/sim/$file is not what its source gives: run scripts/generate-sample" >&2; exit 1; }
done
