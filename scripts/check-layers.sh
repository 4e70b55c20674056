#!/usr/bin/env bash
# Fails when a source file includes against the layers: app -> the subsystems (settings,
# listfiles, packing, chooser) -> packlist, state -> platform. No subsystem includes app or
# another subsystem.
set -euo pipefail
cd "$(dirname "$0")/../src"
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
  END { exit bad }'
