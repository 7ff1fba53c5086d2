#!/usr/bin/env python3
"""The difficulty curve as a picture: both bots' win rates over the level
number, the lookahead bot's three-star rate, the hard levels ringed and the
themes as bands. Called by winrates.py; also as a script that reads
{"rows", "themes", "hard"} as JSON on standard input and writes the PNG named
on its command line."""
import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def draw(path, rows, themes, hard_flags):
    x = [r["level"] for r in rows]
    fig, ax = plt.subplots(figsize=(12, 5.2), dpi=110)
    for t in themes:
        ax.axvspan(t["first"] - 0.5, t["last"] + 0.5, color="#f4e6d0" if t["first"] % 40 == 1 else "#fbf4ea", zorder=0)
        ax.text((t["first"] + t["last"]) / 2, 103, t["name"], ha="center", fontsize=9, color="#6a4a2a")
    ax.axhline(20, color="#999999", ls="--", lw=0.6)
    ax.axhline(98, color="#999999", ls="--", lw=0.6)
    ax.plot(x, [100 * r["strong"] for r in rows], "-o", ms=3, color="#b5462c", label="lookahead bot wins")
    ax.plot(x, [100 * r["greedy"] for r in rows], "-", lw=1, color="#4a78b0", label="greedy bot wins")
    ax.plot(x, [100 * r["three"] for r in rows], ":", lw=1.2, color="#d49a1a", label="lookahead: three stars")
    hard = [r for r, flag in zip(rows, hard_flags) if flag]
    ax.scatter([r["level"] for r in hard], [100 * r["strong"] for r in hard], s=48, facecolors="none",
               edgecolors="black", zorder=5, label="hard level")
    ax.set_xlim(0.5, max(x) + 0.5)
    ax.set_ylim(0, 108)
    ax.set_xlabel("level")
    ax.set_ylabel("% of games")
    ax.set_title("Crumbellia: difficulty curve")
    ax.legend(loc="upper center", bbox_to_anchor=(0.5, -0.11), fontsize=8, ncol=4, frameon=False)
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)


if __name__ == "__main__":
    given = json.load(sys.stdin)
    draw(sys.argv[1], given["rows"], given["themes"], given["hard"])
