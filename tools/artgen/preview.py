#!/usr/bin/env python3
"""Lays out a small board from the generated pictures, with its frame pieces
chosen by the same neighbour rules the board uses, so the frame can be judged
as a whole.

    python3 tools/artgen/preview.py OUT.svg
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import items  # noqa: E402
import pieces  # noqa: E402
import tiles  # noqa: E402
from svg import Pic  # noqa: E402

# '#' a hole; a colour letter a tile with that cookie; '.' an empty tile;
# 'w' a waffle, 'c' a caged cookie, 'm' marshmallow, 'k' chocolate.
BOARD = [
    "##bg##",
    "#oprb#",
    "yb.wgo",
    "#rcmk#",
    "##yb##",
    "#g##p#",
]
LETTERS = {"b": "blue", "g": "green", "o": "orange", "p": "purple", "r": "red", "y": "yellow"}
CELL = 0.96 * tiles.UNIT
OFFSET = 0.55 * tiles.UNIT


def has_tile(i, j):
    return 0 <= i < len(BOARD) and 0 <= j < len(BOARD[0]) and BOARD[i][j] != "#"


def part(diagonal, beside):
    return 0 if diagonal else 1 if beside else 2


def border_pieces(i, j):
    """(folder, name, dx, dy) of the cell's frame pieces, by the board's rules."""
    t = lambda di, dj: has_tile(i + di, j + dj)
    sides = [("Top", not t(-1, 0), (t(-1, -1), t(0, -1)), (t(-1, 1), t(0, 1)), 0, -OFFSET),
             ("Bottom", not t(1, 0), (t(1, -1), t(0, -1)), (t(1, 1), t(0, 1)), 0, OFFSET),
             ("Left", not t(0, -1), (t(-1, -1), t(-1, 0)), (t(1, -1), t(1, 0)), -OFFSET, 0),
             ("Right", not t(0, 1), (t(-1, 1), t(-1, 0)), (t(1, 1), t(1, 0)), OFFSET, 0)]
    out = []
    for folder, open_side, before, after, dx, dy in sides:
        if not open_side:
            continue
        first, befores, afters, _, _ = tiles.SIDES[folder]
        out.append((folder, first + befores[part(*before)] + afters[part(*after)], dx, dy))
    return out


def board_picture():
    rows, cols = len(BOARD), len(BOARD[0])
    pic = Pic(cols * CELL + 80, rows * CELL + 80)
    pic.rect(0, 0, pic.w, pic.h, fill="#c97a44")
    drawn = tiles.pictures()
    centre = lambda i, j: (40 + (j + 0.5) * CELL, 40 + (i + 0.5) * CELL)

    def place(picture, x, y, scale=1.0):
        with pic.group(transform=f"translate({x - picture.w * scale / 2:.1f} {y - picture.h * scale / 2:.1f}) "
                                 f"scale({scale:.4f})"):
            pic.embed(picture)

    for i in range(rows):
        for j in range(cols):
            if has_tile(i, j):
                name = "LightTile" if (i + j) % 2 == 0 else "DarkTile"
                place(drawn[f"Prefabs/PlayScene/TileLayer/{name}"], *centre(i, j), CELL / 256)
    for i in range(rows):
        for j in range(cols):
            if has_tile(i, j):
                x, y = centre(i, j)
                for folder, name, dx, dy in border_pieces(i, j):
                    place(drawn[f"Prefabs/PlayScene/TileLayer/{folder}/{name}"], x + dx, y + dy)
    for i in range(rows):
        for j in range(cols):
            x, y = centre(i, j)
            letter = BOARD[i][j]
            if letter in LETTERS:
                place(pieces.cookie_picture(LETTERS[letter]), x, y, 0.9 * CELL / 256)
            elif letter == "w":
                place(items.waffle(2), x, y, CELL / 256)
                place(pieces.cookie_picture("red"), x, y, 0.9 * CELL / 256)
            elif letter == "c":
                place(pieces.cookie_picture("blue"), x, y, 0.9 * CELL / 256)
                place(items.cage(), x, y, CELL / 256)
            elif letter == "m":
                place(items.marshmallow(), x, y, 0.9 * CELL / 256)
            elif letter == "k":
                place(items.chocolate(3), x, y, 0.9 * CELL / 256)
    return pic


if __name__ == "__main__":
    pathlib.Path(sys.argv[1]).write_text(board_picture().text(), encoding="utf-8")
