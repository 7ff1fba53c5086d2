#!/usr/bin/env python3
"""Writes assets/Levels/<n>.json from the level pictures below.

    python3 tools/levelgen/levelgen.py            # write every level
    python3 tools/levelgen/levelgen.py --check    # fail if a file differs

A board is drawn one row a line, one token a cell:
  .  hole (no cell)            ~  pass-through cell (pieces fall through it)
  -  cell without a piece      ?  random cookie
  b g o p r y                  plain cookie (blue green orange purple red yellow)
  bc br bb bx                  column / row / bomb / X breaker of that colour
  *  rainbow    m  marshmallow   C1..C6 chocolate layers
  G? Gb..      gingerbread man   K? Kb..  rock candy      $1..$20 collectible
Waffle and cage pictures use digits (0 none, 1..3 layers; 0/1 cage).

The first six levels are tutorials: each allowed swap of the tutorial is
replayed on the fixed pieces (random pieces never match in that replay), and
the script stops when a swap would not make a line.
"""
import json
import pathlib
import sys

from tileset import COLOURS, GID, TILE_SIZE, tileset

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
OUT = ROOT / "assets" / "Levels"
LETTER = {w[0]: w for w in COLOURS}  # b g o p r y
KIND = {"c": "_column_breaker", "r": "_row_breaker", "b": "_bomb_breaker", "x": "_x_breaker"}

# Score per piece during play is 20 (x the cascade wave) and 40 in the
# end-of-level bonus: a move makes about 100 points, a move left over about 300.
POINTS_PER_MOVE, POINTS_PER_MOVE_LEFT = 100, 300


def stars(moves, par):
    """One star for meeting the targets near par, three for doing it with moves to spare."""
    spare = moves - par
    round50 = lambda x: int(round(x / 50.0)) * 50
    return (round50(par * POINTS_PER_MOVE * 0.6),
            round50(par * POINTS_PER_MOVE + spare * POINTS_PER_MOVE_LEFT * 0.3),
            round50(par * POINTS_PER_MOVE + spare * POINTS_PER_MOVE_LEFT * 0.7))


def grid(picture):
    return [line.split() for line in picture.strip().splitlines()]


def item_name(token):
    if token in ("-", ".", "~"):
        return None
    if token == "?":
        return "random_item"
    if token == "*":
        return "rainbow"
    if token == "m":
        return "marshmallow"
    if token in ("G?", "K?"):
        return "generic_gingerbread" if token[0] == "G" else "generic_rock_candy"
    if token[0] == "G":
        return LETTER[token[1]] + "_gingerbread"
    if token[0] == "K":
        return LETTER[token[1]] + "_rock_candy"
    if token[0] == "C":
        return "chocolate_" + token[1]
    if token[0] == "$":
        return "collectible_" + token[1:]
    if len(token) == 1:
        return LETTER[token]
    return LETTER[token[0]] + KIND[token[1]]


# --- a tiny replay of the tutorial swaps ------------------------------------
# A cell holds (colour, kind) or None; kind is plain, col, row, rainbow or
# other. Colour '?' never matches.

def fixed_piece(token):
    if token in ("-", ".", "~"):
        return None
    if token == "?":
        return ("?", "plain")
    if token == "*":
        return ("*", "rainbow")
    if len(token) == 1 and token in LETTER:
        return (token, "plain")
    if len(token) == 2 and token[0] in LETTER and token[1] in "cr":
        return (token[0], {"c": "col", "r": "row"}[token[1]])
    return ("?", "other")


def runs(board):
    """Cells of every straight line of three or more known, equal colours."""
    h, w = len(board), len(board[0])
    lines = []
    for cells in ([[(i, j) for j in range(w)] for i in range(h)] + [[(i, j) for i in range(h)] for j in range(w)]):
        run = []
        for cell in cells + [None]:
            piece = board[cell[0]][cell[1]] if cell else None
            colour = piece[0] if piece and piece[1] in ("plain", "col", "row") and piece[0] != "?" else None
            if run and (colour is None or colour != board[run[0][0]][run[0][1]][0]):
                if len(run) >= 3:
                    lines.append(run)
                run = []
            if colour is not None:
                run.append(cell)
    return lines


