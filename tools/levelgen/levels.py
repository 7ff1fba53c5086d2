"""The levels. Each: tiles, items (and waffles, cages) as pictures, the colours
in use, moves, the targets ("type,amount[,colour]"), `par` (the moves a
player needs about; sets the star scores), the cake picture and the text.
`tutorial` lists the swaps the tutorial allows, as (cell moving down or
right, cell it moves to); see levelgen.py.
"""


def full(width, height, token="#"):
    return "\n".join(" ".join([token] * width) for _ in range(height))


LEVELS = {
    # Match three: one swap of the tutorial lines up three red cookies. The
    # tutorial levels are drawn piece by piece: no random piece can lengthen
    # or spoil a taught line, and the generator checks that the pieces falling
    # in after one taught swap cannot reach the next.
    1: dict(
        tiles=full(9, 7),
        items="""
            g b r y b r g b r
            y g b r r b y r g
            r y g b y g r y b
            g r y g b r g b y
            y b r y g b y r g
            b g r b y g r y b
            g r b g r y g b y""",
        cookies="1,1,0,0,1,1", moves=20, par=12, targets=["2,12,5"], cake=1,
        text="Collect 12 red cookies", tutorial=[(5, 14)]),

    # Four in a line leave a breaker; lining the breaker up fires it. The
    # first line lies across, so only the top row takes random pieces.
    2: dict(
        tiles=full(7, 8),
        items="""
            g b y o r y b
            o r b g g r o
            y g g y g o r
            g y o b r g b
            o r y o b r y
            r o b r o b g
            y b g y r g o
            b g y o g r b""",
        cookies="1,1,1,0,1,1", moves=20, par=14, targets=["2,20,2", "6,2"], cake=1,
        text="Collect 20 green cookies and use 2 breakers", tutorial=[(10, 17), (19, 26)]),

    # A line across, a line down, then five in a row for a rainbow, and the
    # rainbow swapped into a blue cookie clears every blue one. The first two
    # swaps are in column 6, whose neighbours never pair a colour across it,
    # so what falls into column 6 stays there; the last two are in column 2.
    3: dict(
        tiles=full(8, 8),
        items="""
            g b y o r g b o
            o g r y o r y r
            r y b g y o r b
            b b y b b g r y
            y o b r g y o r
            o r g o r b g o
            b g o b y r o b
            g y r g b y o r""",
        cookies="1,1,1,0,1,1", moves=22, par=15, targets=["2,25,1", "10,1"], cake=2,
        text="Collect 25 blue cookies and use a rainbow", tutorial=[(14, 22), (38, 46), (18, 26), (26, 34)]),

    # A sideways swap that stands four up in a column leaves a row breaker;
    # it falls to the foot of the line, two fixed pieces stand between it and
    # the random ones, and swapping it into two purple cookies fires it.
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
            . g b y o p g .
            b o g p y o b p
            y p o b g y o b
            p b y g p b g o
            b y g o y p b y
            o g b y p o y b
            g p o b p g p p
            . y g o y b g .""",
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
            . . r r g r y . .
            . r b o g y y r .
            r y r b r o r y y
            o y o g g r g o r
            r g r g r r g r g
            g r g b g b r y g
            o o b b o y r y o
            . o o y o y y g .
            . . g g y b r . .""",
        cookies="1,1,1,0,1,1", moves=22, par=15, targets=["2,25,5", "7,1"], cake=3,
        text="Collect 25 red cookies and use a bomb", tutorial=[(42, 43)]),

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
            . o o y g y .
            y y g r b b y
            o g g y y r r
            y y r g g b b
            r b y r r g y
            y r r b y b r
            r g b y b y b
            y y g g y y o
            . r r b g b .""",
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

    # Double waffles in the middle of a cross. The top cells of the side arms,
    # where new pieces come in below the holes, hold no waffle: with waffles
    # there the lookahead bot won 7 % of its games, nearly always losing on those two.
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
            0 1 2 2 2 2 1 0
            1 1 2 2 2 2 1 1
            1 1 2 2 2 2 1 1
            1 1 2 2 2 2 1 1
            0 0 1 1 1 1 0 0
            0 0 1 1 1 1 0 0""",
        cookies="1,1,1,1,1,0", moves=24, par=19, targets=["4,{waffles}", "6,2"], cake=4,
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


