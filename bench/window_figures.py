#!/usr/bin/env python3
"""Whole-process figures of the windowed game, two builds side by side.

For each scenario the builds take turns (A B A B ...), and the medians of
each and of the ratios pair by pair are printed:

  rest-map, rest-level, rest-splash
                        CPU seconds per second of wall time while the game
                        sits on the map (opened with --scene Map, the ads
                        question answered), on level 1 waiting for a swap or
                        on the first screen (measured from a few seconds
                        after the start)
  cascade               the same from the swap that sets off the busy
                        board's chain (bench_busy_level, played as level 40,
                        which has no tutorial) until it rests
  scroll-map            the same while the mouse drags the map up and down
  hint                  the same over the busiest second of the busy level
                        waiting for a swap: the second in which the hint
                        shakes its pieces, sampled every 0.1 s over
                        --seconds (make it longer than the hint's delay),
                        and the mean over the whole stretch
  start-map, start-level  wall seconds of a whole run of one frame
                        (start, window, scene, first frame drawn, shut down)

and for every run the peak resident set (VmHWM) and the largest anonymous
resident memory seen (RssAnon, sampled every 50 ms).

The cascade and the scroll need a real X display (Xvfb) and xdotool; the
other scenarios also run with SDL_VIDEODRIVER=offscreen.

  bench/window_figures.py --old OLD/crumbellia --new NEW/crumbellia \\
      --video x11 --display :99 --renderer software --runs 5 rest-level
"""

import argparse
import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15; the split drops the first two.
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def memory_kb(pid):
    values = {}
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmHWM", "VmRSS", "RssAnon"):
                    values[key] = int(rest.split()[0])
    except OSError:
        pass
    return values


