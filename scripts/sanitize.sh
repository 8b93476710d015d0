#!/usr/bin/env bash
# Runs the whole test suite under the address and undefined-behaviour sanitizers, built once with
# GCC (build-asan-gcc/) and once with clang (build-asan-clang/). Any report fails the run; the only
# leaks forgiven are the graphics drivers' own (scripts/lsan.supp).
#
#   scripts/sanitize.sh [gcc|clang] [CTEST ARGUMENTS...]
#
# ORVANE_SOAK_FRAMES=100000 scripts/sanitize.sh gcc -R Soak   runs the long soak of every room.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
orvane_install_packages tiled "${ORVANE_FUZZ_PACKAGES[@]}"
compilers=(gcc clang)
if [ $# -gt 0 ] && { [ "$1" = gcc ] || [ "$1" = clang ]; }; then
  compilers=("$1")
  shift
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
# The OpenGL drivers that SDL opens for the window and offscreen tests are loaded for good: closed at
# the end of a test, what they still hold would look like the game's leaks.
drivers=()
for lib in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /lib/x86_64-linux-gnu/libEGL_mesa.so.0 \
           /lib/x86_64-linux-gnu/libEGL.so.1 /lib/x86_64-linux-gnu/libGLX.so.0 /lib/x86_64-linux-gnu/libGL.so.1; do
  [ -e "$lib" ] && drivers+=("$lib")
done
if [ ${#drivers[@]} -gt 0 ]; then
  export LD_PRELOAD="$(IFS=:; echo "${drivers[*]}")"
  # GCC's ASan is a shared library and would want to come first.
  export ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi
for compiler in "${compilers[@]}"; do
  dir="build-asan-$compiler"
  cxx=g++
  [ "$compiler" = clang ] && cxx=clang++
  echo "== the test suite under ASan and UBSan, built with $compiler"
  cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER="$cxx" -DORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$dir" -j "$(nproc)"
  # The committed sounds are GCC's: clang's build of the synthesiser differs from them in the last
  # bits of the samples, so the byte-for-byte check of the generators is GCC's alone.
  skip=()
  [ "$compiler" = clang ] && skip=(-E '^Generators\.ReproduceTheCommittedAssetsExactly$')
  (cd "$dir" && ctest --output-on-failure -j "$(nproc)" "${skip[@]}" "$@")
done
