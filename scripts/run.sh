#!/usr/bin/env bash
# Installs the dependencies, builds everything and starts the launcher.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
exec build/bin/Quorix "$@"
