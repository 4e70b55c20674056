#!/usr/bin/env bash
# Builds the tree every check runs in, build-check/: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests, the GUI tests and the fuzz targets. Optimised lightly and
# with line tables only: the sanitizers' reports keep their lines, and it compiles fast.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build-check -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Check \
  -DCMAKE_CXX_FLAGS_CHECK="-O1 -gline-tables-only" -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
  -DGANDROLA_TESTS=ON -DGANDROLA_FUZZ=ON "$@"
