"""Levels 31 to 100, drawn from a few board shapes and obstacle patterns.

Each level below names a shape (a function of width and height), what is laid
out on it, the colours and the targets. The moves of each level are tuned by
tools/levelgen/tune.py against the lookahead bot's win rate and kept in
tuned.json beside this file, with the star scores the win-rate tool measures;
the numbers written here are the starting guesses.

Arrivals: chocolate on 31, gingerbread men on 61, rock candy on 76, each on a
board that shows it plainly and asks little else. Hard levels (the "hard"
flag) come every five to ten levels and are followed by an easier one
(curve.py has the whole curve).
"""
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
COLLECTIBLE_NAMES = ["cherries", "acorns", "keys", "bells", "crowns", "gems", "mushrooms", "apples"]
COLOUR_NAMES = ["blue", "green", "orange", "purple", "red", "yellow"]
LETTERS = "bgopry"


# --- shapes: a list of rows, '#' a cell, '.' a hole, '~' a pass-through cell ---

def shape(kind, w, h):
    g = [["#"] * w for _ in range(h)]

    def hole(i, j, t="."):
        if 0 <= i < h and 0 <= j < w:
            g[i][j] = t

    mid = w // 2
    if kind == "full":
        pass
    elif kind == "corners":  # one cell off each corner
        for i, j in ((0, 0), (0, w - 1), (h - 1, 0), (h - 1, w - 1)):
            hole(i, j)
    elif kind == "octagon":  # three cells off each corner
        for i, j in ((0, 0), (0, 1), (1, 0)):
            hole(i, j), hole(i, w - 1 - j), hole(h - 1 - i, j), hole(h - 1 - i, w - 1 - j)
    elif kind == "hourglass":  # the middle rows narrower
        for i in range(h // 2 - 1, h // 2 + 1 + (h % 2)):
            hole(i, 0), hole(i, w - 1)
        hole(h // 2, 1), hole(h // 2, w - 2)
    elif kind == "holes":  # a chequer of single holes inside
        for i in range(2, h - 1, 3):
            for j in range(1, w - 1, 3):
                hole(i, j)
    elif kind == "passcol":  # a pass-through column: pieces fall through, lines do not cross it
        for i in range(2, h - 2):
            hole(i, mid, "~")
    elif kind == "passrow":  # a pass-through band across the middle, open at the sides
        for j in range(1, w - 1):
            hole(h // 2, j, "~")
    elif kind == "splittop":  # the top split in two
        for i in range(0, 3):
            hole(i, mid)
    elif kind == "frame":  # a hollow centre
        for i in range(h // 2 - 1, h // 2 + 2):
            for j in range(mid - 1, mid + 2 - (w % 2 == 0)):
                hole(i, j)
    elif kind == "towers":  # columns standing on a floor three rows deep
        for i in range(0, h - 3):
            for j in range(1, w, 2):
                hole(i, j)
    elif kind == "funnel":  # the floor narrows to the middle columns
        for i in range(h - 2, h):
            for j in list(range(0, (w - 3) // 2)) + list(range(w - (w - 3) // 2, w)):
                hole(i, j)
    elif kind == "diamond":
        for i in range(h):
            cut = abs(i - h // 2) - 2
            for j in range(max(0, cut)):
                hole(i, j), hole(i, w - 1 - j)
    elif kind == "cross":  # a plus: two-by-two corners off
        for i in range(2):
            for j in range(2):
                hole(i, j), hole(i, w - 1 - j), hole(h - 1 - i, j), hole(h - 1 - i, w - 1 - j)
    elif kind == "sides":  # pass-through cells down both sides
        for i in range(1, h - 1):
            hole(i, 0, "~"), hole(i, w - 1, "~")
    else:
        raise ValueError(kind)
    return g


# --- regions: the cells an obstacle pattern covers ---

def region(kind, w, h):
    mid = w // 2
    every = [(i, j) for i in range(h) for j in range(w)]
    if kind == "bottom2":
        return [(i, j) for i, j in every if i >= h - 2]
    if kind == "bottom3":
        return [(i, j) for i, j in every if i >= h - 3]
    if kind == "top2":
        return [(i, j) for i, j in every if i < 2]
    if kind == "middle":  # a block in the middle
        return [(i, j) for i, j in every if abs(i - h // 2) <= 1 and abs(j - mid) <= 1]
    if kind == "middlebig":
        return [(i, j) for i, j in every if abs(i - h // 2) <= 2 and abs(j - mid) <= 2]
    if kind == "ring":
        return [(i, j) for i, j in every if i in (1, h - 2) and 1 <= j <= w - 2 or j in (1, w - 2) and 1 <= i <= h - 2]
    if kind == "corners":
        return [(i, j) for i, j in every if (i < 2 or i >= h - 2) and (j < 2 or j >= w - 2)]
    if kind == "checker":
        return [(i, j) for i, j in every if (i + j) % 2 == 0 and 1 <= i <= h - 2]
    if kind == "columns":  # two columns near the sides
        return [(i, j) for i, j in every if j in (1, w - 2) and i >= 2]
    if kind == "rows":  # two rows
        return [(i, j) for i, j in every if i in (2, h - 3)]
    if kind == "diagonal":
        return [(i, j) for i, j in every if i == j or i == w - 1 - j]
    if kind == "all":
        return every
    if kind == "row_mid":
        return [(h // 2, j) for j in range(w)]
    if kind == "col_mid":
        return [(i, mid) for i in range(h)]
    if kind == "sides":
        return [(i, j) for i, j in every if j in (0, w - 1)]
    if kind == "top3":
        return [(i, j) for i, j in every if i < 3]
    if kind == "wall":  # a wall across, two rows above the floor
        return [(h - 3, j) for j in range(w)]
    if kind == "pillars":
        return [(i, j) for i, j in every if j in (mid - 2, mid + 2) and 1 <= i <= h - 2]
    raise ValueError(kind)


# --- the levels ---
# Each: shape, width, height, colours, targets (type, amount[, colour]) where
# amount None takes what is laid out, obstacles as (what, region[, layers]),
# moves (a first guess; tuned), cake, and notes.
#   what: "waffle" (layers), "cage", "marsh", "choc" (layers), "rock", "ginger", "collect" (kind)

def L(shape, w, h, colours, targets, moves, obstacles=(), cake=1, hard=False, idea="", **more):
    return dict(shape=shape, w=w, h=h, colours=colours, targets=targets, moves=moves, obstacles=list(obstacles),
                cake=cake, hard=hard, idea=idea, more=more)


CK, W, CG, MA, CO, CR, BO, XB, RB, GI, CH, RC = 2, 4, 9, 3, 5, 6, 7, 8, 10, 11, 12, 13

SPECS = {
    # Cocoa Canyon (21-40): chocolate comes in.
    31: L("full", 7, 7, 5, [(CH, None)], 20, [("choc", "middle", 2)], cake=2,
          idea="chocolate: a block of double layers in the middle, nothing else asked"),
    32: L("corners", 8, 8, 5, [(CH, None), (CK, 15, 2)], 22, [("choc", "bottom2", 1)],
          idea="chocolate along the floor"),
    33: L("hourglass", 8, 9, 5, [(W, None), (CH, None)], 22, [("waffle", "bottom2", 1), ("choc", "top2", 1)],
          idea="waffles below, chocolate above"),
    34: L("holes", 9, 9, 5, [(CH, None), (CG, None)], 22, [("choc", "middle", 2), ("cage", "corners")], hard=True,
          idea="double chocolate behind caged corners"),
    35: L("full", 6, 8, 4, [(CK, 40, 1), (CK, 40, 4)], 20, [], cake=3, idea="relief: two colours on a narrow board"),
    36: L("passcol", 9, 8, 5, [(CH, None), (CR, 2)], 24, [("choc", "corners", 1)],
          idea="a pass-through column; chocolate down the sides"),
    37: L("octagon", 9, 9, 5, [(W, None), (MA, 12)], 24, [("waffle", "middlebig", 1), ("marsh", "corners")],
          more={"marshmallow_more_than_target": 1}),
    38: L("splittop", 9, 9, 5, [(CO, 2, 3), (CH, None)], 24, [("collect", "top2", 3), ("choc", "rows", 1)],
          idea="keys down through rows of chocolate; every column's foot an exit"),
    39: L("frame", 9, 9, 5, [(CG, None), (CK, 20, 5)], 24, [("cage", "ring")]),
    40: L("diamond", 9, 9, 6, [(CH, None), (W, None), (RB, 1)], 26, [("choc", "middle", 3), ("waffle", "ring", 1)],
          cake=5, hard=True, idea="stretch finale: triple chocolate, a waffle ring and a rainbow, six colours"),

    # Gumdrop Gardens (41-60): everything so far, in new shapes.
    41: L("full", 5, 8, 4, [(CK, 60, 3)], 20, [], cake=1, idea="relief: a narrow board of four colours"),
    42: L("towers", 9, 9, 5, [(W, None)], 22, [("waffle", "bottom3", 1)], idea="towers over a waffle floor"),
    43: L("passrow", 8, 9, 5, [(CH, None), (CR, 2)], 24, [("choc", "top2", 1)],
          idea="a pass-through band splits the board"),
    44: L("cross", 9, 9, 5, [(MA, 16), (CR, 3)], 24, [("marsh", "middle")], more={"marshmallow_more_than_target": 2}),
    45: L("funnel", 9, 9, 5, [(CO, 3, 4), (CG, None)], 26, [("collect", "top2", 4), ("cage", "rows")], hard=True,
          idea="bells down a narrowing floor past rows of cages"),
    46: L("full", 7, 8, 5, [(W, None)], 20, [("waffle", "all", 1)], cake=2, idea="relief: one waffle under every cell"),
    47: L("sides", 9, 8, 5, [(CK, 35, 2), (CK, 35, 6)], 22, [], idea="pass-through cells down both sides"),
    48: L("holes", 8, 9, 5, [(CH, None), (MA, 8)], 24, [("choc", "checker", 1), ("marsh", "columns")]),
    49: L("octagon", 9, 9, 5, [(W, None), (CG, None)], 24, [("waffle", "middlebig", 2), ("cage", "middle")]),
    50: L("hourglass", 9, 9, 6, [(W, None), (CO, 2, 1), (BO, 1)], 28,
          [("waffle", "rows", 2), ("collect", "top2", 1)], cake=4, hard=True,
          idea="cherries down an hourglass over double waffle rows, a bomb, six colours"),
    51: L("full", 8, 7, 4, [(CK, 60, 5), (CR, 3)], 22, [], cake=3, idea="relief"),
    52: L("splittop", 9, 9, 5, [(W, None), (MA, 10)], 24, [("waffle", "bottom3", 1), ("marsh", "rows")],
          more={"marshmallow_more_than_target": 1}),
    53: L("corners", 7, 9, 5, [(CG, None), (CH, None)], 24, [("cage", "columns"), ("choc", "middle", 1)]),
    54: L("passcol", 9, 9, 5, [(CO, 2, 6), (CO, 2, 7)], 24, [("collect", "top2", 6), ("collect", "top3", 7)],
          idea="two kinds of collectible either side of a pass-through column"),
    55: L("diamond", 9, 9, 5, [(W, None), (RB, 1), (XB, 1)], 26, [("waffle", "diagonal", 2)]),
    56: L("frame", 8, 8, 5, [(CH, None)], 24, [("choc", "ring", 1)]),
    57: L("towers", 9, 9, 6, [(CG, None), (W, None), (CK, 20, 4)], 28, [("cage", "bottom2"), ("waffle", "bottom3", 1)],
          hard=True, idea="cages on a waffle floor under the towers, six colours"),
    58: L("full", 6, 9, 4, [(CK, 24, 2), (BO, 2)], 20, [], cake=2, idea="relief"),
    59: L("cross", 9, 9, 5, [(MA, 14), (CH, None)], 26, [("marsh", "corners"), ("choc", "middle", 2)],
          more={"marshmallow_more_than_target": 1}),
    60: L("octagon", 9, 9, 5, [(W, None), (CG, None), (CH, None), (CK, 15, 5)], 30,
          [("waffle", "bottom2", 2), ("cage", "rows"), ("choc", "middle", 1)], cake=5,
          idea="the theme's finale: four targets at once on five colours, between the hard 57 and 63"),

    # Gingerbread Town (61-80): gingerbread men, then rock candy.
    61: L("full", 7, 8, 5, [(GI, 6)], 22, [("ginger", "row_mid")], cake=2,
          idea="gingerbread men: two laid out low, more climb in from the floor; clear them before they reach the top",
          ginger={"markers": [1, 5], "max": 2}),
    62: L("corners", 8, 8, 5, [(GI, 7), (CK, 30, 3)], 24, [("ginger", "wall")], ginger={"markers": [2, 5], "max": 2}),
    63: L("holes", 9, 9, 5, [(GI, 6), (CH, None)], 26, [("ginger", "wall"), ("choc", "top2", 1)], hard=True,
          ginger={"markers": [1, 4, 7], "max": 3}, idea="gingerbread climbing through chocolate"),
    64: L("full", 6, 8, 4, [(CK, 50, 1), (W, None)], 20, [("waffle", "bottom2", 1)], cake=3, idea="relief"),
    65: L("passcol", 9, 8, 5, [(GI, 5), (MA, 8)], 24, [("ginger", "wall"), ("marsh", "columns")],
          ginger={"markers": [0, 8], "max": 2}),
    66: L("hourglass", 8, 9, 5, [(CG, None), (GI, 4)], 24, [("cage", "top2"), ("ginger", "wall")],
          ginger={"markers": [2, 5], "max": 2}),
    67: L("splittop", 9, 9, 5, [(CO, 3, 8), (W, None)], 26, [("collect", "top2", 8), ("waffle", "middlebig", 1)]),
    68: L("diamond", 9, 9, 5, [(GI, 6), (XB, 1)], 26, [("ginger", "wall")], ginger={"markers": [3, 5], "max": 3}),
    69: L("towers", 9, 9, 5, [(CH, None), (GI, 4)], 26, [("choc", "bottom2", 1), ("ginger", "wall")],
          ginger={"markers": [0, 4, 8], "max": 2}),
    70: L("frame", 9, 9, 6, [(GI, 8), (CG, None)], 28, [("ginger", "wall"), ("cage", "ring")], hard=True,
          ginger={"markers": [1, 3, 5, 7], "max": 3}, idea="four climbing columns around a hollow centre"),
    71: L("full", 7, 7, 4, [(CK, 55, 6), (CR, 4)], 20, [], cake=1, idea="relief"),
    72: L("cross", 9, 9, 5, [(W, None), (GI, 4)], 26, [("waffle", "middlebig", 2), ("ginger", "wall")],
          ginger={"markers": [4], "max": 2}),
    73: L("sides", 8, 9, 5, [(CH, None), (MA, 10)], 24, [("choc", "rows", 2), ("marsh", "middle")],
          more={"marshmallow_more_than_target": 1}),
    74: L("octagon", 9, 9, 5, [(CO, 2, 2), (CO, 2, 5), (GI, 4)], 26,
          [("collect", "top2", 2), ("collect", "top3", 5), ("ginger", "wall")], ginger={"markers": [2, 6], "max": 2}),
    75: L("funnel", 9, 9, 6, [(W, None), (CH, None), (GI, 5)], 28,
          [("waffle", "bottom3", 2), ("choc", "pillars", 1), ("ginger", "row_mid")], hard=True,
          ginger={"markers": [4], "max": 3}, idea="a narrow floor of double waffles, chocolate pillars, six colours"),
    76: L("full", 7, 8, 5, [(RC, None)], 22, [("rock", "middle")], cake=2,
          idea="rock candy: a block in the middle, freed by its own colour"),
    77: L("corners", 8, 9, 5, [(RC, None), (CK, 18, 4)], 24, [("rock", "rows")]),
    78: L("passrow", 9, 9, 5, [(RC, None), (W, None)], 24, [("rock", "top2"), ("waffle", "bottom2", 1)]),
    79: L("holes", 8, 8, 4, [(CK, 30, 2), (BO, 2)], 22, [], cake=3, idea="relief"),
    80: L("diamond", 9, 9, 6, [(RC, None), (GI, 5), (CG, None)], 30,
          [("rock", "ring"), ("ginger", "wall"), ("cage", "middle")], cake=5, hard=True,
          ginger={"markers": [3, 5], "max": 2}, idea="stretch finale: rock candy ring, gingerbread and cages"),

    # Rock Candy Peaks (81-100): all of it, and the last climb.
    81: L("full", 6, 7, 4, [(CK, 55, 4)], 20, [], cake=1, idea="relief"),
    82: L("towers", 9, 9, 5, [(RC, None), (CH, None)], 26, [("rock", "bottom2"), ("choc", "wall", 1)]),
    83: L("cross", 9, 9, 5, [(MA, 30), (RC, None)], 26, [("marsh", "middle"), ("rock", "corners")],
          more={"marshmallow_more_than_target": 3}),
    84: L("splittop", 9, 9, 5, [(GI, 5), (W, None)], 26, [("ginger", "wall"), ("waffle", "top3", 1)],
          ginger={"markers": [1, 7], "max": 2}),
    85: L("frame", 9, 9, 5, [(CO, 3, 1), (RC, None)], 26, [("rock", "sides"), ("collect", "top2", 1)]),
    86: L("octagon", 9, 9, 6, [(CH, None), (RC, None), (W, None)], 30,
          [("choc", "middle", 3), ("rock", "rows"), ("waffle", "bottom2", 2)], hard=True,
          idea="triple chocolate behind rock candy rows, six colours"),
    87: L("full", 8, 8, 4, [(CK, 110, 3), (RB, 1)], 22, [], cake=2, idea="relief"),
    88: L("passcol", 9, 9, 5, [(GI, 6), (RC, None)], 26, [("ginger", "wall"), ("rock", "top2")],
          ginger={"markers": [1, 7], "max": 3}),
    89: L("hourglass", 9, 9, 5, [(CG, None), (CH, None), (MA, 8)], 28,
          [("cage", "rows"), ("choc", "top2", 1), ("marsh", "corners")]),
    90: L("diamond", 9, 9, 5, [(W, None), (CO, 2, 5)], 26, [("waffle", "all", 1), ("collect", "top2", 5)]),
    91: L("sides", 9, 8, 5, [(RC, None), (BO, 1)], 24, [("rock", "middlebig")]),
    92: L("funnel", 9, 9, 6, [(GI, 8), (CH, None), (CG, None)], 30,
          [("ginger", "wall"), ("choc", "top2", 2), ("cage", "middle")], hard=True,
          ginger={"markers": [3, 4, 5], "max": 3}, idea="gingerbread up a narrow floor under double chocolate"),
    93: L("full", 7, 8, 4, [(CK, 100, 1), (W, None)], 22, [("waffle", "middle", 2)], cake=3, idea="relief"),
    94: L("towers", 9, 9, 5, [(W, None), (RC, None), (CR, 3)], 28, [("waffle", "bottom3", 2), ("rock", "bottom2")]),
    95: L("cross", 9, 9, 5, [(GI, 8), (MA, 20)], 28, [("ginger", "wall"), ("marsh", "corners")],
          ginger={"markers": [2, 6], "max": 3}, more={"marshmallow_more_than_target": 1}),
    96: L("holes", 9, 9, 5, [(CH, None), (CO, 3, 3)], 28, [("choc", "pillars", 2), ("collect", "top2", 3)]),
    97: L("octagon", 9, 9, 6, [(RC, None), (CG, None), (W, None)], 30,
          [("rock", "checker"), ("cage", "ring"), ("waffle", "middlebig", 1)], hard=True,
          idea="a chequer of rock candy inside a ring of cages, six colours"),
    98: L("full", 7, 9, 5, [(CK, 25, 2), (CK, 25, 5)], 24, [], cake=2, idea="relief before the finale"),
    99: L("splittop", 9, 9, 5, [(GI, 6), (CH, None), (RC, None)], 30,
          [("ginger", "wall"), ("choc", "top2", 2), ("rock", "middle")], ginger={"markers": [0, 8], "max": 2}),
    100: L("diamond", 9, 9, 6, [(W, None), (CH, None), (GI, 6), (RC, None)], 32,
           [("waffle", "ring", 2), ("choc", "middle", 3), ("ginger", "wall"), ("rock", "col_mid")], cake=5, hard=True,
           ginger={"markers": [2, 6], "max": 3},
           idea="the finale: every obstacle since chocolate at once"),
}

THEMES = [
    {"first": 1, "last": 20, "name": "Biscuit Bay"},
    {"first": 21, "last": 40, "name": "Cocoa Canyon"},
    {"first": 41, "last": 60, "name": "Gumdrop Gardens"},
    {"first": 61, "last": 80, "name": "Gingerbread Town"},
    {"first": 81, "last": 100, "name": "Rock Candy Peaks"},
]


def tuned():
    path = HERE / "tuned.json"
    return json.loads(path.read_text()) if path.exists() else {"moves": {}, "stars": {}}


def cookies_flags(colours, number, wanted):
    """`colours` of the six, rotating which are left out so boards differ in
    colour; the colours a cookie target asks for stay in."""
    order = [(number + k * 2 + k // 3) % 6 for k in range(6)]
    off = [c for c in order if c + 1 not in wanted][:6 - colours]
    return [0 if c in off else 1 for c in range(6)]


def build(number, spec, moves=None):
    w, h = spec["w"], spec["h"]
    tiles = shape(spec["shape"], w, h)
    items = [["?" if t == "#" else "-" for t in row] for row in tiles]
    waffles = [["0"] * w for _ in range(h)]
    cages = [["0"] * w for _ in range(h)]
    flags = cookies_flags(spec["colours"], number, [t[2] for t in spec["targets"] if t[0] == CK])
    used = [c for c in range(6) if flags[c]]
    extra = dict(spec["more"].get("more", {})) if "more" in spec["more"] else {}
    extra.update({k: v for k, v in spec["more"].items() if k not in ("ginger", "more")})
    collect_kinds = []
    for ob in spec["obstacles"]:
        what, where = ob[0], ob[1]
        cells = [(i, j) for i, j in region(where, w, h) if tiles[i][j] == "#"]
        if what == "waffle":
            for i, j in cells:
                waffles[i][j] = str(ob[2])
        elif what == "cage":
            for i, j in cells:
                cages[i][j] = "1"
        elif what == "marsh":
            for i, j in cells:
                items[i][j] = "m"
        elif what == "choc":
            for i, j in cells:
                items[i][j] = f"C{ob[2]}"
        elif what == "rock":
            for k, (i, j) in enumerate(cells):
                items[i][j] = "K" + LETTERS[used[(i + 2 * j) % len(used)]]
        elif what == "ginger":
            # Two laid out on the row given, in the marker columns.
            for j in spec["more"]["ginger"]["markers"][:2]:
                i = cells[0][0] if cells else h // 2
                if tiles[i][j] == "#":
                    items[i][j] = "G" + LETTERS[used[j % len(used)]]
        elif what == "collect":
            kind = ob[2]
            collect_kinds.append(kind)
            spots = [c for c in cells if items[c[0]][c[1]] == "?"]
            for i, j in (spots[1], spots[-2]) if len(spots) > 3 else spots[:1]:
                items[i][j] = f"${kind}"
    # Chocolate, rock candy and cages hold their cells: a wall of them would
    # stop every piece above it and the board below would run dry. No row
    # keeps more than two of them side by side; the refill slides round.
    for i in range(h):
        static = lambda j: tiles[i][j] == "#" and (items[i][j][0] in "CK" or cages[i][j] == "1")
        run = 0
        for j in range(w):
            run = run + 1 if static(j) else 0
            if run == 3:
                items[i][j] = "?" if items[i][j][0] in "CK" else items[i][j]
                cages[i][j] = "0"
                run = 0
    # Three in a line of one fixed colour would never clean up: rock candy and
    # gingerbread take their colour in turns, so check and shift.
    for i in range(h):
        for j in range(w):
            for di, dj in ((0, 1), (1, 0)):
                line = [(i + k * di, j + k * dj) for k in range(3)]
                if all(a < h and b < w for a, b in line):
                    toks = [items[a][b] for a, b in line]
                    if toks[0][0] == "G" and all(t == toks[0] for t in toks):
                        a, b = line[1]
                        items[a][b] = "G" + LETTERS[used[(used.index(LETTERS.index(toks[0][1])) + 1) % len(used)]]
    if "ginger" in spec["more"]:
        gg = spec["more"]["ginger"]
        extra.update({"gingerbread": ",".join(str(f) for f in flags), "gingerbread_weight": "10,10,10,10,10,10",
                      "gingerbread_max_on_board": gg["max"],
                      "gingerbread_generate_marker": ",".join(str(c) for c in gg["markers"])})
    if collect_kinds:
        # Every cell a collectible can come to rest on is an exit: the foot of
        # each column, and a cell over a hole. Collectibles enter only where no
        # chocolate, rock candy or cage stands in the column.
        columns, node_cells = [], []
        for i in range(h):
            for j in range(w):
                if tiles[i][j] != "#":
                    continue
                if i == h - 1:
                    columns.append(j)
                elif tiles[i + 1][j] == "." or all(tiles[k][j] == "." for k in range(i + 1, h)):
                    node_cells.append(i * w + j)
        blocked = {j for i in range(h) for j in range(w) if items[i][j][0] in "CK" or cages[i][j] == "1"}
        enter = [j for j in range(w) if j not in blocked]
        extra.update({"collectible_collect_marker": ",".join(map(str, columns)),
                      "collectible_collect_node_marker": ",".join(map(str, node_cells)),
                      "collectible_generate_marker": "" if len(enter) == w else ",".join(map(str, enter)),
                      "collectible_max_on_board": 2})
    picture = lambda g: "\n".join(" ".join(row) for row in g)
    targets, words = [], []
    for t in spec["targets"]:
        kind, amount = t[0], t[1]
        if kind == W:
            amount = sum(int(waffles[i][j]) for i in range(h) for j in range(w) if tiles[i][j] == "#")
            targets.append(f"4,{amount}"), words.append(f"break {amount} waffles")
        elif kind == CG:
            amount = sum(1 for i in range(h) for j in range(w) if tiles[i][j] == "#" and cages[i][j] == "1")
            targets.append(f"9,{amount}"), words.append(f"break {amount} cages")
        elif kind == CH:
            amount = sum(int(items[i][j][1]) for i in range(h) for j in range(w) if items[i][j].startswith("C"))
            targets.append(f"12,{amount}"), words.append(f"break {amount} chocolate layers")
        elif kind == RC:
            amount = sum(1 for i in range(h) for j in range(w) if items[i][j].startswith("K"))
            targets.append(f"13,{amount}"), words.append(f"free {amount} rock candies")
        elif kind == MA:
            targets.append(f"3,{amount}"), words.append(f"clear {amount} marshmallows")
        elif kind == GI:
            targets.append(f"11,{amount}"), words.append(f"catch {amount} gingerbread men")
        elif kind == CO:
            targets.append(f"5,{amount},{t[2]}"), words.append(f"bring down {amount} {COLLECTIBLE_NAMES[t[2] - 1]}")
        elif kind == CR:
            targets.append(f"6,{amount}"), words.append(f"use {amount} row or column breakers")
        elif kind == BO:
            targets.append(f"7,{amount}"), words.append(f"use {amount} bombs")
        elif kind == XB:
            targets.append(f"8,{amount}"), words.append(f"use {amount} X breaker" + ("s" if amount > 1 else ""))
        elif kind == RB:
            targets.append(f"10,{amount}"), words.append(f"use {amount} rainbow" + ("s" if amount > 1 else ""))
        elif kind == CK:
            targets.append(f"2,{amount},{t[2]}"), words.append(f"collect {amount} {COLOUR_NAMES[t[2] - 1]} cookies")
        else:
            raise ValueError(kind)
    text = (", ".join(words[:-1]) + " and " + words[-1] if len(words) > 1 else words[0])
    text = text[0].upper() + text[1:]
    level = dict(tiles=picture(tiles), items=picture(items), waffles=picture(waffles), cages=picture(cages),
                 cookies=",".join(map(str, flags)), moves=moves or spec["moves"], par=max(1, (moves or spec["moves"]) - 6),
                 targets=targets, cake=spec["cake"], text=text)
    if extra:
        level["extra"] = extra
    return level


def levels():
    t = tuned()
    out = {}
    for number, spec in SPECS.items():
        out[number] = build(number, spec, t["moves"].get(str(number)))
    return out
