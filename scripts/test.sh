#!/usr/bin/env bash
# Installs the dependencies, builds, runs a short fuzz and benchmark smoke run, then
# every test through CTest. Works without a display or a sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh

export QT_QPA_PLATFORM=offscreen SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export LANG=C.UTF-8 TZ=UTC

# Fuzz smoke run: clang with libFuzzer and sanitizers, a few seconds a target.
FUZZ_SECONDS=${FUZZ_SECONDS:-5}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQUORIX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)"
for target in build-fuzz/bin/fuzz_*; do
  name=$(basename "$target"); name=${name#fuzz_}
  work=$(mktemp -d)
  cp -r "tests/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  echo "fuzzing $name for ${FUZZ_SECONDS}s"
  "$target" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 -timeout=10 "$work" 2>&1 | tail -n 2
  rm -rf "$work"
done

# Benchmark smoke run: the figures, briefly.
build/bin/bench_core --benchmark_min_time=0.05
build/bin/bench_engine --benchmark_min_time=0.05
build/bin/bench_shell --benchmark_min_time=0.05
build/bin/bench_viewer --benchmark_filter='/200$|PaintTimeLine' --benchmark_min_time=0.05
# The training program under Xvfb, briefly: one scenario's frame figures and a few clicks
# sent at known moments (the whole set: see the README).
bench/kinetra/kinetra_bench.sh --smoke new=build/bin/Kinetra

# On CI (a throwaway machine, as root) the Debian package is built, installed, used for a
# sample training and removed. Elsewhere it runs only when asked: it installs a system package.
if [ "${CI:-}" = true ] || [ "${QUORIX_PACKAGE_CHECK:-0}" = 1 ]; then
  SKIP_BUILD=1 ARTEFACTS=build/test-artifacts/package ./scripts/package-check.sh
fi

cd build
ctest --output-on-failure -j "$(nproc)"
