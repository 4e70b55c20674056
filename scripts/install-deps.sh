#!/usr/bin/env bash
# Installs from Debian's packages whatever is missing: to build and run Gandrola ("run", the
# default), also to build and run its tests, benchmarks and fuzz targets ("test"), or to build
# and check its Debian package ("package").
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libxcb1-dev fonts-dejavu-core
  arj zip
)
case ${1:-run} in
  test) packages+=(unzip libgtest-dev libbenchmark-dev clang lld libclang-rt-14-dev desktop-file-utils appstream dpkg-dev
    file lintian xvfb xauth) ;;
  package) packages+=(dpkg-dev file lintian appstream) ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
