#!/usr/bin/python3
"""Plots of quillmoor-sim runs: reads their CSV files, writes PNG files and prints a markdown summary.

    tools/sim/plot_balance.py RUN.csv [RUN.csv...] OUT_DIR

Pictures: win rate per floor and skill, seconds per floor, gold a floor pays against the price of
the next upgrade, floor reached against time played, and the walls met by frozen gear.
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


REVIVE_NAMES = {0: "", 1: ", revives once", 2: ", always revives"}
REVIVE_STYLES = {0: "-", 1: ":", 2: "--"}


def load(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        r["run"] = str(path)
        r["freeze_gear_at"] = int(r["freeze_gear_at"])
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


def plan_label(upgrades, revives, shop="after-loss", freeze=0):
    if not upgrades:
        return "starting gear" + REVIVE_NAMES[revives]
    label = "buys upgrades " + ("after every floor" if shop == "every-floor" else "after losses")
    if freeze:
        label += f", frozen at {freeze}"
    return label + REVIVE_NAMES[revives]


def plain(rows):
    """Rows of careers whose gear is not frozen."""
    return [r for r in rows if not r["freeze_gear_at"]]


def win_rate(rows, out):
    fig, axes = plt.subplots(1, 2, figsize=(12, 4.5), sharey=True)
    for ax, upgrades in zip(axes, (0, 1)):
        for skill in skills_in(rows):
            for revives, style in REVIVE_STYLES.items():
                tally = defaultdict(lambda: [0, 0])
                for r in plain(rows):
                    if r["skill"] == skill and r["upgrades"] == upgrades and r["revives"] == revives:
                        tally[r["floor"]][0] += r["won"]
                        tally[r["floor"]][1] += 1
                if not tally:
                    continue
                floors = sorted(tally)
                ax.plot(floors, [tally[f][0] / tally[f][1] for f in floors], style, marker=".",
                        color=SKILL_COLOURS.get(skill), label=f"{skill}{REVIVE_NAMES[revives]}")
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
        for upgrades, shop, style in ((1, "every-floor", "-"), (1, "after-loss", "--"), (0, "after-loss", ":")):
            times = defaultdict(list)
            for r in plain(rows):
                if (r["skill"] == skill and r["upgrades"] == upgrades and r["shop"] == shop and r["revives"] == 0
                        and r["won"]):
                    times[r["floor"]].append(r["battle_seconds"])
            if not times:
                continue
            floors = sorted(times)
            ax.plot(floors, [statistics.median(times[f]) for f in floors], style, color=SKILL_COLOURS.get(skill),
                    label=f"{skill}, {plan_label(upgrades, 0, shop)}")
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
        for r in plain(rows):
            if (r["skill"] == skill and r["upgrades"] == 1 and r["shop"] == "every-floor" and r["revives"] == 0
                    and r["won"]):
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
    ax.set_title("Gold a won floor pays against the next upgrade (shopping after every floor)")
    ax.grid(alpha=0.3, which="both")
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(out / "gold-against-price.png", dpi=90)
    plt.close(fig)


def careers_of(rows):
    careers = defaultdict(list)
    for r in rows:
        careers[(r["run"], r["career"])].append(r)
    return careers


def progress(rows, out):
    fig, ax = plt.subplots(figsize=(9, 4.5))
    careers = careers_of([r for r in plain(rows) if r["shop"] == "after-loss"])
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
        if first["revives"] and not first["upgrades"]:
            style = "-."
        ax.plot(xs, ys, style, color=SKILL_COLOURS.get(first["skill"]), alpha=0.8, label=label)
    ax.set_xlabel("hours of game time")
    ax.set_ylabel("highest floor won")
    ax.set_title("Floor reached against time played")
    ax.grid(alpha=0.3)
    ax.legend(fontsize=7)
    fig.tight_layout()
    fig.savefig(out / "progress.png", dpi=90)
    plt.close(fig)


def frozen_walls(rows, out):
    frozen = careers_of([r for r in rows if r["freeze_gear_at"]])
    if not frozen:
        return
    fig, ax = plt.subplots(figsize=(9, 4.5))
    freezes = sorted({r["freeze_gear_at"] for r in rows if r["freeze_gear_at"]})
    colours = plt.cm.viridis([i / max(1, len(freezes) - 1) for i in range(len(freezes))])
    colour_of = dict(zip(freezes, colours))
    labelled = set()
    for attempts in frozen.values():
        attempts.sort(key=lambda r: r["attempt"])
        f = attempts[0]["freeze_gear_at"]
        xs = [r["attempt"] for r in attempts]
        ys = [r["floor"] for r in attempts]
        ax.plot(xs, ys, "-", color=colour_of[f], alpha=0.8, label=None if f in labelled else f"stops buying at {f}")
        lost = [r for r in attempts if not r["won"]]
        ax.plot([r["attempt"] for r in lost], [r["floor"] for r in lost], "x", color=colour_of[f])
        labelled.add(f)
    for f in freezes:
        ax.axhline(f + 15, color=colour_of[f], linestyle=":", alpha=0.6)
    ax.set_xlabel("attempt")
    ax.set_ylabel("floor (x: lost)")
    ax.set_title("Middle player who stops buying at floor F: the wall it meets (dotted: F + 15)")
    ax.grid(alpha=0.3)
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(out / "frozen-gear.png", dpi=90)
    plt.close(fig)


def summary(rows):
    careers = careers_of(rows)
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
        groups[(first["skill"], first["upgrades"], first["revives"], first["shop"], first["freeze_gear_at"])].append({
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
    for key in sorted(groups, key=lambda k: (order.get(k[0], 9), k[1], k[2], k[3], k[4])):
        g = groups[key]
        best = [c["best"] for c in g]
        losses = [c["first_loss"] for c in g if c["first_loss"] is not None]
        stuck = [str(s) for s in sorted({c["stuck"] for c in g if c["stuck"] is not None})]
        if any(c["top"] for c in g):
            stuck.append("reached 99")
        if any(c["stuck"] is None and not c["top"] for c in g):
            stuck.append("ran out of time")
        lines.append(
            f"| {key[0]} | {plan_label(*key[1:])} | {len(g)} | {statistics.median(best):g} "
            f"({min(best)}-{max(best)}) | {statistics.median(losses) if losses else '-'} | "
            f"{', '.join(stuck)} | "
            f"{statistics.median(c['hours'] for c in g):.2f} | {statistics.median(c['waited'] for c in g):.2f} | "
            f"{statistics.median(c['attempts'] for c in g):g} |")
    return "\n".join(lines)


def main(argv):
    if len(argv) < 3:
        print("usage: plot_balance.py RUN.csv [RUN.csv...] OUT_DIR", file=sys.stderr)
        return 2
    rows = []
    for path in argv[1:-1]:
        try:
            rows += load(path)
        except (OSError, KeyError, ValueError) as error:
            print(f"plot_balance.py: cannot read {path}: {error}", file=sys.stderr)
            return 1
    if not rows:
        print("plot_balance.py: no attempts in " + ", ".join(argv[1:-1]), file=sys.stderr)
        return 1
    out = Path(argv[-1])
    out.mkdir(parents=True, exist_ok=True)
    win_rate(rows, out)
    seconds_per_floor(rows, out)
    gold_against_price(rows, out)
    progress(rows, out)
    frozen_walls(rows, out)
    print(summary(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
