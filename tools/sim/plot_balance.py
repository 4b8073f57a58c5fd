#!/usr/bin/python3
"""Plots of a quillmoor-sim run: reads its CSV, writes PNG files and prints a markdown summary.

    tools/sim/plot_balance.py RUN.csv OUT_DIR

Pictures: win rate per floor and skill, seconds per floor, gold a floor pays against the price of
the next upgrade, and floor reached against time played.
"""
import csv
import statistics
import sys
from collections import defaultdict
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

SKILL_ORDER = ["low", "mid", "high"]
SKILL_COLOURS = {"low": "#c0504d", "mid": "#4f81bd", "high": "#9bbb59"}


def load(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        for key in ("career", "upgrades", "revives", "attempt", "floor", "life_left", "deaths", "revives_used",
                    "gold_before", "gold_earned", "spent", "next_price", "character_level", "weapon_level",
                    "shield_level", "taps", "frames"):
            r[key] = int(r[key])
        for key in ("battle_seconds", "career_seconds", "stamina_wait_seconds"):
            r[key] = float(r[key])
        r["won"] = r["result"] == "won"
    return rows


def skills_in(rows):
    present = {r["skill"] for r in rows}
    return [s for s in SKILL_ORDER if s in present] + sorted(present - set(SKILL_ORDER))


def plan_label(upgrades, revives):
    return ("buys upgrades" if upgrades else "starting gear") + (", revives" if revives else "")


def win_rate(rows, out):
    fig, axes = plt.subplots(1, 2, figsize=(12, 4.5), sharey=True)
    for ax, upgrades in zip(axes, (0, 1)):
        for skill in skills_in(rows):
            for revives, style in ((0, "-"), (1, "--")):
                tally = defaultdict(lambda: [0, 0])
                for r in rows:
                    if r["skill"] == skill and r["upgrades"] == upgrades and r["revives"] == revives:
                        tally[r["floor"]][0] += r["won"]
                        tally[r["floor"]][1] += 1
                if not tally:
                    continue
                floors = sorted(tally)
                ax.plot(floors, [tally[f][0] / tally[f][1] for f in floors], style, marker=".",
                        color=SKILL_COLOURS.get(skill), label=f"{skill}{' + revive' if revives else ''}")
        ax.set_title(plan_label(upgrades, 0).capitalize())
        ax.set_xlabel("floor")
        ax.set_xlim(0, 100)
        ax.grid(alpha=0.3)
        ax.legend(fontsize=8)
    axes[0].set_ylabel("share of attempts won")
    fig.suptitle("Win rate per floor")
    fig.tight_layout()
    fig.savefig(out / "win-rate.png", dpi=90)
    plt.close(fig)


def seconds_per_floor(rows, out):
    fig, ax = plt.subplots(figsize=(9, 4.5))
    for skill in skills_in(rows):
        for upgrades, style in ((1, "-"), (0, ":")):
            times = defaultdict(list)
            for r in rows:
                if r["skill"] == skill and r["upgrades"] == upgrades and r["revives"] == 0 and r["won"]:
                    times[r["floor"]].append(r["battle_seconds"])
            if not times:
                continue
            floors = sorted(times)
            ax.plot(floors, [statistics.median(times[f]) for f in floors], style, color=SKILL_COLOURS.get(skill),
                    label=f"{skill}, {plan_label(upgrades, 0)}")
    ax.set_xlabel("floor")
    ax.set_ylabel("seconds to win (median)")
    ax.set_title("Seconds per won floor")
    ax.grid(alpha=0.3)
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(out / "seconds-per-floor.png", dpi=90)
    plt.close(fig)


def gold_against_price(rows, out):
    fig, ax = plt.subplots(figsize=(9, 4.5))
    for skill in skills_in(rows):
        earned, price = defaultdict(list), defaultdict(list)
        for r in rows:
            if r["skill"] == skill and r["upgrades"] == 1 and r["revives"] == 0 and r["won"]:
                earned[r["floor"]].append(r["gold_earned"])
                if r["next_price"] > 0:
                    price[r["floor"]].append(r["next_price"])
        if not earned:
            continue
        colour = SKILL_COLOURS.get(skill)
        floors = sorted(earned)
        ax.plot(floors, [statistics.median(earned[f]) for f in floors], "-", color=colour,
                label=f"{skill}: gold a won floor pays")
        pfloors = sorted(price)
        ax.plot(pfloors, [statistics.median(price[f]) for f in pfloors], "--", color=colour,
                label=f"{skill}: cheapest next upgrade")
    ax.set_yscale("log")
    ax.set_xlabel("floor")
    ax.set_ylabel("gold")
    ax.set_title("Gold earned per floor against the price of the next upgrade (buys upgrades)")
    ax.grid(alpha=0.3, which="both")
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(out / "gold-against-price.png", dpi=90)
    plt.close(fig)


def progress(rows, out):
    fig, ax = plt.subplots(figsize=(9, 4.5))
    careers = defaultdict(list)
    for r in rows:
        careers[r["career"]].append(r)
    labelled = set()
    for attempts in careers.values():
        attempts.sort(key=lambda r: r["attempt"])
        first = attempts[0]
        best, xs, ys = 0, [0.0], [0]
        for r in attempts:
            if r["won"]:
                best = max(best, r["floor"])
            xs.append(r["career_seconds"] / 3600)
            ys.append(best)
        key = (first["skill"], first["upgrades"], first["revives"])
        label = None if key in labelled else f"{first['skill']}, {plan_label(first['upgrades'], first['revives'])}"
        labelled.add(key)
        style = ("-" if first["upgrades"] else ":") if not first["revives"] else "--"
        ax.plot(xs, ys, style, color=SKILL_COLOURS.get(first["skill"]), alpha=0.8, label=label)
    ax.set_xlabel("hours of game time")
    ax.set_ylabel("highest floor won")
    ax.set_title("Floor reached against time played")
    ax.grid(alpha=0.3)
    ax.legend(fontsize=7)
    fig.tight_layout()
    fig.savefig(out / "progress.png", dpi=90)
    plt.close(fig)


def summary(rows):
    careers = defaultdict(list)
    for r in rows:
        careers[r["career"]].append(r)
    groups = defaultdict(list)
    for attempts in careers.values():
        attempts.sort(key=lambda r: r["attempt"])
        first, last = attempts[0], attempts[-1]
        won = [r["floor"] for r in attempts if r["won"]]
        lost = defaultdict(int)
        for r in attempts:
            if not r["won"]:
                lost[r["floor"]] += 1
        first_loss = min((r["floor"] for r in attempts if not r["won"]), default=None)
        groups[(first["skill"], first["upgrades"], first["revives"])].append({
            "best": max(won, default=0),
            "first_loss": first_loss,
            "stuck": last["floor"] if not last["won"] else None,
            "top": bool(last["won"] and last["floor"] >= 99),
            "hours": last["career_seconds"] / 3600,
            "waited": sum(r["stamina_wait_seconds"] for r in attempts) / 3600,
            "attempts": len(attempts),
        })
    lines = ["| skill | plan | careers | highest floor won (median, range) | first loss (median) | ended | "
             "hours played (median) | of them waiting for stamina | attempts (median) |",
             "|---|---|---:|---|---:|---|---:|---:|---:|"]
    order = {s: i for i, s in enumerate(SKILL_ORDER)}
    for key in sorted(groups, key=lambda k: (order.get(k[0], 9), k[1], k[2])):
        g = groups[key]
        best = [c["best"] for c in g]
        losses = [c["first_loss"] for c in g if c["first_loss"] is not None]
        stuck = [str(s) for s in sorted({c["stuck"] for c in g if c["stuck"] is not None})]
        if any(c["top"] for c in g):
            stuck.append("reached 99")
        if any(c["stuck"] is None and not c["top"] for c in g):
            stuck.append("ran out of time")
        lines.append(
            f"| {key[0]} | {plan_label(key[1], key[2])} | {len(g)} | {statistics.median(best):g} "
            f"({min(best)}-{max(best)}) | {statistics.median(losses) if losses else '-'} | "
            f"{', '.join(stuck)} | "
            f"{statistics.median(c['hours'] for c in g):.2f} | {statistics.median(c['waited'] for c in g):.2f} | "
            f"{statistics.median(c['attempts'] for c in g):g} |")
    return "\n".join(lines)


def main(argv):
    if len(argv) != 3:
        print("usage: plot_balance.py RUN.csv OUT_DIR", file=sys.stderr)
        return 2
    try:
        rows = load(argv[1])
    except (OSError, KeyError, ValueError) as error:
        print(f"plot_balance.py: cannot read {argv[1]}: {error}", file=sys.stderr)
        return 1
    if not rows:
        print(f"plot_balance.py: {argv[1]} has no attempts", file=sys.stderr)
        return 1
    out = Path(argv[2])
    out.mkdir(parents=True, exist_ok=True)
    win_rate(rows, out)
    seconds_per_floor(rows, out)
    gold_against_price(rows, out)
    progress(rows, out)
    print(summary(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