def fire(board, destroyed, cell):
    piece = board[cell[0]][cell[1]]
    if cell in destroyed or piece is None:
        return
    destroyed.add(cell)
    h, w = len(board), len(board[0])
    if piece[1] == "col":
        for i in range(h):
            fire(board, destroyed, (i, cell[1]))
    if piece[1] == "row":
        for j in range(w):
            fire(board, destroyed, (cell[0], j))


def settle(board, tiles, destroyed):
    for cell in destroyed:
        board[cell[0]][cell[1]] = None
    h, w = len(board), len(board[0])
    for j in range(w):
        for i in range(h - 1, -1, -1):
            if tiles[i][j] != "#" or board[i][j] is not None:
                continue
            k = i - 1
            while k >= 0 and tiles[k][j] != "." and board[k][j] is None:
                k -= 1
            if k >= 0 and tiles[k][j] == "#" and board[k][j] is not None:
                board[i][j], board[k][j] = board[k][j], None
        for i in range(h):
            if tiles[i][j] == "#" and board[i][j] is None:
                board[i][j] = ("?", "plain")  # new or slid in: unknown


def replay_swap(board, tiles, a, b, where):
    (ai, aj), (bi, bj) = a, b
    board[ai][aj], board[bi][bj] = board[bi][bj], board[ai][aj]
    moved, other = board[bi][bj], board[ai][aj]
    destroyed = set()
    if "rainbow" in (moved[1], other[1]):
        colour = other[0] if moved[1] == "rainbow" else moved[0]
        assert colour != "?", f"{where}: the rainbow is swapped with a random piece"
        for i, line in enumerate(board):
            for j, piece in enumerate(line):
                if piece and piece[0] == colour:
                    fire(board, destroyed, (i, j))
        destroyed |= {a, b}
    else:
        lines = runs(board)
        assert any(a in line or b in line for line in lines), f"{where}: the swap makes no line"
        for line in lines:
            for cell in line:
                fire(board, destroyed, cell)
        # A swapped piece on a line of four leaves a breaker (across for a
        # sideways swap), on a line of five a rainbow, where it stands.
        longest = {cell: max((len(line) for line in lines if cell in line), default=0) for cell in (a, b)}
        for length, cell in ((4, b), (4, a), (5, b), (5, a)):
            piece = board[cell[0]][cell[1]]
            if (longest[cell] == 4 if length == 4 else longest[cell] >= 5) and piece[1] == "plain":
                special = "rainbow" if length >= 5 else ("col" if aj == bj else "row")
                destroyed.discard(cell)
                board[cell[0]][cell[1]] = ("*" if special == "rainbow" else piece[0], special)
                break
    settle(board, tiles, destroyed)
    while True:
        lines = runs(board)
        if not lines:
            return
        destroyed = set()
        for line in lines:
            for cell in line:
                fire(board, destroyed, cell)
        settle(board, tiles, destroyed)


UNKNOWN = ("?", "plain")
# How many draws must all go one way for random pieces to break a fixed one
# the taught swaps need. One draw in five (a colour of five) is no rare luck;
# four such draws in a row come about once in hundreds of games and stand in
# for the longer chains, which are rarer still.
LUCK = 3


def unknown(piece):
    return piece is not None and piece[:2] == UNKNOWN


def luck(piece):
    """The draws it took for this cell to hold an unknown piece: none for a
    piece that has just fallen in, more for one that came of a chain."""
    return piece[2] if len(piece) > 2 else 0


def windows(board):
    """Every three cells side by side in a row or a column that all hold a piece."""
    h, w = len(board), len(board[0])
    for i in range(h):
        for j in range(w):
            for di, dj in ((0, 1), (1, 0)):
                cells = [(i + k * di, j + k * dj) for k in range(3)]
                if all(r < h and c < w and board[r][c] is not None for r, c in cells):
                    yield cells


