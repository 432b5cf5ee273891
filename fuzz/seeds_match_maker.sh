#!/usr/bin/env bash
# The committed seeds are exactly what the seed maker writes, from the test fixtures' builders
# and the bundled sample install.
# Usage: seeds_match_maker.sh SEED_MAKER
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" "$work" "$root/examples/sim"
diff -rq "$work" "$root/fuzz/seeds" ||
  { echo "fuzz/seeds is not what the seed maker writes: run $1 fuzz/seeds examples/sim" >&2; exit 1; }
