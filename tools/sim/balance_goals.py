#!/usr/bin/python3
"""The balance goals measured on the CSV files of tools/sim/balance-runs:

    tools/sim/balance_goals.py RUN_DIR

Prints one markdown line per goal with its figure.
"""
import csv
import statistics
import sys
from collections import defaultdict
from pathlib import Path

FREEZE_FLOORS = (30, 40, 50, 60, 70)
FREEZE_REACH = 15
STEP_FLOORS = range(10, 96)
LIFE_FROM = 21
RHYTHM_JUMP = 0.30


def load(path):
    if not path.exists():
        return []
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        for key in ("career", "floor", "life_left", "gold_earned", "next_price", "upgrades", "revives"):
            r[key] = int(r[key])
        for key in ("battle_seconds", "career_seconds"):
            r[key] = float(r[key])
        r["won"] = r["result"] == "won"
    return rows


def careers(rows):
    by = defaultdict(list)
    for r in rows:
        by[r["career"]].append(r)
    return by


def highest_won(career_rows):
    return max((r["floor"] for r in career_rows if r["won"]), default=0)


def wall(career_rows):
    """The floor a career is stopped on: the one after its highest win."""
    return highest_won(career_rows) + 1


def fmt_range(values):
    values = sorted(values)
    return f"{statistics.median(values):g} ({values[0]}-{values[-1]})" if values else "-"


def main(run_dir):
    run_dir = Path(run_dir)
    lines = []
    start = careers(load(run_dir / "starting-gear.csv"))
    for skill in ("low", "mid", "high"):
        walls = [wall(c) for c in start.values() if c[0]["skill"] == skill]
        lines.append(f"wall at starting gear, {skill}: {fmt_range(walls)}")
    for f in FREEZE_FLOORS:
        frozen = careers(load(run_dir / f"frozen-at-{f}.csv"))
        walls = [wall(c) for c in frozen.values()]
        ok = walls and all(w < f + FREEZE_REACH for w in walls)
        lines.append(f"gear frozen at {f}: stopped on {fmt_range(walls)}{'' if ok else '  <-- not before ' + str(f + FREEZE_REACH)}")
    every = load(run_dir / "every-floor.csv")
    for skill in ("low", "mid", "high"):
        mine = [r for r in every if r["skill"] == skill]
        ratios = [r["next_price"] / r["gold_earned"] for r in mine
                  if r["won"] and r["floor"] in STEP_FLOORS and r["gold_earned"] > 0 and r["next_price"] > 0]
        lives = [r["life_left"] for r in mine if r["won"] and r["floor"] >= LIFE_FROM]
        by = careers(mine)
        tops = [highest_won(c) for c in by.values()]
        hours = [c[-1]["career_seconds"] / 3600 for c in by.values() if highest_won(c) >= 99]
        lines.append(f"every floor, {skill}: highest floor {fmt_range(tops)}, hours to 99 "
                     f"{', '.join(f'{h:.2f}' for h in hours) or '-'}, next step / floor income (median, floors 10-95) "
                     f"{statistics.median(ratios) if ratios else float('nan'):.2f}, life left past 20 (median) "
                     f"{statistics.median(lives) if lives else float('nan'):.0f} %")
        if skill == "mid":
            times = defaultdict(list)
            for r in mine:
                if r["won"]:
                    times[r["floor"]].append(r["battle_seconds"])
            med = {f: statistics.median(v) for f, v in times.items()}
            jumps = []
            for f in sorted(med):
                if f - 1 in med and f + 1 in med and f > 2:
                    around = (med[f - 1] + med[f + 1]) / 2
                    if abs(med[f] / around - 1) > RHYTHM_JUMP:
                        jumps.append(f"{f} ({med[f]:.0f} s against {around:.0f})")
            lines.append(f"rhythm, mid: floors whose time jumps over 30 % against their neighbours: "
                         f"{', '.join(jumps) or 'none'}")
    after = careers(load(run_dir / "after-loss.csv"))
    for skill in ("low", "mid", "high"):
        mine = [c for c in after.values() if c[0]["skill"] == skill]
        hours = [c[-1]["career_seconds"] / 3600 for c in mine if highest_won(c) >= 99]
        lines.append(f"after loss, {skill}: highest floor {fmt_range([highest_won(c) for c in mine])}, hours to 99 "
                     f"{', '.join(f'{h:.2f}' for h in hours) or '-'}")
    revive = careers(load(run_dir / "always-revive.csv"))
    for c in revive.values():
        lines.append(f"always revive, {c[0]['skill']}, {'buys' if c[0]['upgrades'] else 'starting gear'}: "
                     f"highest floor {highest_won(c)}, {c[-1]['career_seconds'] / 3600:.2f} h, "
                     f"{sum(not r['won'] for r in c)} floors lost")
    print("\n".join("- " + line for line in lines))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "docs/balance")