def draws_to_line_up(board, cells):
    """How many lucky draws would line up these three cells: each unknown
    piece among them must take the colour of the known ones, which must be
    plain pieces or breakers of one colour. None when they cannot."""
    pieces = [board[r][c] for r, c in cells]
    known = [p for p in pieces if not unknown(p)]
    unknowns = [p for p in pieces if unknown(p)]
    if not unknowns or any(p[1] not in ("plain", "col", "row") for p in known) or len({p[0] for p in known}) > 1:
        return None
    return max(luck(p) for p in unknowns) + len(unknowns)


def spread_unknowns(board, tiles, where):
    """Random pieces that fall in may line up with fixed ones and break them,
    and what stood above a broken piece falls: all of that is then unknown.
    Marks it so, as far as LUCK draws reach."""
    changed = True
    while changed:
        changed = False
        for cells in windows(board):
            draws = draws_to_line_up(board, cells)
            if draws is None or draws > LUCK:
                continue
            for r, c in cells:
                piece = board[r][c]
                if unknown(piece) and luck(piece) <= draws:
                    continue
                assert all(tiles[k][c] != "." for k in range(r)), \
                    f"{where}: random pieces could break the fixed piece at row {r}, column {c}, under a hole"
                for k in range(r + 1):
                    if board[k][c] is not None and not (unknown(board[k][c]) and luck(board[k][c]) <= draws):
                        board[k][c] = UNKNOWN + (draws,)
                changed = True


def check_swap_is_fixed(board, a, b, where):
    """The taught swap and the lines it makes hold fixed pieces only, and no
    random piece can join those lines (a longer line leaves another piece)."""
    assert not (unknown(board[a[0]][a[1]]) or unknown(board[b[0]][b[1]])), \
        f"{where}: a random piece may stand on a taught cell"
    after = [row[:] for row in board]
    after[a[0]][a[1]], after[b[0]][b[1]] = after[b[0]][b[1]], after[a[0]][a[1]]
    if "rainbow" in (after[a[0]][a[1]][1], after[b[0]][b[1]][1]):
        return  # a rainbow swapped with any piece clears that piece's colour
    taught = {a, b} | {cell for line in runs(after) if a in line or b in line for cell in line}
    for cells in windows(after):
        draws = draws_to_line_up(after, cells)
        assert not (taught & set(cells) and draws is not None and draws <= LUCK), \
            f"{where}: random pieces may line up with the taught cells at {sorted(taught & set(cells))}"


def check_tutorial(number, level):
    """Replays the taught swaps on the fixed pieces. A level that teaches
    more than one swap is drawn without random cells, and no draw of the
    pieces falling in after a swap may reach a later taught swap."""
    items, tiles = grid(level["items"]), grid(level["tiles"])
    width = len(items[0])
    board = [[fixed_piece(t) for t in row] for row in items]
    assert not runs(board), f"level {number}: fixed pieces already stand in a line"
    swaps = level.get("tutorial", [])
    if len(swaps) > 1:
        assert all(t != "?" for row in items for t in row), f"level {number}: a tutorial of several swaps has random cells"
    for step, (first, second) in enumerate(swaps, start=1):
        a, b = divmod(first, width), divmod(second, width)
        where = f"level {number} tutorial swap {step} ({first} with {second})"
        if len(swaps) > 1:
            spread_unknowns(board, tiles, where)
            check_swap_is_fixed(board, a, b, where)
        replay_swap(board, tiles, a, b, where)


# --- what each level may hold ---------------------------------------------------
# A kind of obstacle first appears on the level whose help explains it, and
# that level shows it. Waffles and marshmallows came with the first levels.
INTRODUCED = {"waffles": 6, "marshmallows": 9, "collectibles": 13, "cages": 16,
              "chocolate": 31, "gingerbread men": 61, "rock candy": 76}
TARGET_KIND = {3: "marshmallows", 4: "waffles", 5: "collectibles", 9: "cages",
               11: "gingerbread men", 12: "chocolate", 13: "rock candy"}
