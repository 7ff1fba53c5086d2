"""The levels. Each: tiles, items (and waffles, cages) as pictures, the colours
in use, moves, the targets ("type,amount[,colour]"), `par` (the moves a
player needs about; sets the star scores), the cake picture and the text.
`tutorial` lists the swaps the tutorial allows, as (cell moving down or
right, cell it moves to); see levelgen.py.
"""


def full(width, height, token="#"):
    return "\n".join(" ".join([token] * width) for _ in range(height))


LEVELS = {
    # Match three: one swap of the tutorial lines up three red cookies.
    1: dict(
        tiles=full(9, 7),
        items="""
            ? ? ? ? ? r ? ? ?
            ? ? ? r r b ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?""",
        cookies="1,1,0,0,1,1", moves=20, par=12, targets=["2,12,5"], cake=1,
        text="Collect 12 red cookies", tutorial=[(5, 14)]),

    # Four in a line leave a breaker; lining the breaker up fires it.
    2: dict(
        tiles=full(7, 8),
        items="""
            ? ? ? ? ? ? ?
            ? ? ? g g ? ?
            ? g g y g o ?
            ? ? ? ? ? g ?
            ? ? ? ? ? ? ?
            ? ? ? ? ? ? ?
            ? ? ? ? ? ? ?
            ? ? ? ? ? ? ?""",
        cookies="1,1,1,0,1,1", moves=20, par=14, targets=["2,20,2", "6,2"], cake=1,
        text="Collect 20 green cookies and use 2 breakers", tutorial=[(10, 17), (19, 26)]),

    # Lines across and down, then five in a row for a rainbow, and the
    # rainbow swapped into a blue cookie clears every blue one.
    3: dict(
        tiles=full(8, 8),
        items="""
            ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? r ?
            ? ? b ? ? r y r
            b b y b b ? ? ?
            ? ? b ? ? ? o ?
            ? ? ? ? ? o g o
            ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ?""",
        cookies="1,1,1,0,1,1", moves=22, par=15, targets=["2,25,1", "10,1"], cake=2,
        text="Collect 25 blue cookies and use a rainbow", tutorial=[(14, 22), (38, 46), (18, 26), (26, 34)]),

    # A sideways swap that stands four up in a column leaves a row breaker.
    # The green and yellow above it fall next to the breaker, so no random
    # piece can fire it before the second swap does.
    4: dict(
        tiles="""
            . # # # # # # .
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            . # # # # # # .""",
        items="""
            . ? ? ? ? g ? .
            ? ? ? ? ? y ? ?
            ? ? ? ? ? p ? ?
            ? ? ? ? ? p ? ?
            ? ? ? ? p y ? ?
            ? ? ? ? ? p ? ?
            ? ? ? ? p g ? ?
            . ? ? ? ? p ? .""",
        cookies="1,1,1,1,0,1", moves=20, par=14, targets=["2,20,4", "6,3"], cake=2,
        text="Collect 20 purple cookies and use 3 breakers", tutorial=[(36, 37), (52, 53)]),

    # Two lines crossing in an L leave a bomb.
    5: dict(
        tiles="""
            . . # # # # # . .
            . # # # # # # # .
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            . # # # # # # # .
            . . # # # # # . .""",
        items="""
            . . ? ? ? ? ? . .
            . ? ? ? ? ? ? ? .
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? r r g r ?
            ? ? ? ? ? ? r ? ?
            ? ? ? ? ? ? r ? ?
            . ? ? ? ? ? ? ? .
            . . ? ? ? ? ? . .""",
        cookies="1,1,1,0,1,1", moves=22, par=15, targets=["2,25,5", "7,2"], cake=3,
        text="Collect 25 red cookies and use 2 bombs", tutorial=[(42, 43)]),

    # Waffles: a line on a waffle breaks it.
    6: dict(
        tiles="""
            . # # # # # .
            # # # # # # #
            # # # # # # #
            # # # # # # #
            # # # # # # #
            # # # # # # #
            # # # # # # #
            # # # # # # #
            . # # # # # .""",
        items="""
            . ? ? ? ? ? .
            ? ? ? ? ? ? ?
            ? ? ? ? ? ? ?
            ? ? ? ? ? ? ?
            ? ? ? ? ? ? ?
            ? ? ? ? y ? ?
            ? ? ? y b ? ?
            ? ? ? ? y ? ?
            . ? ? ? ? ? .""",
        waffles="""
            0 0 0 0 0 0 0
            0 0 0 0 0 0 0
            0 0 0 0 0 0 0
            0 0 0 0 0 0 0
            0 1 1 1 1 1 0
            1 1 1 1 1 1 1
            1 1 1 1 1 1 1
            1 1 1 1 1 1 1
            0 1 1 1 1 1 0""",
        cookies="1,1,1,0,1,1", moves=22, par=16, targets=["4,31"], cake=3,
        text="Break all 31 waffles", tutorial=[(45, 46)]),

    # The single breaker booster; pass-through cells let pieces fall past the gaps.
    7: dict(
        tiles="""
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            ~ # # # . # # # ~
            ~ # # # . # # # ~
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #""",
        items=full(9, 8, "?"),
        cookies="1,1,1,0,1,1", moves=18, par=14, targets=["2,18,1", "2,18,6"], cake=4,
        text="Collect 18 blue and 18 yellow cookies"),

    # Double waffles in the middle of a cross.
    8: dict(
        tiles="""
            . . # # # # . .
            . . # # # # . .
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            . . # # # # . .
            . . # # # # . .""",
        items="""
            . . ? ? ? ? . .
            . . ? ? ? ? . .
            ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ?
            . . ? ? ? ? . .
            . . ? ? ? ? . .""",
        waffles="""
            0 0 1 1 1 1 0 0
            0 0 1 1 1 1 0 0
            1 1 2 2 2 2 1 1
            1 1 2 2 2 2 1 1
            1 1 2 2 2 2 1 1
            1 1 2 2 2 2 1 1
            0 0 1 1 1 1 0 0
            0 0 1 1 1 1 0 0""",
        cookies="1,1,1,1,1,0", moves=24, par=19, targets=["4,64", "6,2"], cake=4,
        text="Break all the waffles and use 2 breakers"),

    # Marshmallows: a line beside one breaks it.
    9: dict(
        tiles="""
            . # # # # # # # .
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            . # # # # # # # .""",
        items="""
            . ? ? ? ? ? ? ? .
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? m m ? ? ? m m ?
            ? m m ? ? ? m m ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? m m m ? ? ?
            . ? ? ? ? ? ? ? .""",
        cookies="1,1,1,0,1,1", moves=22, par=16, targets=["3,11", "2,15,3"], cake=5,
        text="Clear 11 marshmallows and collect 15 orange cookies"),

    # Marshmallows keep coming; waffles below, a gap to fall through.
    10: dict(
        tiles="""
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # . # ~ # . # #
            # # . # ~ # . # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #""",
        items="""
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? m ? ? ? ? ? m ?
            ? m . ? ~ ? . m ?
            ? ? . ? ~ ? . ? ?
            ? ? ? m ? m ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?""",
        waffles="""
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            1 1 1 2 2 2 1 1 1
            1 1 1 2 2 2 1 1 1
            1 1 1 1 1 1 1 1 1""",
        cookies="1,1,1,1,1,0", moves=25, par=21, targets=["3,12", "4,33"], cake=5,
        text="Clear 12 marshmallows and break every waffle", extra={"marshmallow_more_than_target": 0}),

    # Debug level: one of nearly everything.
    999: dict(
        tiles="""
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # ~ # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            . # # # # # # # .""",
        items="""
            $1 ? ? ? ? ? ? ? ?
            ? bc ? gr ? ob ? px ?
            ? ? * ? ? ? * ? ?
            ? m ? C1 C3 C6 ? m ?
            ? K? ? Kr ~ Kb ? K? ?
            ? ? G? ? ? ? Gr ? ?
            ? yc ? rr ? bb ? gx ?
            ? ? ? ? ? ? ? ? ?
            . ? ? ? ? ? ? ? .""",
        waffles="""
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            1 1 2 2 3 2 2 1 1
            0 1 1 1 1 1 1 1 0""",
        cages="""
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            1 0 0 0 1 0 0 0 1
            0 0 0 0 0 0 0 0 0""",
        cookies="1,1,1,1,1,1", moves=50, par=35, targets=["5,2,1", "11,2", "12,10", "13,4"], cake=1,
        text="Debug level",
        extra={"gingerbread": "1,0,0,0,1,0", "gingerbread_weight": "10,10,10,10,10,10",
               "gingerbread_max_on_board": 2, "gingerbread_generate_marker": "2,6",
               "collectible_collect_marker": "1,7", "collectible_collect_node_marker": "",
               "collectible_generate_marker": "", "collectible_max_on_board": 2,
               "marshmallow_more_than_target": 1}),
}
