#!/usr/bin/env python3
"""Prints the budgets beside the figures of one scripts/measure.sh run (its output folder)."""
import json
import statistics
import sys
from pathlib import Path

out = Path(sys.argv[1])


def medians(program):
    data = json.loads((out / f"{program}.json").read_text())
    found = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            found[b["run_name"]] = b
    return found


frame, save, change, draw = (medians(p) for p in ("FrameBench", "SaveBench", "RoomChangeBench", "DrawBench"))


def us(b):
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
    return b["real_time"] * scale


rows = []


# A frame allocates nothing in steady state when what a run counts is lists growing to their
# largest (a few allocations over a million frames, the first time a trap's cycle brings more
# overlaps than the settling frames saw), not an allocation every frame or every few.
STEADY_ALLOCATIONS = 1e-3


def allocations(f):
    a = f["allocs_per_frame"]
    shown = "0 allocations" if a == 0 else f"{a:.1g} allocations per frame (lists growing)"
    return shown, a < STEADY_ALLOCATIONS


def row(budget, measured, ok, how):
    rows.append((budget, measured, "yes" if ok else "**no**", how))


rooms = sorted({k.split("/")[1] for k in frame if k.startswith("BM_ShippedRoomFrame/")})


def busyness(name):
    f = frame[f"BM_ShippedRoomFrame/{name}/frozen:0"]
    return f["objects"] + f["behaviours"] + f["awake_bodies"]


# The budget is held to the busiest shipped room first: the most objects, behaviours and awake bodies.
busiest = max(rooms, key=busyness)
for frozen in (0, 1):
    f = frame[f"BM_ShippedRoomFrame/{busiest}/frozen:{frozen}"]
    p = frame[f"BM_ShippedRoomPhysicsAlone/{busiest}/frozen:{frozen}"]
    t, s = us(f), us(p)
    row(f"frame of the busiest shipped room, {busiest} ({f['objects']:.0f} objects, {f['behaviours']:.0f} behaviours, "
        f"{f['awake_bodies']:.0f} awake bodies), {'frozen' if frozen else 'running'}: <= 100 us and <= 2x physics alone",
        f"{t:.2f} us, physics alone {s:.2f} us ({t / s:.1f}x), {allocations(f)[0]}",
        t <= 100 and t <= 2 * s and allocations(f)[1], "FrameBench BM_ShippedRoomFrame")
for frozen in (0, 1):
    for name in rooms:
        f = frame[f"BM_ShippedRoomFrame/{name}/frozen:{frozen}"]
        p = frame[f"BM_ShippedRoomPhysicsAlone/{name}/frozen:{frozen}"]
        t, s = us(f), us(p)
        row(f"frame of room {name}, {'frozen' if frozen else 'running'}: <= 100 us and <= 2x physics alone",
            f"{t:.2f} us, physics alone {s:.2f} us ({t / s:.1f}x), {allocations(f)[0]}",
            t <= 100 and t <= 2 * s and allocations(f)[1], "FrameBench BM_ShippedRoomFrame")
    f = frame[f"BM_BusyRoomFrame/frozen:{frozen}"]
    p = frame[f"BM_BusyRoomPhysicsAlone/frozen:{frozen}"]
    t, s = us(f), us(p)
    row(f"frame of the busy test room (500 objects), {'frozen' if frozen else 'running'}: <= 100 us and <= 2x physics",
        f"{t:.1f} us, physics alone {s:.1f} us ({t / s:.1f}x), {allocations(f)[0]}",
        t <= 100 and t <= 2 * s and allocations(f)[1], "FrameBench BM_BusyRoomFrame")
w = frame["BM_WorldFreeze"]
per = us(w) / w["objects"]
row("world freeze: <= 0.1 us per object", f"{per * 1000:.2f} ns per object ({w['objects']:.0f} objects)",
    per <= 0.1, "FrameBench BM_WorldFreeze")
last = None
for n in (100, 500, 2000):
    t, s = us(frame[f"BM_RocksFrame/rocks:{n}"]), us(frame[f"BM_RocksPhysicsAlone/rocks:{n}"])
    share = t - s
    grow = "" if last is None else f"; x{t / last[0]:.1f} frame vs x{s / last[1]:.1f} physics"
    row(f"{n} rocks: grows no faster than physics, engine share < physics",
        f"{t:.0f} us, physics {s:.0f} us, engine share {share:.0f} us{grow}",
        share < s and (last is None or t / last[0] <= s / last[1]), "FrameBench BM_RocksFrame")
    last = (t, s)
t = us(save["BM_SaveWriteToMemory"])
row("save written to memory: <= 5 us, > 10x faster than the reference (about 70 us)",
    f"{t:.2f} us ({70 / t:.0f}x)", t <= 5 and 70 / t > 10, "SaveBench BM_SaveWriteToMemory")
t = us(save["BM_SaveReadFromMemory"])
row("save read from memory: <= 10 us, > 10x faster than the reference (about 107 us)",
    f"{t:.2f} us ({107 / t:.0f}x)", t <= 10 and 107 / t > 10, "SaveBench BM_SaveReadFromMemory")
row("save to disk with its syncs (measured apart, no budget)", f"{us(save['BM_SaveToDiskWithSyncs']) / 1000:.2f} ms",
    True, "SaveBench BM_SaveToDiskWithSyncs")
worst = max((us(change[f"BM_RoomChange/{name}"]), name) for name in rooms)
row("room change, largest room: <= 2 ms", f"{worst[0] / 1000:.3f} ms (room {worst[1]})", worst[0] <= 2000,
    "RoomChangeBench")
for name, budget in (("headless", 30), ("window", 300)):
    times = json.loads((out / f"start-{name}.json").read_text())["results"][0]["times"]
    t = statistics.median(times) * 1000
    row(f"start-up to the first frame, {name}: <= {budget} ms", f"{t:.1f} ms (whole process, to exit after frame 1)",
        t <= budget, f"hyperfine, start-{name}.json")
d = draw.get("BM_DrawRoom")
if d:
    row("drawing room 000 at 1920x1080 (OpenGL, Xvfb): <= 8 ms, no texture made per frame",
        f"{us(d) / 1000:.3f} ms submitted ({d.get('label', '')}), {d['texts_made_per_frame']:.0f} textures per frame; "
        f"{us(draw['BM_DrawRoomAndReadBack']) / 1000:.1f} ms with the picture read back",
        us(d) <= 8000 and d["texts_made_per_frame"] == 0, "DrawBench under Xvfb")
mem = dict(line.split() for line in (out / "memory.txt").read_text().splitlines())
for name, budget in (("headless", 50), ("window", 150)):
    short, long = int(mem[f"{name}_short"]) / 1024, int(mem[f"{name}_long"]) / 1024
    row(f"peak resident size, {name}: <= {budget} MB, flat", f"{short:.1f} MB after 60 frames, {long:.1f} MB after the long run",
        long <= budget and long - short < 2, "/usr/bin/time -f %M")

print("| Budget | Measured (median) | Met | Benchmark |")
print("| --- | --- | --- | --- |")
for r in rows:
    print("| " + " | ".join(r) + " |")
print()
print("Load before:", (out / "load-before.txt").read_text().strip())
print("Load after: ", (out / "load-after.txt").read_text().strip())
print("Cores:", (out / "cores.txt").read_text().strip())