PIECE_KIND = {"m": "marshmallows", "$": "collectibles", "G": "gingerbread men", "C": "chocolate", "K": "rock candy"}
DEBUG_LEVEL = 999


def kinds_used(level):
    kinds = {TARGET_KIND[int(t.split(",")[0])] for t in level["targets"] if int(t.split(",")[0]) in TARGET_KIND}
    kinds |= {PIECE_KIND[token[0]] for row in grid(level["items"]) for token in row if token[0] in PIECE_KIND}
    for picture, kind in (("waffles", "waffles"), ("cages", "cages")):
        if picture in level and any(v != "0" for row in grid(level[picture]) for v in row):
            kinds.add(kind)
    return kinds


def check_introductions(levels):
    for number, level in sorted(levels.items()):
        if number == DEBUG_LEVEL:
            continue
        used = kinds_used(level)
        for kind in sorted(used):
            assert number >= INTRODUCED[kind], \
                f"level {number}: {kind} appear before level {INTRODUCED[kind]}, whose help explains them"
        for kind, first in INTRODUCED.items():
            assert number != first or kind in used, f"level {number}: its help explains {kind} but it has none"


def markers(level, key):
    return {int(v) for v in str(level.get("extra", {}).get(key, "")).split(",") if v.strip()}


def check_collectible_exits(number, level):
    """A collectible is taken only on an exit, and one resting at the foot of
    a column, or on a cell over a hole, would stay there for good when that
    cell is no exit."""
    if number == DEBUG_LEVEL or not any(t.split(",")[0] == "5" for t in level["targets"]):
        return
    tiles = grid(level["tiles"])
    height, width = len(tiles), len(tiles[0])
    columns, cells = markers(level, "collectible_collect_marker"), markers(level, "collectible_collect_node_marker")
    for j in range(width):
        for i in range(height):
            if tiles[i][j] != "#":
                continue
            below = [tiles[k][j] for k in range(i + 1, height)]
            if below and below[0] != "." and any(t == "#" for t in below):
                continue  # it falls on
            exit_here = (i == height - 1 and j in columns) or i * width + j in cells
            where = "the foot of" if not any(t == "#" for t in below) else "a cell over a hole in"
            assert exit_here, f"level {number}: a collectible at {where} column {j} (row {i}) has no exit"


def check_open_rows(number, level):
    """Chocolate, rock candy and cages hold their cells; three side by side
    start a wall that the refill cannot pass."""
    if number == DEBUG_LEVEL:
        return
    items, tiles = grid(level["items"]), grid(level["tiles"])
    cages = grid(level["cages"]) if "cages" in level else [["0"] * len(r) for r in tiles]
    for i, row in enumerate(items):
        run = 0
        for j, token in enumerate(row):
            held = tiles[i][j] == "#" and (token[0] in "CK" or cages[i][j] == "1")
            run = run + 1 if held else 0
            assert run < 3, f"level {number}: row {i}, columns {j - 2} to {j}: three cells held in place side by side"


# --- the file -----------------------------------------------------------------

def layer_rows(level):
    items, tiles = grid(level["items"]), grid(level["tiles"])
    height, width = len(items), len(items[0])
    waffles = grid(level.get("waffles", "\n".join(["0 " * width] * height)))
    cages = grid(level.get("cages", "\n".join(["0 " * width] * height)))
    for picture, name in ((tiles, "tiles"), (waffles, "waffles"), (cages, "cages")):
        assert len(picture) == height and all(len(r) == width for r in picture), f"{name} picture is not {width} x {height}"
    tile_rows, waffle_rows, item_rows, cage_rows = [], [], [], []
    for i in range(height):
        tile_row, waffle_row, item_row, cage_row = [], [], [], []
        for j in range(width):
            t = tiles[i][j]
            tile_row.append(GID[{".": "none_tile", "~": "pass_through_tile"}.get(t, "light_tile" if (i + j) % 2 == 0 else "dark_tile")])
            name = item_name(items[i][j]) if t == "#" else None
            item_row.append(GID[name] if name else 0)
            waffle_row.append(GID[f"waffle_{waffles[i][j]}"] if waffles[i][j] != "0" else 0)
            cage_row.append(GID["cage_1"] if cages[i][j] == "1" else 0)
        tile_rows.append(tile_row), waffle_rows.append(waffle_row), item_rows.append(item_row), cage_rows.append(cage_row)
    return width, height, {"tile_layer": tile_rows, "waffle_layer": waffle_rows, "item_layer": item_rows,
                           "cage_layer": cage_rows}


