#!/usr/bin/env bash
# Fails unless the Debian package given holds the program, its output window, its desktop entry and
# its icon, depends on the Qt libraries the program links (found by dpkg-shlibdeps) and recommends
# Debian's arj.
set -euo pipefail
deb=${1:?package}
contents=$(dpkg-deb --contents "$deb")
for file in usr/bin/gandrola usr/bin/gandrola-output usr/share/applications/gandrola.desktop usr/share/icons/hicolor/scalable/apps/gandrola.svg; do
  grep -q " \./$file\$" <<<"$contents" || { echo "$deb lacks $file"; exit 1; }
done
depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6widgets6 libqt6svg6 libc6 qt6-qpa-plugins; do
  grep -Eq "(^|, )$package( |,|\$)" <<<"$depends" || { echo "$deb does not depend on $package: $depends"; exit 1; }
done
[[ $(dpkg-deb --field "$deb" Recommends) == arj ]] || { echo "$deb does not recommend arj"; exit 1; }
echo "$deb: program, desktop entry and icon; Depends: $depends"
