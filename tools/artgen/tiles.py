"""Cell backgrounds, the cell mask and the frame pieces around the board.

A frame piece lies along one open side of a tile, centred 0.55 cell units
beyond the tile's centre. At 200 pixels a world unit a top piece is 248 x 28:
it runs from 0.62 left of the centre to 0.62 right of it, and from the tile's
edge (0.48) out to 0.62. Each end is one of
  corner   an outer corner: the band rounds off past the tile's edge;
  straight the neighbour along the edge has a tile: the band runs on to the
           cell boundary and meets the neighbour's piece;
  bevel    the diagonal neighbour has a tile: the band stops at the cell
           boundary, where the diagonal tile's own band turns towards it.
Left, bottom and right pieces are the top piece turned to their side.
"""
from svg import K, Pic, num

UNIT = 200.0
LONG = 248.0   # along the side: 1.24 units
DEEP = 28.0    # across the side: 0.14 units
EDGE = 28.0    # where the cell boundary lies along the piece (0.14 units in from each end)

FRAME_OUTER = "#8a4e22"
FRAME_FACE = ("#fff3d6", "#f1cf98")   # inner, outer

# Per side: the name's first word, the words of the "before" part and the
# "after" part (bevel, straight, corner), and how a top piece's (u, v) maps
# onto the side's picture: u runs along the side from the "before" end, v from
# the outer edge towards the tile.
SIDES = {
    "Top": ("top_", ("left_bevel_", "top_", "left_corner_"), ("right_bevel", "top", "right_corner"),
            lambda u, v: (u, v), (LONG, DEEP)),
    "Bottom": ("bottom_", ("left_bevel_", "bottom_", "left_corner_"), ("right_bevel", "bottom", "right_corner"),
               lambda u, v: (u, DEEP - v), (LONG, DEEP)),
    "Left": ("left_", ("top_bevel_", "left_", "top_corner_"), ("bottom_bevel", "left", "bottom_corner"),
             lambda u, v: (v, u), (DEEP, LONG)),
    "Right": ("right_", ("top_bevel_", "right_", "top_corner_"), ("bottom_bevel", "right", "bottom_corner"),
              lambda u, v: (DEEP - v, u), (DEEP, LONG)),
}
ENDS = ("bevel", "straight", "corner")


def border_names():
    """(folder, name, start end, finish end) for every name the border rules build."""
    out = []
    for folder, (first, befores, afters, _, _) in SIDES.items():
        for before, start in zip(befores, ENDS):
            for after, finish in zip(afters, ENDS):
                out.append((folder, first + before + after, start, finish))
    return out


def band_outline(start, finish):
    """The band's outline in top-piece coordinates, as (letter, points)."""
    # The outer corner rounds about the tile's own corner (EDGE, DEEP), radius DEEP.
    k = K * DEEP
    cmds = []
    if start == "corner":
        cmds += [("M", [(0, DEEP)]), ("C", [(0, DEEP - k), (EDGE - k, 0), (EDGE, 0)])]
    else:
        cmds += [("M", [(EDGE, DEEP)]), ("L", [(EDGE, 0)])]
    if finish == "corner":
        cmds += [("L", [(LONG - EDGE, 0)]), ("C", [(LONG - EDGE + k, 0), (LONG, DEEP - k), (LONG, DEEP)])]
    else:
        cmds += [("L", [(LONG - EDGE, 0)]), ("L", [(LONG - EDGE, DEEP)])]
    cmds.append(("Z", []))
    return cmds


def outer_line(start, finish):
    """The dark outer edge: it follows the outline except at a bevel, where the
    diagonal tile's band carries on the line instead."""
    k = K * DEEP
    cmds = []
    if start == "corner":
        cmds += [("M", [(0, DEEP)]), ("C", [(0, DEEP - k), (EDGE - k, 0), (EDGE, 0)])]
    elif start == "straight":
        cmds += [("M", [(EDGE, 0)])]
    else:
        cmds += [("M", [(EDGE + DEEP, 0)])]
    if finish == "corner":
        cmds += [("L", [(LONG - EDGE, 0)]), ("C", [(LONG - EDGE + k, 0), (LONG, DEEP - k), (LONG, DEEP)])]
    elif finish == "straight":
        cmds += [("L", [(LONG - EDGE, 0)])]
    else:
        cmds += [("L", [(LONG - EDGE - DEEP, 0)])]
    return cmds


def to_path(cmds, place):
    out = []
    for letter, points in cmds:
        coords = " ".join(f"{num(x)},{num(y)}" for x, y in (place(u, v) for u, v in points))
        out.append(letter + coords)
    return " ".join(out)


def border(folder, start, finish):
    place, size = SIDES[folder][3], SIDES[folder][4]
    pic = Pic(*size)
    (x1, y1), (x2, y2) = place(0, 0), place(0, DEEP)
    face = pic.linear([(0.0, FRAME_FACE[1]), (1.0, FRAME_FACE[0])], x1, y1, x2, y2)
    pic.path(to_path(band_outline(start, finish), place), fill=face)
    pic.path(to_path(outer_line(start, finish), place), stroke=FRAME_OUTER, stroke_width=7.0,
             stroke_linecap="round")
    return pic


def tile(light):
    pic = Pic(256)
    top, bottom = ("#fdf1dc", "#f3dcb8") if light else ("#ecd3ae", "#dcbd92")
    face = pic.linear([(0.0, top), (1.0, bottom)], 0, 0, 0, 256)
    pic.rect(0, 0, 256, 256, fill=face)
    pic.rect(2, 2, 252, 252, fill="none", stroke="#ffffff", stroke_width=3.0, opacity=0.35)
    pic.glow(128, 128, 110, color="#ffffff", opacity=0.18)
    return pic


def none_tile():
    """A hole in the board: nothing is drawn there."""
    return Pic(256)


def mask():
    """The cell's shape for masking the pieces that fall into the board; it
    is a stencil, not a picture to show."""
    pic = Pic(256)
    pic.rect(0, 0, 256, 256, fill="#ffffff")
    return pic


def pictures():
    out = {
        "Prefabs/PlayScene/TileLayer/LightTile": tile(True),
        "Prefabs/PlayScene/TileLayer/DarkTile": tile(False),
        "Prefabs/PlayScene/TileLayer/NoneTile": none_tile(),
        "Prefabs/PlayScene/Mask": mask(),
    }
    for folder, name, start, finish in border_names():
        out[f"Prefabs/PlayScene/TileLayer/{folder}/{name}"] = border(folder, start, finish)
    return out
