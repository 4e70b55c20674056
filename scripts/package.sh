#!/usr/bin/env bash
# Installs what is missing, builds Gandrola into build/ (or the build directory given, with the CMake
# options given after it) and makes its Debian package there; prints the package's path. Install
# it with: apt-get install ./build/gandrola_*.deb
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=${1:-build}
shift || true
bash "$here/install-deps.sh" package
# Optimised as Debian builds its packages (-O2), without the debugging data the package strips anyway.
cd "$here/.."
mkdir -p "$build_dir"
# The build speaks only when it fails: the last line printed is the package's path.
if ! bash "$here/build.sh" "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "$@" \
    >"$build_dir/build.log" 2>&1; then
  cat "$build_dir/build.log" >&2
  exit 1
fi
rm -f "$build_dir"/gandrola_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$PWD/$build_dir"/gandrola_*.deb
