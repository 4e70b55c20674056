#!/usr/bin/env bash
# Installs what is missing, builds, and starts Gandrola in the current directory.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/install-deps.sh"
bash "$here/build.sh" >/dev/null
exec "$here/../build/gandrola"
