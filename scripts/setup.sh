#!/usr/bin/env bash
# Installs the Debian packages the game needs (quietly when all are there), then configures and builds.
# Sourced by ./play and ./test; BUILD_DIR and BUILD_TYPE may be set by the caller.
set -euo pipefail

ORVANE_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libbox2d-dev libpugixml-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth hyperfine time
)
# What scripts/fuzz.sh and scripts/sanitize.sh need besides: clang with libFuzzer and its sanitizers.
ORVANE_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

orvane_install_packages() {
  local missing=()
  for p in "${ORVANE_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing Debian packages: ${missing[*]}"
  # Another program (an update in the background) may hold the package manager's lock: wait for it.
  local wait=(-o DPkg::Lock::Timeout=300)
  "${sudo[@]}" apt-get "${wait[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y -qq "${missing[@]}" >/dev/null
}

# Builds the given targets, or everything when none is given.
orvane_build() {
  local dir="${BUILD_DIR:-build}"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}
