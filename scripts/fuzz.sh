#!/usr/bin/env bash
# Runs every fuzz target (or those named, e.g. "clipboard") for RUNS inputs (default 10,000,000),
# from its seed corpus in fuzz/corpus/: `fuzz.sh RUNS [NAME...]`. The targets are built in the
# check tree (scripts/build-check.sh). New inputs that reach further go to
# build-check/fuzz/corpus/, never into the source tree; an input that breaks a target is kept in
# build-check/fuzz/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10000000}
shift || true
bash scripts/build-check.sh >/dev/null
out=build-check/fuzz
for target in "$out"/*_fuzz; do
  name=$(basename "$target" _fuzz)
  if (($#)) && [[ " $* " != *" $name "* ]]; then continue; fi
  log=$out/$name.log
  if ! "$target" -runs="$runs" -max_len=4096 -print_final_stats=1 -artifact_prefix="$out/$name-" \
      "$out/corpus/$name" "fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "$name: an input broke it, see $out/$name-*" >&2
    exit 1
  fi
  runs_done=$(grep -aoE '^stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$')
  coverage=$(grep -aoE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1)
  echo "$name: $runs_done runs, $coverage"
done
