#!/usr/bin/env bash
# The training program with its journal switched off, for measuring what the journal costs a
# frame side by side with the usual program:
#   bench/kinetra/kinetra_bench.sh journal=build/bin/Kinetra \
#       nojournal=bench/kinetra/kinetra_without_journal.sh
exec env KINETRA_NO_JOURNAL=1 "${KINETRA:-$(dirname "$0")/../../build/bin/Kinetra}" "$@"
