#!/usr/bin/env bash
# Writes the saved games the rooms' solutions start from (tests/solutions/NNN.save.json) anew from
# the chain of rooms: room 000's is a new game's, every other one is what the way into that room
# really leaves (docs/CONTENT.md, "Ways through the rooms"). Run it after changing a room or a
# solution, look at what it says changed, and commit the records with the change.
#
#   scripts/solution-records.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
orvane_install_packages
orvane_build orvane rooms_tests
ORVANE_UPDATE_SOLUTIONS=1 "${BUILD_DIR:-build}/rooms_tests" --gtest_filter=RoomChain.WritesTheRecordsAnew
