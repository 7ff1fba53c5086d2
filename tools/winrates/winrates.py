#!/usr/bin/env python3
"""Win rates of every level for both bots, the star scores, the table and the
difficulty plot, in one command:

    python3 tools/winrates/winrates.py                  # every level, 10,000 greedy and 1,000 lookahead games
    python3 tools/winrates/winrates.py --stars          # also set the star scores from the games and rewrite the levels
    python3 tools/winrates/winrates.py --levels 31-40 --greedy 2000 --strong 200 --workers 4

It builds crumb_bot (optimised, without sanitizers, in build/winrates), plays
the games in slices on --workers cores (default at most 8: the machine is
shared), and writes docs/winrates.md and docs/difficulty.png. The plot needs
python3-matplotlib (scripts/install-deps.sh --tools). Every game is seeded, so
the same levels and rules give the same table.

Star scores (--stars), from the lookahead bot's won games under the game's own
settings: one star for any win (half the lowest winning score either bot
made), two at the 40th and three at the 85th percentile of the lookahead
bot's winning scores, rounded to 50. The first ten levels are kinder: on
level 1 two stars stand at the 20th and three at the 50th percentile, and the
two rise evenly to 40 and 85 by level 11. On the first levels every bot wins
in a few moves and the score is mostly the end-of-level bonus, which is luck:
there the 85th percentile is a lottery a new player rarely wins. They go to tools/levelgen/tuned.json and
the level files are written again.
"""
import argparse
import json
import pathlib
import re
import shlex
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
LEVELS = ROOT / "assets" / "Levels"

COLOURS = ["", "blue", "green", "orange", "purple", "red", "yellow"]
COLLECTIBLES = ["", "cherries", "acorns", "keys", "bells", "crowns", "gems", "mushrooms", "apples", "strawberries",
                "candy canes"]
TARGET_WORDS = {1: "score", 3: "marshmallows", 4: "waffle layers", 6: "row/column breakers", 7: "bombs",
                8: "X breakers", 9: "cages", 10: "rainbows", 11: "gingerbread men", 12: "chocolate layers",
                13: "rock candies"}


# --- what a level asks for ------------------------------------------------------------

def level_file(number):
    data = json.loads((LEVELS / f"{number}.json").read_text())
    props = data["properties"]
    if isinstance(props, list):  # as the tile-map editor saves them
        props = {p["name"]: p["value"] for p in props}
    return props


def singular(phrase):
    words = phrase.split(" ")
    for k, word in enumerate(words):
        if word in ("men", "cherries", "strawberries", "candies") or (word.endswith("s") and word != "brought"):
            words[k] = {"men": "man", "cherries": "cherry", "strawberries": "strawberry", "candies": "candy"}.get(
                word, word[:-1])
            break
    return " ".join(words)


def target_summary(props):
    parts = []
    for slot in range(1, 5):
        fields = [f for f in str(props.get(f"target_{slot}", "0")).split(",") if f.strip()]
        kind = int(fields[0]) if fields else 0
        amount = int(fields[1]) if len(fields) > 1 else 0
        colour = int(fields[2]) if len(fields) > 2 else 0
        if kind == 0:
            continue
        if kind == 2:
            parts.append(f"{amount} {COLOURS[colour] if 0 < colour < 7 else '?'} cookies")
        elif kind == 5:
            name = COLLECTIBLES[colour] if 0 < colour < len(COLLECTIBLES) else f"collectibles #{colour}"
            parts.append(f"{amount} {name} brought down")
        else:
            parts.append(f"{amount} {TARGET_WORDS.get(kind, f'kind {kind}')}")
        if amount == 1:
            parts[-1] = singular(parts[-1])
    return ", ".join(parts)


import runner  # noqa: E402

sys.path.insert(0, str(ROOT / "tools" / "levelgen"))
import curve  # noqa: E402
import later  # noqa: E402

GREEDY_SEED, STRONG_SEED = 1, 500_000
def parse_levels(text):
    first, _, last = text.partition("-")
    return list(range(int(first), int(last or first) + 1))


def quantile(sorted_values, q):
    if not sorted_values:
        return 0
    k = min(len(sorted_values) - 1, max(0, int(round(q * (len(sorted_values) - 1)))))
    return sorted_values[k]


def star_percentiles(number):
    """Where two and three stars stand among the lookahead bot's winning scores."""
    along = min(1.0, max(0.0, (number - 1) / 10))
    return 0.20 + 0.20 * along, 0.50 + 0.35 * along


