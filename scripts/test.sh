#!/usr/bin/env bash
# Builds everything and runs every suite: lint, unit tests (Vitest), shell unit tests
# (CTest), end-to-end tests (Playwright against the real binary) and the window smoke test.
# Ends with one line: tests: N passed, N failed.
set -uo pipefail
cd "$(dirname "$0")/.."

results=build/results
passed=0
failed=0
add() { # suite, passed, failed
  passed=$((passed + $2))
  failed=$((failed + $3))
  echo "== $1: $2 passed, $3 failed"
}

if ! make --no-print-directory build; then
  add build 0 1
  echo "tests: $passed passed, $failed failed"
  exit 1
fi
mkdir -p "$results" test-results

step() { # name, command...: a check that counts as one test
  local name=$1
  shift
  if "$@"; then add "$name" 1 0; else add "$name" 0 1; fi
}
# A runner that exits non-zero has failed, whatever its report counted: one more failure
# under the runner's name (Vitest, for one, exits 1 on an unhandled error yet reports 0 failed).
counted() { # suite, exit status, passed, failed
  local f=$4
  if [ "$2" -ne 0 ] && [ "$f" -eq 0 ]; then
    echo "== $1: runner exited with status $2"
    f=1
  fi
  add "$1" "$3" "$f"
}

for lint in $(make --no-print-directory -s lint-steps); do
  step "$lint" make --no-print-directory -s "lint-$lint"
done

vitest_counts() { # json file -> "passed failed"
  node -e '
    const fs = require("fs");
    try {
      const r = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
      const failedFiles = r.testResults.filter((f) => f.status === "failed" && f.assertionResults.length === 0).length;
      console.log(r.numPassedTests, r.numFailedTests + failedFiles);
    } catch { console.log(0, 1); }' "$1"
}

rm -f "$results"/unit.json "$results"/e2e.json
node node_modules/vitest/vitest.mjs run --reporter=dot --reporter=json --outputFile.json="$results/unit.json"
status=$?
read -r p f < <(vitest_counts "$results/unit.json")
counted unit "$status" "$p" "$f"

ctest_output=$(cd build/shell && ctest --output-on-failure 2>&1)
status=$?
echo "$ctest_output" | tail -n 3
ctest_total=$(echo "$ctest_output" | sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p')
ctest_failed=$(echo "$ctest_output" | sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p')
if [ -n "$ctest_total" ]; then
  counted shell "$status" "$((ctest_total - ctest_failed))" "$ctest_failed"
else
  add shell 0 1
fi

node node_modules/vitest/vitest.mjs run -c vitest.e2e.config.ts --reporter=dot --reporter=json --outputFile.json="$results/e2e.json"
status=$?
read -r p f < <(vitest_counts "$results/e2e.json")
counted e2e "$status" "$p" "$f"

smoke_output=$(shell/tests/smoke.sh build/shell/kelpmill-test test-results/window.png 2>&1)
status=$?
echo "$smoke_output" | grep -E '^(ok|FAIL) '
read -r p f < <(echo "$smoke_output" | sed -n 's/^smoke: \([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p')
counted smoke "$status" "${p:-0}" "${f:-1}"

# The names of the failed tests again, last, where a log cut to its tail still shows them.
node -e '
  const fs = require("fs");
  for (const file of process.argv.slice(1)) {
    let r;
    try { r = JSON.parse(fs.readFileSync(file, "utf8")); } catch { continue; }
    for (const f of r.testResults) {
      const name = f.name.replace(process.cwd() + "/", "");
      if (f.status === "failed" && f.assertionResults.length === 0) console.log(`failed: ${name}: ${(f.message || "").split("\n")[0]}`);
      for (const a of f.assertionResults)
        if (a.status === "failed") console.log(`failed: ${name} > ${a.fullName}: ${(a.failureMessages[0] || "").split("\n")[0].slice(0, 200)}`);
    }
  }' "$results/unit.json" "$results/e2e.json"
echo "$smoke_output" | grep -E '^FAIL ' || true
echo "tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
