#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each of them: `fuzz.sh RUNS [NAME...]`
# runs every target (or those named, e.g. "clipboard") for RUNS inputs (default 10,000,000), starting
# from its seed corpus in fuzz/corpus/.
# New inputs that reach further go to build-fuzz/corpus/, never into the source tree; an input
# that breaks a target is kept in build-fuzz/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10000000}
shift || true
bash scripts/build.sh build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DGANDROLA_CORE_ONLY=ON -DGANDROLA_FUZZ=ON >/dev/null
for target in build-fuzz/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  if (($#)) && [[ " $* " != *" $name "* ]]; then continue; fi
  mkdir -p "build-fuzz/corpus/$name"
  log=build-fuzz/$name.log
  if ! "$target" -runs="$runs" -max_len=4096 -print_final_stats=1 -artifact_prefix="build-fuzz/$name-" \
      "build-fuzz/corpus/$name" "fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "$name: an input broke it, see build-fuzz/$name-*" >&2
    exit 1
  fi
  runs_done=$(grep -oE '^stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$')
  coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1)
  echo "$name: $runs_done runs, $coverage"
done
