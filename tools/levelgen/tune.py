#!/usr/bin/env python3
"""Tunes the moves of levels 31 to 100 to the difficulty curve, against the
lookahead bot, and keeps them in tools/levelgen/tuned.json.

    python3 tools/levelgen/tune.py                 # every level, 160 games a try
    python3 tools/levelgen/tune.py --levels 40-45 --games 300

The curve: the lookahead bot wins a plain level from about 88 % of its games
at 31 down to about 62 % at 100; a hard level (the "hard" flag in later.py)
about 30 %, easing to 25 % by 100; the level after a hard one is a relief of
about eight points; the levels that bring a new obstacle (31, 61, 76) about
90 %. Each level's moves are searched by halves between 10 and 50, all levels
of a round at once; the moves whose rate comes closest are kept. Run
tools/winrates/winrates.py afterwards for the full table and star scores.
"""
import argparse
import json
import pathlib
import shutil
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "winrates"))

import later  # noqa: E402
import levelgen  # noqa: E402
import runner  # noqa: E402

INTRODUCING = {31, 61, 76}


def wanted_rate(number):
    spec = later.SPECS[number]
    along = (number - 31) / 69
    if number in INTRODUCING:
        return 0.90
    if spec["hard"]:
        return 0.30 - 0.05 * along
    rate = 0.88 - 0.26 * along
    if later.SPECS.get(number - 1, {}).get("hard"):
        rate += 0.08
    return min(rate, 0.95)


def parse_levels(text):
    """"31-100", or levels and ranges separated by commas ("36,43,50-52")."""
    numbers = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        numbers += range(int(first), int(last or first) + 1)
    return numbers


def write_level(folder, number, moves):
    level = later.build(number, later.SPECS[number], moves)
    (folder / "Levels" / f"{number}.json").write_text(levelgen.level_json(level, number))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--levels", default="31-100")
    ap.add_argument("--games", type=int, default=160)
    ap.add_argument("--workers", type=int, default=runner.DEFAULT_WORKERS)
    ap.add_argument("--bot", help="a built crumb_bot (default: build one)")
    args = ap.parse_args()
    bot = pathlib.Path(args.bot) if args.bot else runner.build_bot()
    numbers = [n for n in parse_levels(args.levels) if n in later.SPECS]
    tuned = later.tuned()
    with tempfile.TemporaryDirectory() as tmp:
        assets = pathlib.Path(tmp)
        shutil.copytree(levelgen.OUT, assets / "Levels")
        shutil.copy(levelgen.ROOT / "assets" / "settings.json", assets / "settings.json")
        low = {n: 10 for n in numbers}
        high = {n: 50 for n in numbers}
        tried = {n: {} for n in numbers}
        for round_ in range(7):
            trying = {n: (low[n] + high[n]) // 2 for n in numbers if low[n] <= high[n]}
            if not trying:
                break
            for n, moves in trying.items():
                write_level(assets, n, moves)
            jobs = [(n, "lookahead", args.games, 1_000_000 + 1000 * round_) for n in trying]
            results = runner.play(bot, assets, jobs, args.workers, {"lookahead": 40}, label=f"round {round_ + 1} ")
            for n, moves in trying.items():
                games = results[(n, "lookahead")]
                rate = sum(g.won for g in games) / len(games)
                tried[n][moves] = rate
                if rate < wanted_rate(n):
                    low[n] = moves + 1
                else:
                    high[n] = moves - 1
        for n in numbers:
            best = min(tried[n], key=lambda m: (abs(tried[n][m] - wanted_rate(n)), m))
            tuned["moves"][str(n)] = best
            print(f"level {n:3d}: {best:2d} moves, {100 * tried[n][best]:5.1f} % (wanted {100 * wanted_rate(n):4.1f} %)"
                  f"{'  hard' if later.SPECS[n]['hard'] else ''}")
    tuned = {**later.tuned(), "moves": {**later.tuned()["moves"], **tuned["moves"]}}
    (HERE / "tuned.json").write_text(json.dumps(tuned, indent=1, sort_keys=True) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