def star_scores(number, greedy, strong):
    wins = sorted(g.score for g in strong if g.won)
    every_win = [g.score for g in greedy + strong if g.won]
    if not wins or not every_win:
        return None
    down50 = lambda x: max(50, int(x) // 50 * 50)
    near50 = lambda x: max(50, int(round(x / 50.0)) * 50)
    s1 = down50(0.5 * min(every_win))
    two, three = star_percentiles(number)
    s2 = max(s1 + 50, near50(quantile(wins, two)))
    s3 = max(s2 + 50, near50(quantile(wins, three)))
    return [s1, s2, s3]


def stars_of(score, s):
    return 0 if score < s[0] else 1 if score < s[1] else 2 if score < s[2] else 3


def theme(number):
    for t in later.THEMES:
        if t["first"] <= number <= t["last"]:
            return t["name"]
    return ""


def board_of(props, data):
    return f"{data['width']} x {data['height']}"


def note(number):
    return curve.note(number)


def write_table(path, rows, args, seconds, stuck):
    lines = ["# Win rates and the difficulty curve", "",
             f"Every level played by both bots under the game's own settings (`assets/settings.json`): "
             f"{args.greedy:,} greedy games (seeds from {GREEDY_SEED}) and {args.strong:,} lookahead games "
             f"(seeds from {STRONG_SEED}) a level, written by `python3 tools/winrates/winrates.py` in "
             f"{seconds:.0f} s on {args.workers} workers. The greedy bot takes the swap lining up the most pieces; the "
             "lookahead bot tries the eight most promising swaps on three copies of the board each (copies that "
             "deal unknown pieces of their own), plays two moves on greedily and keeps the best for the targets.",
             "", "Three stars: the share of each bot's games that end with three stars under the level's "
             "star scores (set by `--stars` from the same games: one star any win, two and three at the 40th and "
             "85th percentile of the lookahead bot's winning scores; on the first ten levels lower, from the 20th "
             "and 50th on level 1). Where the lookahead bot reaches three stars more often than the greedy bot, "
             "the stars reward better play and not only the luck of the end-of-level bonus.", "",
             "![Difficulty curve](difficulty.png)", "",
             "| Level | Theme | Board | Moves | Targets | Greedy | Lookahead | Three stars (greedy / lookahead) | Stars "
             "| Notes |",
             "|---:|---|---|---:|---|---:|---:|---:|---|---|"]
    for r in rows:
        lines.append(f"| {r['level']} | {r['theme']} | {r['board']} | {r['moves']} | {r['targets']} | "
                     f"{100 * r['greedy']:.1f} % | {100 * r['strong']:.1f} % | "
                     f"{100 * r.get('three_greedy', 0):.1f} / {100 * r['three']:.1f} % | "
                     f"{' / '.join(map(str, r['stars']))} | {note(r['level'])} |")
    outside = [r["level"] for r in rows if r["level"] > 10 and not 0.20 <= r["strong"] <= 0.98]
    gain = [(r["strong"] - r["greedy"]) for r in rows if note(r["level"]).startswith("hard")]
    hard = [r["level"] for r in rows if curve.hard(r["level"])]
    gaps = [b - a for a, b in zip(hard, hard[1:])]
    lines += ["", f"Hard levels (the notes say why): {', '.join(map(str, hard))}"
              + (f"; {min(gaps)} to {max(gaps)} levels apart." if gaps else "."),
              "", f"Levels 11 to 100 won by the lookahead bot in fewer than 20 % or more than 98 % of its games: "
              f"{', '.join(map(str, outside)) if outside else 'none'}.",
              f"On the hard levels the lookahead bot wins {100 * sum(gain) / max(1, len(gain)):.1f} points more "
              f"than the greedy bot on average." if gain else "", ""]
    if stuck:
        lines += [f"Games that stopped with no swap the board accepts, no reshuffle and no end: "
                  + ", ".join(f"level {n} {p} seed {seed}" for n, p, seed in stuck[:20]) + ".", ""]
    path.write_text("\n".join(lines))


def plot(path, rows):
    """Through matplotlib; where this interpreter has none (a Python of its
    own beside Debian's), Debian's python3 draws it from the rows."""
    try:
        import plot as drawing
        drawing.draw(path, rows, later.THEMES, [note(r["level"]).startswith("hard") for r in rows])
        return
    except ImportError:
        pass
    system = pathlib.Path("/usr/bin/python3")
    if system.exists() and pathlib.Path(sys.executable).resolve() != system.resolve():
        hard = [note(r["level"]).startswith("hard") for r in rows]
        given = json.dumps({"rows": rows, "themes": later.THEMES, "hard": hard})
        done = subprocess.run([str(system), str(pathlib.Path(__file__).with_name("plot.py")), str(path)], input=given,
                              text=True)
        if done.returncode == 0:
            return
    print("no plot: python3-matplotlib is missing (scripts/install-deps.sh --tools)", file=sys.stderr)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--levels", default="1-100")
    ap.add_argument("--greedy", type=int, default=10_000)
    ap.add_argument("--strong", type=int, default=1_000)
    ap.add_argument("--workers", type=int, default=runner.DEFAULT_WORKERS)
    ap.add_argument("--bot", help="a built crumb_bot (default: build one)")
    ap.add_argument("--stars", action="store_true", help="set the star scores from these games")
    ap.add_argument("--out", default=str(ROOT / "docs" / "winrates.md"))
    ap.add_argument("--plot", default=str(ROOT / "docs" / "difficulty.png"))
    ap.add_argument("--replot", action="store_true", help="table and plot again from the last run's figures")
    args = ap.parse_args()
    start = time.monotonic()
    last = runner.BUILD / "last-winrates.json"
    if args.replot:
        saved = json.loads(last.read_text())
        args.greedy, args.strong, args.workers = saved["greedy"], saved["strong"], saved["workers"]
        write_table(pathlib.Path(args.out), saved["rows"], args, saved["seconds"], saved["stuck"])
        plot(pathlib.Path(args.plot), saved["rows"])
        return 0
    bot = pathlib.Path(args.bot) if args.bot else runner.build_bot()
    numbers = [n for n in parse_levels(args.levels) if (LEVELS / f"{n}.json").exists()]
    jobs = [(n, "greedy", args.greedy, GREEDY_SEED) for n in numbers]
    jobs += [(n, "lookahead", args.strong, STRONG_SEED) for n in numbers]
    print(f"{len(numbers)} levels, {args.greedy} greedy and {args.strong} lookahead games each, "
          f"{args.workers} workers", file=sys.stderr)
    results = runner.play(bot, LEVELS.parent, jobs, args.workers)
    stuck = [(n, p, g.seed) for (n, p), games in results.items() for g in games if g.stuck]
    if args.stars:
        tuned = later.tuned()
        for n in numbers:
            s = star_scores(n, results[(n, "greedy")], results[(n, "lookahead")])
            if s:
                tuned["stars"][str(n)] = s
        (ROOT / "tools" / "levelgen" / "tuned.json").write_text(json.dumps(tuned, indent=1, sort_keys=True) + "\n")
        subprocess.run([sys.executable, str(ROOT / "tools" / "levelgen" / "levelgen.py")], check=True)
    rows = []
    for n in numbers:
        data = json.loads((LEVELS / f"{n}.json").read_text())
        props = level_file(n)
        s = [int(props["score_1_star"]), int(props["score_2_star"]), int(props["score_3_star"])]
        greedy, strong = results[(n, "greedy")], results[(n, "lookahead")]
        rows.append({"level": n, "theme": theme(n), "board": board_of(props, data), "moves": props["moves"],
                     "targets": target_summary(props), "greedy": sum(g.won for g in greedy) / len(greedy),
                     "strong": sum(g.won for g in strong) / len(strong),
                     "three": sum(g.won and stars_of(g.score, s) == 3 for g in strong) / len(strong),
                     "three_greedy": sum(g.won and stars_of(g.score, s) == 3 for g in greedy) / len(greedy),
                     "stars": s, "note": note(n)})
    seconds = time.monotonic() - start
    last.parent.mkdir(parents=True, exist_ok=True)
    last.write_text(json.dumps({"rows": rows, "greedy": args.greedy, "strong": args.strong, "workers": args.workers,
                                "seconds": seconds, "stuck": stuck}))
    write_table(pathlib.Path(args.out), rows, args, seconds, stuck)
    plot(pathlib.Path(args.plot), rows)
    for n, p, seed in stuck[:20]:
        print(f"stuck: level {n} {p} seed {seed}", file=sys.stderr)
    print(f"wrote {args.out} and {args.plot}; {sum(len(g) for g in results.values()):,} games in {seconds:.1f} s"
          + (f"; {len(stuck)} stuck games" if stuck else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
