#!/usr/bin/env python3
"""Greedy-bot win rates of levels 1 to 30, written to docs/winrates.md.

    python3 tools/winrates/winrates.py                 # build the bot, 200 games a level
    python3 tools/winrates/winrates.py --levels 11-15  # a few levels only
    python3 tools/winrates/winrates.py --bot path/to/crumb_bot --no-build

The bot is the headless game played by a policy (`crumb_bot`); this script
only builds it (an optimised build without sanitizers, in its own build
folder), runs it once per level with one fixed seed, and tabulates what it
prints. The same seed gives the same table, so a change in a row means the
level or the rules changed.

The bot's command line is given by --bot-args, a template with {level},
{games}, {seed}, {policy} and {assets} (the asset folder). Its report is read
either as one JSON object on a line (keys win_rate, mean_moves, mean_score,
games_per_second; a win rate above 1 is taken as a percentage) or as text
lines such as "win rate: 42.5%", "mean moves: 17.2", "mean score: 5230".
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
DEFAULT_ARGS = "--level {level} --policy {policy} --games {games} --seed {seed} --assets {assets}"
BOT_TARGET = "crumb_bot"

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


# --- the bot --------------------------------------------------------------------------

def build_bot(build_dir):
    """Returns (path, None) or (None, why it could not be built)."""
    if not (build_dir / "build.ninja").exists():
        configure = ["cmake", "-S", str(ROOT), "-B", str(build_dir), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release"]
        result = subprocess.run(configure, capture_output=True, text=True)
        if result.returncode != 0:
            return None, "the build could not be configured\n" + result.stdout[-2000:] + result.stderr[-2000:]
    targets = subprocess.run(["ninja", "-C", str(build_dir), "-t", "targets", "all"], capture_output=True, text=True)
    if not re.search(rf"(^|/){BOT_TARGET}:", targets.stdout, re.MULTILINE):
        return None, f"the build has no `{BOT_TARGET}` target yet"
    result = subprocess.run(["ninja", "-C", str(build_dir), "-j4", BOT_TARGET], capture_output=True, text=True)
    if result.returncode != 0:
        return None, "building the bot failed:\n" + result.stdout[-3000:]
    found = sorted(build_dir.rglob(BOT_TARGET))
    found = [p for p in found if p.is_file() and p.stat().st_mode & 0o111]
    return (found[0], None) if found else (None, f"`{BOT_TARGET}` was built but not found under {build_dir}")


NUMBER = r"([-+]?\d+(?:\.\d+)?)"
TEXT_KEYS = {"win_rate": r"win[ _-]?rate", "mean_moves": r"mean[ _-]?moves(?:[ _-]used)?",
             "mean_score": r"mean[ _-]?score", "games_per_second": r"games[ _-]?(?:per[ _-]?second|/s)"}


def parse_report(text):
    """The bot's figures from its output; a missing figure is None."""
    for line in reversed(text.splitlines()):
        line = line.strip()
        if line.startswith("{"):
            try:
                data = json.loads(line)
            except ValueError:
                continue
            figures = {key: data.get(key) for key in TEXT_KEYS}
            if figures["win_rate"] is not None:
                break
    else:
        figures = {}
        for key, label in TEXT_KEYS.items():
            match = re.search(label + r"\W*" + NUMBER + r"\s*(%?)", text, re.IGNORECASE)
            figures[key] = (float(match.group(1)), match.group(2)) if match else None
        if figures["win_rate"] is not None:
            value, percent = figures["win_rate"]
            figures["win_rate"] = value / 100.0 if percent or value > 1 else value
        for key in ("mean_moves", "mean_score", "games_per_second"):
            if figures[key] is not None:
                figures[key] = figures[key][0]
        return figures
    if figures["win_rate"] is not None and float(figures["win_rate"]) > 1:
        figures["win_rate"] = float(figures["win_rate"]) / 100.0
    return figures


def run_bot(bot, template, level, games, seed, policy):
    args = template.format(level=level, games=games, seed=seed, policy=policy, assets=LEVELS.parent)
    started = time.monotonic()
    result = subprocess.run([str(bot)] + shlex.split(args), capture_output=True, text=True, cwd=ROOT)
    figures = parse_report(result.stdout + "\n" + result.stderr)
    figures["seconds"] = time.monotonic() - started
    stuck = re.search(r"stuck games\W*(\d+)", result.stdout)
    figures["stuck"] = int(stuck.group(1)) if stuck else 0
    if figures.get("win_rate") is None:
        said = [line for line in (result.stderr + result.stdout).splitlines() if line.strip()]
        figures["error"] = f"exit {result.returncode}" + (f": {said[-1][-160:]}" if said else "")
    return figures


