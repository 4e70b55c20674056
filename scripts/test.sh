#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, the GUI tests included, built with
# AddressSanitizer and UndefinedBehaviorSanitizer (GUI tests on Qt's offscreen platform); then every
# fuzz target for a short run from its seeds (scripts/fuzz.sh runs them for long); last, builds the
# program as it ships, makes the Debian package and checks what it holds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/.."
bash scripts/install-deps.sh test
bash scripts/build.sh build-asan -DGANDROLA_TESTS=ON -DGANDROLA_SANITIZE=ON
ctest --test-dir build-asan --output-on-failure -j2
bash scripts/fuzz.sh 20000
bash scripts/check-package.sh "$(bash scripts/package.sh build | tail -1)"
