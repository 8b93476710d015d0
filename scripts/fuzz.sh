#!/usr/bin/env bash
# Fuzzes the game's readers: builds the fuzz targets of fuzz/ with clang (libFuzzer, ASan, UBSan)
# in build-fuzz/ and runs each for SECONDS seconds (default 60), all at once, through CTest. A
# finding fails the run and leaves its input in build-fuzz/ as crash-*, leak-* or timeout-*.
#
#   scripts/fuzz.sh [SECONDS]
#
# The corpus each target grows stays in build-fuzz/fuzz-corpus/TARGET for the next run.
# docs/RELIABILITY.md says how to run one target for long, in parallel.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
orvane_install_packages "${ORVANE_FUZZ_PACKAGES[@]}"
seconds="${1:-60}"
dir="${FUZZ_BUILD_DIR:-build-fuzz}"
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DORVANE_FUZZ=ON -DORVANE_FUZZ_SECONDS="$seconds" \
  -DORVANE_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j "$(nproc)" --target fuzzers
cd "$dir"
ctest -L fuzz --output-on-failure -j "$(nproc)"