# --- the table ------------------------------------------------------------------------

def cell(value, form):
    return "-" if value is None else form.format(value)


def write_table(out, rows, games, seed, policy, note):
    lines = ["# Bot win rates", "",
             f"The `{policy}` bot, {games} games a level, seed {seed}; written by "
             "`python3 tools/winrates/winrates.py`. Do not edit by hand: rerun it.", ""]
    if note:
        lines += [note, ""]
    lines += ["| Level | Targets | Moves | Win rate | Mean moves used | Mean score |",
              "|---:|---|---:|---:|---:|---:|"]
    not_won = []
    for row in rows:
        f = row["figures"]
        rate = f.get("win_rate")
        lines.append(f"| {row['level']} | {row['targets']} | {row['moves']} | "
                     f"{cell(None if rate is None else rate * 100, '{:.1f}%')} | "
                     f"{cell(f.get('mean_moves'), '{:.1f}')} | {cell(f.get('mean_score'), '{:.0f}')} |")
        if rate == 0:
            not_won.append(str(row["level"]))
    errors = [(row["level"], row["figures"]["error"]) for row in rows if "error" in row["figures"]]
    speeds = [row["figures"]["games_per_second"] for row in rows if row["figures"].get("games_per_second")]
    lines.append("")
    if speeds:
        speeds.sort()
        lines += [f"Median speed over the levels: {speeds[len(speeds) // 2]:.0f} games a second.", ""]
    if not_won:
        lines += [f"Never won in {games} games: level {', '.join(not_won)}. See docs/levels.md for why.", ""]
    for level, error in errors:
        lines += [f"- level {level}: the bot failed ({error})"]
    for row in rows:
        if row["figures"].get("stuck"):
            lines += [f"- level {row['level']}: {row['figures']['stuck']} of {games} games got stuck "
                      "(the bot's report names the seeds)"]
    out.write_text("\n".join(lines).rstrip() + "\n")


def level_range(text):
    numbers = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        numbers += range(int(first), int(last or first) + 1)
    return numbers


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", default="1-30", type=level_range, help="levels, e.g. 1-30 or 3,7,11-13")
    parser.add_argument("--games", type=int, default=200)
    parser.add_argument("--seed", type=int, default=20261223)
    parser.add_argument("--policy", default="greedy")
    parser.add_argument("--build-dir", type=pathlib.Path, default=ROOT / "build" / "winrates")
    parser.add_argument("--bot", type=pathlib.Path, help="a built crumb_bot; skips the build")
    parser.add_argument("--no-build", action="store_true", help="use the bot already in --build-dir")
    parser.add_argument("--bot-args", default=DEFAULT_ARGS, help="the bot's arguments, a template")
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "docs" / "winrates.md")
    args = parser.parse_args()

    bot, why = args.bot, None
    if bot is None and args.no_build:
        found = sorted(p for p in args.build_dir.rglob(BOT_TARGET) if p.is_file())
        bot, why = (found[0], None) if found else (None, f"no `{BOT_TARGET}` in {args.build_dir}")
    elif bot is None:
        bot, why = build_bot(args.build_dir)
    if why:
        print(f"winrates: {why}", file=sys.stderr)

    rows = []
    for level in args.levels:
        props = level_file(level)
        figures = run_bot(bot, args.bot_args, level, args.games, args.seed, args.policy) if bot else {}
        rows.append({"level": level, "targets": target_summary(props), "moves": props["moves"], "figures": figures})
        if bot:
            rate = figures.get("win_rate")
            print(f"level {level}: {'failed' if rate is None else f'{rate:.1%}'} ({figures['seconds']:.1f} s)",
                  file=sys.stderr)
    note = None if bot else f"No bot figures yet: {why.splitlines()[0]}."
    write_table(args.out, rows, args.games, args.seed, args.policy, note)
    print(f"wrote {args.out.relative_to(ROOT) if args.out.is_relative_to(ROOT) else args.out}")
    return 0 if bot and not any("error" in r["figures"] for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