# --- Levels 11 to 30 ------------------------------------------------------------
# New things arrive one at a time: the row breaker booster on 12, collectibles
# on 13 (their two-step help), the column breaker booster on 15, cages on 16,
# the rainbow breaker booster on 18, the begin rainbow on 20, the begin bomb
# on 23 and the oven on 25. Chocolate (31), gingerbread men (61) and rock
# candy (76) wait for their own help levels further on. Every fifth level or so is a harder one
# (14, 19, 24, 29), and 30 closes the stretch with all of it at once.
#
# In targets and texts "{waffles}" and "{cages}" stand for the waffle layers
# and the cages the pictures lay out, so a changed picture cannot leave a
# target asking for more than the board holds.

def rows(*lines):
    return "\n".join(lines)


LEVELS.update({
    # A breather after the marshmallows: waffles in the lower half, two
    # notches in the sides.
    11: dict(
        tiles="""
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            . # # # # # # .
            . # # # # # # .
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #""",
        items=full(8, 9, "?"),
        waffles="""
            0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0
            0 0 0 1 1 0 0 0
            1 1 1 1 1 1 1 1
            1 1 1 2 2 1 1 1
            1 1 1 2 2 1 1 1
            1 1 1 1 1 1 1 1""",
        cookies="1,1,1,0,1,1", weights="10,12,10,0,10,10", moves=25, par=18,
        targets=["4,{waffles}", "2,18,2"], cake=1,
        text="Break all {waffles} waffles and collect 18 green cookies"),

    # The row breaker booster: a wide, flat board whose thick waffles lie in
    # rows, where one booster touch takes a layer from a whole row.
    12: dict(
        tiles="""
            . . # # # # # . .
            . # # # # # # # .
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            . # # # # # # # .
            . . # # # # # . .""",
        items=full(9, 8, "?"),
        waffles="""
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            1 1 1 1 1 1 1 1 1
            1 1 1 1 1 1 1 1 1
            2 2 2 2 2 2 2 2 2
            1 1 1 1 1 1 1 1 1
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0""",
        cookies="1,1,1,0,1,1", moves=26, par=20, targets=["4,{waffles}"], cake=1,
        text="Break all {waffles} waffles"),

    # Collectibles: two stand near the top, a third drops in later; every
    # bottom cell is an exit, so whatever reaches the floor is collected.
    13: dict(
        tiles=full(7, 9),
        items="""
            ? ? ? ? ? ? ?
            ? $1 ? ? ? $1 ?
            ? ? ? ? ? ? ?
            ? ? ? ? ? ? ?
            ? ? ? ? ? ? ?
            ? ? ? ? ? ? ?
            ? ? ? ? ? ? ?
            ? ? ? ? ? ? ?
            ? ? ? ? ? ? ?""",
        cookies="1,1,1,0,1,1", moves=24, par=16, targets=["5,3,1"], cake=2,
        text="Bring down 3 cherries",
        extra={"collectible_collect_marker": "0,1,2,3,4,5,6", "collectible_collect_node_marker": "",
               "collectible_generate_marker": "1,3,5", "collectible_max_on_board": 2}),

    # Harder: marshmallows in pockets between narrow columns, and more keep
    # coming until the target is met.
    14: dict(
        tiles="""
            # # # # # # # # #
            # # # # # # # # #
            # # . # # # . # #
            # # . # # # . # #
            # # . # # # . # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            . # # # # # # # .""",
        items="""
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            m ? . ? m ? . ? m
            m ? . ? m ? . ? m
            ? ? . ? ? ? . ? ?
            ? ? m ? ? ? m ? ?
            ? ? ? ? ? ? ? ? ?
            ? m ? ? m ? ? m ?
            . ? ? ? ? ? ? ? .""",
        cookies="1,1,1,1,1,0", moves=22, par=19, targets=["3,16", "2,16,4"], cake=2,
        text="Clear 16 marshmallows and collect 16 purple cookies",
        extra={"marshmallow_more_than_target": 0}),

    # The column breaker booster: three towers two cells wide over a shared
    # floor; the marshmallows sit in the towers, one column touch clears a
    # tower's side.
    15: dict(
        tiles="""
            # # . # # . # #
            # # . # # . # #
            # # . # # . # #
            # # . # # . # #
            # # . # # . # #
            # # . # # . # #
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #""",
        items="""
            ? ? . ? ? . ? ?
            ? m . ? ? . m ?
            ? ? . m m . ? ?
            m ? . ? ? . ? m
            ? ? . ? ? . ? ?
            ? m . ? ? . m ?
            ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ?""",
        cookies="1,1,1,0,1,1", moves=26, par=19, targets=["3,8", "2,20,6"], cake=3,
        text="Clear 8 marshmallows and collect 20 yellow cookies"),

    # Cages: a caged piece cannot move; a line through it breaks the cage.
    16: dict(
        tiles=full(8, 8),
        items=full(8, 8, "?"),
        cages="""
            0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0
            0 0 0 1 1 0 0 0
            0 0 1 0 0 1 0 0
            0 0 1 0 0 1 0 0
            0 0 0 1 1 0 0 0
            0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0""",
        cookies="1,1,1,0,1,1", moves=22, par=14, targets=["9,{cages}"], cake=3,
        text="Break all {cages} cages"),

    # Collectibles again, over waffles; the floor narrows, so the lowest cell
    # of each outer column is an exit of its own. Pass-through cells above
    # the narrow part let the pieces fall past.
    17: dict(
        tiles="""
            # # # # # # # # #
            # # # # # # # # #
            # # # ~ # ~ # # #
            # # # ~ # ~ # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            . . # # # # # . .""",
        items="""
            ? ? ? ? ? ? ? ? ?
            ? ? $2 ? ? ? $2 ? ?
            ? ? ? ~ ? ~ ? ? ?
            ? ? ? ~ ? ~ ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            . . ? ? ? ? ? . .""",
        waffles="""
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            1 1 1 1 1 1 1 1 1
            1 1 1 1 1 1 1 1 1
            0 0 1 1 1 1 1 0 0""",
        cookies="1,1,1,1,0,1", moves=26, par=19, targets=["5,3,2", "4,{waffles}"], cake=4,
        text="Bring down 3 acorns and break all {waffles} waffles",
        extra={"collectible_collect_marker": "2,3,4,5,6", "collectible_collect_node_marker": "63,64,70,71",
               "collectible_generate_marker": "", "collectible_max_on_board": 2}),

    # The rainbow breaker booster: six colours and two large colour targets,
    # the case for clearing a whole colour at once.
    18: dict(
        tiles="""
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # . # # # #
            # # # # . # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #""",
        items=full(9, 8, "?"),
        cookies="1,1,1,1,1,1", weights="10,10,10,13,10,13", moves=30, par=22,
        targets=["2,28,4", "2,28,6"], cake=4,
        text="Collect 28 purple and 28 yellow cookies"),

    # Harder: cages round the marshmallows in a hollow square.
    19: dict(
        tiles="""
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # . . . # # #
            # # # . . . # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #""",
        items="""
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? m ? m ? m ? ?
            ? ? ? . . . ? ? ?
            ? ? m . . . m ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? m ? m ? m ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?""",
        cages="""
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 1 0 1 0 0 0
            0 0 1 0 0 0 1 0 0
            0 0 0 0 0 0 0 0 0
            0 0 1 0 0 0 1 0 0
            0 0 0 1 0 1 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0""",
        cookies="1,1,1,0,1,1", moves=24, par=21, targets=["3,8", "9,{cages}", "2,15,3"], cake=5,
        text="Clear 8 marshmallows, break {cages} cages and collect 15 orange cookies"),

    # The begin rainbow is on offer from here: a rainbow to use, on four
    # colours, where lines of five come easily; waffles in an hourglass.
    20: dict(
        tiles="""
            # # # # # # # #
            # # # # # # # #
            . # # # # # # .
            . . # # # # . .
            . . # # # # . .
            . # # # # # # .
            # # # # # # # #
            # # # # # # # #""",
        items=full(8, 8, "?"),
        waffles="""
            1 1 1 1 1 1 1 1
            0 0 0 1 1 0 0 0
            0 0 0 0 0 0 0 0
            0 0 0 1 1 0 0 0
            0 0 0 1 1 0 0 0
            0 0 0 0 0 0 0 0
            0 0 0 1 1 0 0 0
            1 1 1 1 1 1 1 1""",
        cookies="1,0,1,1,1,0", moves=22, par=16, targets=["10,1", "4,{waffles}"], cake=5,
        text="Use a rainbow and break all {waffles} waffles"),

    # Bombs: a pass-through column splits the board; pieces fall through it
    # but lines cannot cross it.
    21: dict(
        tiles="""
            # # # # ~ # # # #
            # # # # ~ # # # #
            # # # # ~ # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # ~ # # # #
            # # # # ~ # # # #
            # # # # ~ # # # #""",
        items=full(9, 8, "?"),
        cookies="1,1,1,0,1,1", moves=27, par=20, targets=["7,1", "2,22,1"], cake=1,
        text="Use a bomb and collect 22 blue cookies"),

    # Two kinds of collectible and a floor that narrows to three exits; the
    # lowest cells of the side columns are exits too.
    22: dict(
        tiles="""
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            . . . # # # . . .
            . . . # # # . . .""",
        items="""
            ? ? ? ? ? ? ? ? ?
            ? $1 ? ? ? ? ? $3 ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            . . . ? ? ? . . .
            . . . ? ? ? . . .""",
        cookies="1,1,1,0,1,1", moves=25, par=18, targets=["5,2,1", "5,2,3", "2,15,5"], cake=1,
        text="Bring down 2 cherries and 2 keys, and collect 15 red cookies",
        extra={"collectible_collect_marker": "3,4,5", "collectible_collect_node_marker": "54,55,56,60,61,62",
               "collectible_generate_marker": "", "collectible_max_on_board": 2}),

    # The begin bomb is on offer from here: cages over waffles in the
    # corners, where a bomb reaches both.
    23: dict(
        tiles="""
            # # # # . # # # #
            # # # # . # # # #
            # # # # # # # # #
            # # # # # # # # #
            . # # # # # # # .
            # # # # # # # # #
            # # # # # # # # #
            # # # # . # # # #
            # # # # . # # # #""",
        items=full(9, 9, "?"),
        waffles="""
            1 1 0 0 0 0 0 1 1
            1 2 0 0 0 0 0 2 1
            0 0 0 0 0 0 0 0 0
            0 0 0 1 1 1 0 0 0
            0 0 0 1 1 1 0 0 0
            0 0 0 1 1 1 0 0 0
            0 0 0 0 0 0 0 0 0
            1 2 0 0 0 0 0 2 1
            1 1 0 0 0 0 0 1 1""",
        cages="""
            1 1 0 0 0 0 0 1 1
            1 0 0 0 0 0 0 0 1
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 1 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            1 0 0 0 0 0 0 0 1
            1 1 0 0 0 0 0 1 1""",
        cookies="1,1,1,0,1,1", moves=26, par=20, targets=["9,{cages}", "4,{waffles}"], cake=2,
        text="Break {cages} cages and all {waffles} waffles"),

    # Harder: six colours, a triple waffle core under cages.
    24: dict(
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
        items=full(9, 9, "?"),
        waffles="""
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 1 1 1 1 1 0 0
            0 0 1 2 2 2 1 0 0
            0 0 1 2 3 2 1 0 0
            0 0 1 2 2 2 1 0 0
            0 0 1 1 1 1 1 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0""",
        cages="""
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 1 0 1 0 0 0
            0 0 0 0 1 0 0 0 0
            0 0 0 1 0 1 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0""",
        cookies="1,1,1,1,1,1", weights="10,10,10,10,10,8", moves=28, par=25,
        targets=["4,{waffles}", "9,{cages}"], cake=2,
        text="Break all {waffles} waffles and {cages} cages"),

    # The oven booster: X breakers wanted; the oven's free swap sets up the
    # T and plus shapes that make them.
    25: dict(
        tiles="""
            . # # # # # # # .
            . # # # # # # # .
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            . # # # # # # # .
            . # # # # # # # .""",
        items=full(9, 8, "?"),
        cookies="1,1,1,0,1,1", moves=25, par=18, targets=["8,2", "2,20,3"], cake=3,
        text="Use 2 X breakers and collect 20 orange cookies"),

    # Marshmallows keep dropping in (two more than still wanted) while a
    # collectible makes its way down the middle.
    26: dict(
        tiles="""
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            . . # # # # . .""",
        items="""
            ? ? ? ? ? ? ? ?
            ? ? ? $4 ? ? ? ?
            ? m ? ? ? ? m ?
            ? ? ? ? ? ? ? ?
            ? m ? ? ? ? m ?
            ? ? ? ? ? ? ? ?
            ? ? ? m m ? ? ?
            ? ? ? ? ? ? ? ?
            . . ? ? ? ? . .""",
        cookies="1,1,1,1,1,0", moves=24, par=18, targets=["3,14", "5,2,4"], cake=3,
        text="Clear 14 marshmallows and bring down 2 bells",
        extra={"collectible_collect_marker": "2,3,4,5", "collectible_collect_node_marker": "56,57,62,63",
               "collectible_generate_marker": "", "collectible_max_on_board": 1,
               "marshmallow_more_than_target": 2}),

    # Stripes wanted, on five colours (on four the cascades won nearly every
    # game and made the score a lottery); cages down both sides.
    27: dict(
        tiles=full(8, 9),
        items=full(8, 9, "?"),
        cages="""
            0 0 0 0 0 0 0 0
            1 0 0 0 0 0 0 1
            1 0 0 0 0 0 0 1
            0 1 0 0 0 0 1 0
            0 1 0 0 0 0 1 0
            0 1 0 0 0 0 1 0
            1 0 0 0 0 0 0 1
            1 0 0 0 0 0 0 1
            0 0 0 0 0 0 0 0""",
        cookies="1,1,1,1,1,0", weights="10,10,10,10,10,0", moves=24, par=18,
        targets=["6,5", "9,{cages}"], cake=4,
        text="Use 5 row or column breakers and break {cages} cages"),

    # A chequer of holes over a double-waffle floor, with marshmallows on it.
    28: dict(
        tiles="""
            # # # # # # # # #
            # . # # . # # . #
            # # # # # # # # #
            # # # # # # # # #
            # . # # . # # . #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #""",
        items="""
            ? ? ? ? ? ? ? ? ?
            ? . ? ? . ? ? . ?
            ? ? ? ? ? ? ? ? ?
            ? m ? ? ? ? ? m ?
            ? . ? ? . ? ? . ?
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
            2 2 2 2 2 2 2 2 2
            2 2 2 2 2 2 2 2 2
            1 1 1 1 1 1 1 1 1""",
        cookies="1,1,1,0,1,1", moves=27, par=21, targets=["4,{waffles}", "3,4"], cake=4,
        text="Break all {waffles} waffles and clear 4 marshmallows"),

    # Harder: three collectibles through a field of cages, exits only at the
    # bottom of the two middle columns.
    29: dict(
        tiles="""
            . # # # # # # .
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            # # # # # # # #
            . # # # # # # .
            . . . # # . . .""",
        items="""
            . ? ? ? ? ? ? .
            ? ? $5 ? ? $5 ? ?
            ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ?
            ? ? ? ? ? ? ? ?
            . ? ? ? ? ? ? .
            . . . ? ? . . .""",
        cages="""
            0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0
            0 1 0 1 1 0 1 0
            0 0 0 0 0 0 0 0
            1 0 1 0 0 1 0 1
            0 0 0 0 0 0 0 0
            0 1 0 1 1 0 1 0
            0 0 0 0 0 0 0 0""",
        cookies="1,1,1,1,1,0", moves=27, par=23, targets=["5,3,5", "9,{cages}"], cake=5,
        text="Bring down 3 crowns and break {cages} cages",
        extra={"collectible_collect_marker": "3,4", "collectible_collect_node_marker": "48,55,57,58,61,62",
               "collectible_generate_marker": "2,5", "collectible_max_on_board": 2}),

    # The stretch's finale: waffles, cages, marshmallows and a colour, on six
    # colours with a split top.
    30: dict(
        tiles="""
            # # # # . # # # #
            # # # # . # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #
            # # # # # # # # #""",
        items="""
            ? ? ? ? . ? ? ? ?
            ? ? ? ? . ? ? ? ?
            ? ? ? ? ? ? ? ? ?
            ? m ? ? ? ? ? m ?
            ? ? ? ? m ? ? ? ?
            ? m ? ? ? ? ? m ?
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
            1 1 1 1 1 1 1 1 1
            1 1 2 2 2 2 2 1 1
            1 1 1 1 1 1 1 1 1""",
        cages="""
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 1 0 0 0 1 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 1 0 1 0 0 0
            0 0 0 0 0 0 0 0 0
            0 0 1 0 0 0 1 0 0
            0 0 0 0 0 0 0 0 0
            0 0 0 0 0 0 0 0 0""",
        cookies="1,1,1,1,1,1", weights="10,10,10,10,10,10", moves=30, par=26,
        targets=["4,{waffles}", "9,{cages}", "3,5", "2,20,5"], cake=5,
        text="Break {waffles} waffles and {cages} cages, clear 5 marshmallows and collect 20 red cookies"),
})


def laid_out(level, key):
    """Waffle layers or cages the pictures put on cells that hold pieces."""
    if key not in level:
        return 0
    tiles = [line.split() for line in level["tiles"].strip().splitlines()]
    picture = [line.split() for line in level[key].strip().splitlines()]
    return sum(int(v) for trow, prow in zip(tiles, picture) for t, v in zip(trow, prow) if t == "#")


def fill_counts(level):
    counts = {"waffles": laid_out(level, "waffles"), "cages": laid_out(level, "cages")}
    level["targets"] = [t.format(**counts) for t in level["targets"]]
    level["text"] = level["text"].format(**counts)


# Levels 31 to 100 come from the shapes and patterns of later.py.
from later import levels as _later_levels, tuned as _tuned  # noqa: E402

LEVELS.update(_later_levels())

# The moves of the first thirty are tuned to the curve too (tune.py keeps
# them in tuned.json); the moves in the pictures above are the first guesses.
for _number, _moves in _tuned()["moves"].items():
    if int(_number) in LEVELS:
        LEVELS[int(_number)]["moves"] = _moves

for _level in LEVELS.values():
    fill_counts(_level)
