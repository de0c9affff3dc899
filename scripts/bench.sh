#!/usr/bin/env bash
# Runs every benchmark under bench/ and prints its figures; nothing here is asserted.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
for script in bench/*.bench.mjs; do
  [ -e "$script" ] || continue
  echo "== $script"
  node "$script" || status=1
done
if compgen -G "bench/*.bench.ts" >/dev/null; then
  node node_modules/vitest/vitest.mjs bench --run || status=1
fi
exit $status
