#!/usr/bin/env bash
# Fails unless the Debian package given holds the program, its output window, their manual pages,
# the desktop entry, the icon, the AppStream metadata and the package's changelog and copyright;
# depends on the Qt libraries the program links (found by dpkg-shlibdeps) and recommends Debian's
# arj and zip; passes lintian without an error or a warning; and its AppStream metadata passes
# appstreamcli's validation.
set -euo pipefail
deb=${1:?package}
contents=$(dpkg-deb --contents "$deb")
for file in usr/bin/gandrola usr/bin/gandrola-output \
    usr/share/man/man1/gandrola.1.gz usr/share/man/man1/gandrola-output.1.gz \
    usr/share/applications/gandrola.desktop usr/share/icons/hicolor/scalable/apps/gandrola.svg \
    usr/share/metainfo/org.example.gandrola.metainfo.xml \
    usr/share/doc/gandrola/changelog.gz usr/share/doc/gandrola/copyright; do
  grep -q " \./$file\$" <<<"$contents" || { echo "$deb lacks $file"; exit 1; }
done
depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6widgets6 libqt6svg6 libc6 qt6-qpa-plugins; do
  grep -Eq "(^|, )$package( |,|\$)" <<<"$depends" || { echo "$deb does not depend on $package: $depends"; exit 1; }
done
recommends=$(dpkg-deb --field "$deb" Recommends)
[[ $recommends == "arj, zip" ]] || { echo "$deb recommends \"$recommends\", not arj and zip"; exit 1; }

# lintian prints nothing for a package without errors or warnings; whatever it prints fails.
findings=$(lintian --fail-on error,warning "$deb") || { echo "$findings"; echo "lintian fails $deb"; exit 1; }
[[ -z $findings ]] || { echo "$findings"; echo "lintian reports on $deb"; exit 1; }

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
appstreamcli validate --no-net --strict "$unpacked"/usr/share/metainfo/org.example.gandrola.metainfo.xml

echo "$deb: lintian clean, AppStream valid; Depends: $depends; Recommends: $recommends"
