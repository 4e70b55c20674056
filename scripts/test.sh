#!/usr/bin/env bash
# Installs what is missing, builds, and runs every check. In the check tree (clang with
# AddressSanitizer and UndefinedBehaviorSanitizer): the tests, the GUI tests on Qt's offscreen
# platform, the real-archiver tests, and a short run of every fuzz target from its seeds
# (scripts/fuzz.sh runs them long). Then the program as it ships, with the benchmarks beside it,
# each run once briefly; its Debian package is made and what it holds checked.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/.."
bash scripts/install-deps.sh test
bash scripts/build-check.sh
# Three at a time on two cores: many of the checks wait on processes, timers and the disk.
ctest --test-dir build-check --output-on-failure -j3
deb=$(bash scripts/package.sh build -DGANDROLA_BENCHMARKS=ON | tail -1)
ctest --test-dir build --output-on-failure -j2 -L benchmark
bash scripts/check-package.sh "$deb"