def star_scores(number, level):
    """The measured star scores (tools/winrates/winrates.py --stars keeps them
    in tuned.json), or a first guess from the moves and par."""
    from later import tuned
    measured = tuned()["stars"].get(str(number))
    return tuple(measured) if measured else stars(level["moves"], level["par"])


def level_json(level, number=None):
    width, height, layers = layer_rows(level)
    s1, s2, s3 = star_scores(number, level)
    targets = level["targets"] + ["0"] * (4 - len(level["targets"]))
    props = {"cookies": level["cookies"], "cookies_weight": level.get("weights", "10,10,10,10,10,10"), "moves": level["moves"]}
    for n, target in enumerate(targets, start=1):
        props[f"target_{n}"] = target
    props.update({"score_1_star": s1, "score_2_star": s2, "score_3_star": s3, "cake": level["cake"],
                  "target_text": level["text"]})
    props.update(level.get("extra", {}))
    out = ["{",
           '  "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",',
           '  "renderorder": "right-down", "infinite": false, "compressionlevel": -1,',
           f'  "width": {width}, "height": {height}, "tilewidth": {TILE_SIZE}, "tileheight": {TILE_SIZE},',
           '  "nextlayerid": 5, "nextobjectid": 1,',
           '  "properties": {']
    out.append(",\n".join(f"    {json.dumps(k)}: {json.dumps(v)}" for k, v in props.items()))
    out += ["  },", '  "layers": [']
    blocks = []
    for n, (name, rows) in enumerate(layers.items(), start=1):
        cells = ",\n".join("      " + ", ".join(f"{v:2d}" for v in row) for row in rows)
        blocks.append(f'    {{"id": {n}, "name": "{name}", "type": "tilelayer", "width": {width}, "height": {height},\n'
                      f'     "x": 0, "y": 0, "visible": true, "opacity": 1, "data": [\n{cells}\n    ]}}')
    out += [",\n".join(blocks), "  ],", '  "tilesets": [']
    ts = tileset()
    tiles = ts.pop("tiles")
    head = json.dumps(ts)[1:-1]
    tile_lines = ",\n".join(f"      {json.dumps(k)}: {json.dumps(v)}" for k, v in tiles.items())
    out += [f"    {{{head}, \"tiles\": {{\n{tile_lines}\n    }}}}", "  ]", "}"]
    return "\n".join(out) + "\n"


def main():
    from levels import LEVELS
    check_only = "--check" in sys.argv
    stale = []
    check_introductions(LEVELS)
    for number, level in sorted(LEVELS.items()):
        check_tutorial(number, level)
        check_collectible_exits(number, level)
        if number > 30:
            check_open_rows(number, level)
        text = level_json(level, number)
        path = OUT / f"{number}.json"
        if check_only:
            if not path.exists() or path.read_text() != text:
                stale.append(path.name)
        else:
            path.write_text(text)
    from later import THEMES
    themes = json.dumps({"themes": THEMES}, indent=1) + "\n"
    themes_path = OUT / "themes.json"
    if check_only:
        if not themes_path.exists() or themes_path.read_text() != themes:
            stale.append(themes_path.name)
    else:
        themes_path.write_text(themes)
    if not check_only:
        ts = tileset(embedded=False)
        (OUT / "crumbellia.tsj").write_text(json.dumps(ts, indent=1) + "\n")
    if stale:
        print("out of date:", ", ".join(stale), "- run tools/levelgen/levelgen.py")
        return 1
    print(f"{len(LEVELS)} levels {'up to date' if check_only else 'written'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
