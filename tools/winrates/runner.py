"""Plays many bot games of many levels on several cores: crumb_bot processes,
each a slice of one level's games, read game by game (--each)."""
import concurrent.futures
import os
import pathlib
import re
import subprocess
import sys
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = ROOT / "build" / "winrates"
GAME_LINE = re.compile(r"^game seed (\d+) (won|lost|stuck) moves (\d+) score (\d+) stars (\d+) ticks (\d+)$")
# The machine is shared: by default at most this many games run at once.
DEFAULT_WORKERS = min(8, os.cpu_count() or 1)


def build_bot():
    """An optimised build of crumb_bot without sanitizers, in its own folder."""
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(BUILD), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DCRUMB_SDL=OFF", "-DCRUMB_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(BUILD), "--target", "crumb_bot", "-j", str(DEFAULT_WORKERS)], check=True,
                   stdout=subprocess.DEVNULL)
    return BUILD / "tools" / "play" / "crumb_bot"


class Game:
    __slots__ = ("seed", "won", "stuck", "moves", "score")

    def __init__(self, seed, won, stuck, moves, score):
        self.seed, self.won, self.stuck, self.moves, self.score = seed, won, stuck, moves, score


def play_slice(bot, assets, level, policy, seed, games):
    out = subprocess.run([str(bot), "--level", str(level), "--policy", policy, "--games", str(games), "--seed",
                          str(seed), "--assets", str(assets), "--each"], capture_output=True, text=True)
    played = []
    for line in out.stdout.splitlines():
        m = GAME_LINE.match(line)
        if m:
            played.append(Game(int(m[1]), m[2] == "won", m[2] == "stuck", int(m[3]), int(m[4])))
    if len(played) != games:
        raise RuntimeError(f"level {level} {policy}: {len(played)} of {games} games reported\n{out.stderr[-2000:]}")
    return played


def play(bot, assets, jobs, workers=DEFAULT_WORKERS, slice_games=None, progress=True, label=""):
    """jobs: (level, policy, games, first seed). Returns {(level, policy): [Game]}.
    Each job is cut into slices so that every worker has work to the end."""
    slice_games = slice_games or {"greedy": 2500, "lookahead": 100, "random": 2500}
    slices = []
    for level, policy, games, seed in jobs:
        step = slice_games.get(policy, 500)
        for first in range(0, games, step):
            slices.append((level, policy, seed + first, min(step, games - first)))
    # The slow ones first, so the last minutes are not one long slice alone.
    slices.sort(key=lambda s: (s[1] != "lookahead", s[0]))
    results = {}
    done, lock, start = [0], threading.Lock(), time.monotonic()
    last = [0.0]

    def run(s):
        level, policy, seed, games = s
        played = play_slice(bot, assets, level, policy, seed, games)
        with lock:
            results.setdefault((level, policy), []).extend(played)
            done[0] += 1
            now = time.monotonic() - start
            if progress and (now - last[0] > 5 or done[0] == len(slices)):
                last[0] = now
                print(f"{label}[{done[0]:5d}/{len(slices)} slices] {now:6.1f} s", file=sys.stderr, flush=True)

    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        for f in [pool.submit(run, s) for s in slices]:
            f.result()
    for games in results.values():
        games.sort(key=lambda g: g.seed)
    return results
