#!/usr/bin/env bash
# Measures the game against its performance budgets (docs/PERFORMANCE.md) in one run: every
# benchmark program (bench/) with repetitions, start-up and peak memory of the whole process with
# and without a window (the window under Xvfb), then prints the table of budgets beside the medians.
#
#   scripts/measure.sh [REPETITIONS]        (default 7; the figures are medians)
#
# The raw results stay in build/measure/ (Google Benchmark and hyperfine JSON).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
orvane_install_packages
orvane_build orvane FrameBench SaveBench RoomChangeBench DrawBench

REPS="${1:-7}"
BUILD="${BUILD_DIR:-build}"
OUT="$BUILD/measure"
rm -rf "$OUT"
mkdir -p "$OUT"
DATA="$(mktemp -d)"
DISPLAY_NUMBER=97
trap 'kill "${XVFB_PID:-0}" 2>/dev/null || true; rm -rf "$DATA"' EXIT

uptime >"$OUT/load-before.txt"
nproc >"$OUT/cores.txt"

bench() {
  "$BUILD/$1" --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$OUT/$1.json" --benchmark_out_format=json >/dev/null
}
bench FrameBench
bench SaveBench
bench RoomChangeBench

Xvfb ":$DISPLAY_NUMBER" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
sleep 1
DISPLAY=":$DISPLAY_NUMBER" bench DrawBench

GAME="$BUILD/orvane --scene 000 --data-dir $DATA"
hyperfine -N --warmup 3 --runs $((REPS * 3)) --export-json "$OUT/start-headless.json" \
  "$GAME --headless --frames 1" >/dev/null
DISPLAY=":$DISPLAY_NUMBER" hyperfine -N --warmup 1 --runs "$REPS" --export-json "$OUT/start-window.json" \
  "$GAME --frames 1" >/dev/null 2>&1

# Peak resident size in kB: a short run and a long one (flat means no growth over the run).
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
{
  echo "headless_short $(peak $GAME --headless --frames 60)"
  echo "headless_long $(peak $GAME --headless --frames 36000)"
  echo "window_short $(DISPLAY=":$DISPLAY_NUMBER" peak $GAME --frames 60)"
  echo "window_long $(DISPLAY=":$DISPLAY_NUMBER" peak $GAME --frames 1800)"
} >"$OUT/memory.txt"

uptime >"$OUT/load-after.txt"
python3 scripts/measure_report.py "$OUT"
