#!/usr/bin/env python3
"""Instructions per call of functions in a callgrind profile, repeatable on a busy machine.

    scripts/callgrind_per_call.py callgrind.out 'PhysicsWorld::triggerPass' 'Animator::advance' ...

For each name: the calls counted, and the instructions per call (the function and all it calls).
A name matches a function whose qualified name ends with it, parameters aside (so lambdas and
templates inside the function are not counted as calls of it).
"""
import re
import sys
from collections import defaultdict


def parse(path):
    names = defaultdict(dict)  # one table of compressed names per kind (fn, fl, ob)
    inclusive = defaultdict(int)
    calls = defaultdict(int)
    current = None
    pending_call = None

    def name_of(spec, kind="fn"):
        m = re.match(r"\((\d+)\)(?: (.*))?", spec)
        if not m:
            return spec
        if m.group(2):
            names[kind][m.group(1)] = m.group(2)
        return names[kind].get(m.group(1), m.group(1))

    callee = None
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("fn="):
                current = name_of(line[3:])
            elif line.startswith("cfn="):
                callee = name_of(line[4:])
            elif line.startswith("calls="):
                pending_call = int(line[6:].split()[0])
            elif line and (line[0].isdigit() or line[0] in "+-*"):
                parts = line.split()
                cost = int(parts[1]) if len(parts) > 1 else 0
                if pending_call is not None:
                    calls[callee] += pending_call
                    inclusive[current] += cost  # a call's cost is inclusive
                    pending_call = None
                else:
                    inclusive[current] += cost
            elif line.startswith(("cfi=", "cfl=", "fi=", "fe=", "fl=")):
                name_of(line.split("=", 1)[1], "fl")
            elif line.startswith(("ob=", "cob=")):
                name_of(line.split("=", 1)[1], "ob")
    return inclusive, calls


def main():
    inclusive, calls = parse(sys.argv[1])
    for pattern in sys.argv[2:]:
        matched = [n for n in set(inclusive) | set(calls) if n.split("(")[0].endswith(pattern) and ")::" not in n]
        total = sum(inclusive[n] for n in matched)
        n_calls = sum(calls[n] for n in matched)
        per = total / n_calls if n_calls else float("nan")
        print(f"{pattern}: {n_calls} calls, {total:,} instructions, {per:,.0f} per call")


main()
