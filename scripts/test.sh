#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite, then the core tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz target for a short
# run from its seeds (scripts/fuzz.sh runs them for long).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/.."
bash scripts/install-deps.sh test
bash scripts/build.sh build -DGANDROLA_TESTS=ON
bash scripts/build.sh build-asan -DGANDROLA_TESTS=ON -DGANDROLA_CORE_ONLY=ON -DGANDROLA_SANITIZE=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2
ctest --test-dir build-asan --output-on-failure -j2
bash scripts/fuzz.sh 20000
