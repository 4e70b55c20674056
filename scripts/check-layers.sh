#!/usr/bin/env bash
# Fails when a source file includes against the layers: app -> the subsystems (settings,
# listfiles, packing, chooser) -> packlist, state -> platform. No subsystem includes app or
# another subsystem. The Qt side of each subsystem lives in its qt/ folder: only files there
# include Qt, and no file outside a qt/ folder includes one inside.
set -euo pipefail
cd "$(dirname "$0")/../src"
bad=0
grep -rnoE '^#include "[a-z_]+/' . | awk -F: '
  BEGIN {
    rank["platform"] = 0; rank["state"] = 1; rank["packlist"] = 2
    rank["settings"] = 3; rank["listfiles"] = 3; rank["packing"] = 3; rank["chooser"] = 3; rank["app"] = 4
  }
  {
    split($1, parts, "/"); from = parts[2]
    to = $3; sub(/^#include "/, "", to); sub(/\/$/, "", to)
    if (!(from in rank) || !(to in rank)) { print "unknown layer: " $1 ":" $2 " " from " -> " to; bad = 1; next }
    if (from != to && rank[to] >= rank[from]) { print "against the layers: " $1 ":" $2 " " from " -> " to; bad = 1 }
  }
  END { exit bad }' || bad=1

core_files=$(find . -path '*/qt' -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print)
if grep -nE '^#include "[a-z_]+/qt/' $core_files; then
  echo "a core file includes the Qt side (above)"
  bad=1
fi
if grep -nE '^#include <(Q[A-Za-z]*|qt[a-z]*/[^>]*|xcb/[^>]*)>|Q_OBJECT' $core_files; then
  echo "a core file outside a qt/ folder uses Qt (above)"
  bad=1
fi
if find . -path '*/qt/*' -type f | grep -vE '^\./[a-z]+/qt/[a-z_]+\.(h|cpp)$'; then
  echo "a qt/ folder sits elsewhere than directly in a subsystem (above)"
  bad=1
fi
exit $bad
