#!/usr/bin/env python3
"""Tunes the moves of levels 4 to 100 to the difficulty curve, against the
lookahead bot, and keeps them in tools/levelgen/tuned.json.

    python3 tools/levelgen/tune.py                 # levels 31 to 100, 160 games a try
    python3 tools/levelgen/tune.py --levels 8,15,16 --games 300

The curve is in curve.py: the first ten levels won almost always, then a
plain level from about 93 % of the lookahead bot's games at 11 down to about
62 % at 100, a hard level every five to ten levels (45 % at 14 easing to 25 %
by 100), a relief of about eight points after each, and the levels that
bring a new obstacle (31, 61, 76) about 90 %. Each level's moves are searched
by halves between 10 and 40, all levels of a round at once; the moves whose
rate comes closest are kept. Levels 1 to 3 are left alone: the kept
recordings play them. Run tools/winrates/winrates.py afterwards for the full
table and star scores.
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

import curve  # noqa: E402
import later  # noqa: E402
import levelgen  # noqa: E402
import runner  # noqa: E402
from levels import LEVELS  # noqa: E402

# The kept recordings (tests/replays) play levels 1 to 3 as they are.
FIRST_TUNED = 4
# More moves than this look padded on the moves counter: a level that needs
# them wants easier targets instead.
MOST_MOVES = 40


def parse_levels(text):
    """"31-100", or levels and ranges separated by commas ("36,43,50-52")."""
    numbers = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        numbers += range(int(first), int(last or first) + 1)
    return numbers


def write_level(folder, number, moves):
    level = later.build(number, later.SPECS[number], moves) if number in later.SPECS else dict(LEVELS[number], moves=moves)
    (folder / "Levels" / f"{number}.json").write_text(levelgen.level_json(level, number))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--levels", default="31-100")
    ap.add_argument("--games", type=int, default=160)
    ap.add_argument("--workers", type=int, default=runner.DEFAULT_WORKERS)
    ap.add_argument("--bot", help="a built crumb_bot (default: build one)")
    args = ap.parse_args()
    bot = pathlib.Path(args.bot) if args.bot else runner.build_bot()
    numbers = [n for n in parse_levels(args.levels) if n in LEVELS and FIRST_TUNED <= n <= 100]
    tuned = later.tuned()
    with tempfile.TemporaryDirectory() as tmp:
        assets = pathlib.Path(tmp)
        shutil.copytree(levelgen.OUT, assets / "Levels")
        shutil.copy(levelgen.ROOT / "assets" / "settings.json", assets / "settings.json")
        low = {n: 10 for n in numbers}
        high = {n: MOST_MOVES for n in numbers}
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
                if rate < curve.wanted_rate(n):
                    low[n] = moves + 1
                else:
                    high[n] = moves - 1
        for n in numbers:
            best = min(tried[n], key=lambda m: (abs(tried[n][m] - curve.wanted_rate(n)), m))
            tuned["moves"][str(n)] = best
            print(f"level {n:3d}: {best:2d} moves, {100 * tried[n][best]:5.1f} % (wanted {100 * curve.wanted_rate(n):4.1f} %)"
                  f"{'  hard' if curve.hard(n) else ''}")
    tuned = {**later.tuned(), "moves": {**later.tuned()["moves"], **tuned["moves"]}}
    (HERE / "tuned.json").write_text(json.dumps(tuned, indent=1, sort_keys=True) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