class Game:
    """One run of the game binary, its memory sampled as it goes."""

    def __init__(self, binary, args, env, automation=None, prefs=None):
        self.automation = automation
        self.data = tempfile.mkdtemp(prefix="crumb-figures-")
        if prefs:
            with open(os.path.join(self.data, "prefs.json"), "w") as f:
                json.dump({"format": 1, "values": {k: {"type": "int", "value": v} for k, v in prefs.items()}}, f)
        argv = [binary, "--data-dir", self.data, "--seed", "3", "--log-level", "warn"] + args
        if automation:
            argv += ["--automation", automation]
        self.process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.peak_anon = 0
        self.peak_rss = 0

    def sample(self):
        values = memory_kb(self.process.pid)
        self.peak_anon = max(self.peak_anon, values.get("RssAnon", 0))
        self.peak_rss = max(self.peak_rss, values.get("VmHWM", 0))

    def wait(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end and self.process.poll() is None:
            self.sample()
            time.sleep(0.05)

    def state(self):
        """The last state line of the automation file."""
        last = None
        try:
            with open(self.automation) as f:
                for line in f:
                    if line.endswith("}\n"):
                        last = line
        except OSError:
            return None
        return json.loads(last) if last else None

    def wait_for(self, wanted, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end and self.process.poll() is None:
            self.sample()
            state = self.state()
            if state and wanted(state):
                return state
            time.sleep(0.05)
        return None

    def stop(self):
        self.sample()
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        subprocess.run(["rm", "-rf", self.data], check=False)


def xdotool(display, *args):
    subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def waiting(state):
    return state.get("state") == "WAITING_USER_SWAP" and not state.get("locked", True)


def cell_point(state, row, column):
    g = state["geometry"]
    return (int(g["cell0"][0] + column * g["cellStep"]), int(g["cell0"][1] + row * g["cellStep"]))


def window_id(display):
    out = subprocess.run(["xdotool", "search", "--sync", "--name", "Crumbellia"], env=dict(os.environ, DISPLAY=display),
                         capture_output=True, text=True, timeout=10).stdout.split()
    return out[0]


def measure_cpu(game, seconds):
    """CPU seconds per wall second over the next `seconds`."""
    cpu0, wall0 = cpu_seconds(game.process.pid), time.monotonic()
    game.wait(seconds)
    return (cpu_seconds(game.process.pid) - cpu0) / (time.monotonic() - wall0)


# The map as a player who has answered the ads question sees it.
MAP_ARGS = ["--scene", "Map"]
MAP_PREFS = {"ads_consent": 0}


def map_args(binary, options):
    """A build from before --scene opens on its splash; a tap takes it to the map."""
    return [] if binary in options.splash_first else MAP_ARGS


def leave_splash(game, binary, options):
    if binary not in options.splash_first:
        return
    game.wait(1.5)
    window = window_id(options.display)
    # The splash's Play button in the 405 x 720 window.
    xdotool(options.display, "mousemove", "--window", window, "203", "501")
    xdotool(options.display, "click", "1")


def run_rest(binary, options, env, level, splash=False):
    args = [] if splash else ["--level", "1"] if level else map_args(binary, options)
    game = Game(binary, args, env, prefs=None if level else MAP_PREFS)
    try:
        if not level and not splash:
            leave_splash(game, binary, options)
        game.wait(options.warm)
        cpu = measure_cpu(game, options.seconds)
    finally:
        game.stop()
    return {"cpu": cpu, "rss": game.peak_rss, "anon": game.peak_anon}


def run_cascade(binary, options, env):
    level_file = busy_level_file(options)
    automation = level_file + ".jsonl"
    # As level 40: level 1's tutorial page would hold the swap back.
    game = Game(binary, ["--level", "40", "--level-file", level_file], env, automation)
    try:
        state = game.wait_for(waiting, 30)
        if not state:
            raise RuntimeError("the busy level never waited for a swap")
        window = window_id(options.display)
        game.wait(1.0)
        # The cookie above the breakers' row (row 3, column 2) down into it.
        x0, y0 = cell_point(state, 3, 2)
        x1, y1 = cell_point(state, 4, 2)
        cpu0, wall0 = cpu_seconds(game.process.pid), time.monotonic()
        xdotool(options.display, "mousemove", "--window", window, str(x0), str(y0))
        xdotool(options.display, "mousedown", "1")
        xdotool(options.display, "mousemove", "--window", window, str(x1), str((y0 + y1) // 2))
        xdotool(options.display, "mousemove", "--window", window, str(x1), str(y1))
        xdotool(options.display, "mouseup", "1")
        game.wait_for(lambda s: not waiting(s), 5)
        game.wait_for(waiting, 30)
        cpu = (cpu_seconds(game.process.pid) - cpu0) / (time.monotonic() - wall0)
        seconds = time.monotonic() - wall0
    finally:
        game.stop()
        os.remove(level_file)
        if os.path.exists(automation):
            os.remove(automation)
    return {"cpu": cpu, "rss": game.peak_rss, "anon": game.peak_anon, "seconds": seconds}


def busy_level_file(options):
    level_file = os.path.join(tempfile.gettempdir(), f"crumb-busy-{os.getpid()}.json")
    with open(level_file, "w") as f:
        f.write(subprocess.run([options.busy_level], capture_output=True, text=True, check=True).stdout)
    return level_file


def run_hint(binary, options, env):
    level_file = busy_level_file(options)
    automation = level_file + ".jsonl"
    # Played as level 40, which has no tutorial: level 1's first page would
    # stand in for the hint.
    game = Game(binary, ["--level", "40", "--level-file", level_file], env, automation)
    try:
        if not game.wait_for(waiting, 30):
            raise RuntimeError("the busy level never waited for a swap")
        samples = [(time.monotonic(), cpu_seconds(game.process.pid))]
        end = samples[0][0] + options.seconds
        while time.monotonic() < end and game.process.poll() is None:
            game.wait(0.1)
            samples.append((time.monotonic(), cpu_seconds(game.process.pid)))
        # The busiest second: the CPU of the samples a second apart that differ most.
        busiest = 0.0
        for i, (wall0, cpu0) in enumerate(samples):
            for wall1, cpu1 in samples[i + 1:]:
                if wall1 - wall0 >= 1.0:
                    busiest = max(busiest, (cpu1 - cpu0) / (wall1 - wall0))
                    break
        mean = (samples[-1][1] - samples[0][1]) / (samples[-1][0] - samples[0][0])
    finally:
        game.stop()
        os.remove(level_file)
        if os.path.exists(automation):
            os.remove(automation)
    return {"cpu": busiest, "mean": mean, "rss": game.peak_rss, "anon": game.peak_anon}


def run_scroll(binary, options, env):
    automation = os.path.join(tempfile.gettempdir(), f"crumb-scroll-{os.getpid()}.jsonl")
    game = Game(binary, map_args(binary, options), env, automation, MAP_PREFS)
    try:
        leave_splash(game, binary, options)
        game.wait(options.warm)
        state = game.state() or {}
        width, height = state.get("screen", [405, 720])
        window = window_id(options.display)
        x = width // 2
        cpu0, wall0 = cpu_seconds(game.process.pid), time.monotonic()
        direction = 1
        while time.monotonic() - wall0 < options.seconds:
            # One drag of half the screen over about half a second.
            y_from, y_to = (height * 3 // 4, height // 4) if direction > 0 else (height // 4, height * 3 // 4)
            xdotool(options.display, "mousemove", "--window", window, str(x), str(y_from))
            xdotool(options.display, "mousedown", "1")
            for step in range(1, 11):
                y = y_from + (y_to - y_from) * step // 10
                xdotool(options.display, "mousemove", "--window", window, str(x), str(y))
                game.wait(0.04)
            xdotool(options.display, "mouseup", "1")
            game.wait(0.3)
            direction = -direction
        cpu = (cpu_seconds(game.process.pid) - cpu0) / (time.monotonic() - wall0)
    finally:
        game.stop()
        if os.path.exists(automation):
            os.remove(automation)
    return {"cpu": cpu, "rss": game.peak_rss, "anon": game.peak_anon}


def run_start(binary, options, env, level):
    data = tempfile.mkdtemp(prefix="crumb-figures-")
    argv = [binary, "--data-dir", data, "--frames", "1", "--log-level", "warn"] + (["--level", "1"] if level else map_args(binary, options))
    start = time.monotonic()
    with subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) as process:
        peak = 0
        while process.poll() is None:
            peak = max(peak, memory_kb(process.pid).get("VmHWM", 0))
            time.sleep(0.002)
    wall = time.monotonic() - start
    subprocess.run(["rm", "-rf", data], check=False)
    return {"wall": wall, "rss": peak}


def run(binary, scenario, options, env):
    if scenario == "rest-map":
        return run_rest(binary, options, env, level=False)
    if scenario == "rest-level":
        return run_rest(binary, options, env, level=True)
    if scenario == "rest-splash":
        return run_rest(binary, options, env, level=False, splash=True)
    if scenario == "cascade":
        return run_cascade(binary, options, env)
    if scenario == "scroll-map":
        return run_scroll(binary, options, env)
    if scenario == "hint":
        return run_hint(binary, options, env)
    if scenario == "start-map":
        return run_start(binary, options, env, level=False)
    return run_start(binary, options, env, level=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("scenario", choices=["rest-map", "rest-level", "rest-splash", "cascade", "scroll-map", "hint", "start-map",
                                             "start-level"])
    parser.add_argument("--old", required=True, help="the build before")
    parser.add_argument("--new", required=True, help="the build measured")
    parser.add_argument("--video", default="x11", choices=["x11", "offscreen"])
    parser.add_argument("--display", default=os.environ.get("DISPLAY", ":99"))
    parser.add_argument("--renderer", default="software", help="SDL_RENDER_DRIVER for both builds")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--warm", type=float, default=4.0, help="seconds before measuring")
    parser.add_argument("--seconds", type=float, default=10.0, help="seconds measured")
    parser.add_argument("--no-gl-probe", action="store_true",
                        help="set SDL_FRAMEBUFFER_ACCELERATION=0 for both builds")
    parser.add_argument("--splash-first", action="append", default=[],
                        help="a binary from before --scene: the map is reached by a tap on its splash")
    parser.add_argument("--busy-level", default="bench_busy_level", help="the program that prints the busy level")
    options = parser.parse_args()

    env = dict(os.environ, SDL_VIDEODRIVER=options.video, SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER=options.renderer,
               DISPLAY=options.display)
    if options.no_gl_probe:
        # Without this an SDL software renderer opens an OpenGL context to
        # decide how to show its pictures, and maps the OpenGL driver.
        env["SDL_FRAMEBUFFER_ACCELERATION"] = "0"
    if options.scenario.startswith("start"):
        run(options.old, options.scenario, options, env)  # warm the file cache
        run(options.new, options.scenario, options, env)
    results = {"old": [], "new": []}
    for _ in range(options.runs):
        for name in ("old", "new"):
            results[name].append(run(getattr(options, name), options.scenario, options, env))
            print(name, json.dumps(results[name][-1]), file=sys.stderr)

    key = "wall" if options.scenario.startswith("start") else "cpu"
    print(f"{options.scenario}, {options.video}, renderer {options.renderer}"
          f"{' without the OpenGL probe' if options.no_gl_probe else ''}, {options.runs} runs each, medians:")
    for figure in [key, "mean", "rss", "anon"]:
        if figure not in results["old"][0]:
            continue
        old = [r[figure] for r in results["old"]]
        new = [r[figure] for r in results["new"]]
        ratios = [n / o if o else float("nan") for o, n in zip(old, new)]
        unit = {"cpu": "CPU s/s", "mean": "CPU s/s", "wall": "s", "rss": "KB", "anon": "KB"}[figure]
        print(f"  {figure:5} old {statistics.median(old):10.4g} {unit:8} new {statistics.median(new):10.4g} {unit:8}"
              f" new/old {statistics.median(ratios):.3f} (min {min(ratios):.3f}, max {max(ratios):.3f})")


if __name__ == "__main__":
    main()
