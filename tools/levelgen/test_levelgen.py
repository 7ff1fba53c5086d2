#!/usr/bin/env python3
"""Tests of the level generator's own checks: python3 tools/levelgen/test_levelgen.py"""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import levelgen  # noqa: E402
from levels import fill_counts  # noqa: E402


def level(items="? ? ?\n? ? ?\n? ? ?", tiles="# # #\n# # #\n# # #", targets=("2,10,1",), **more):
    return dict(tiles=tiles, items=items, targets=list(targets), text="", **more)


class IntroductionOrder(unittest.TestCase):
    def test_each_kind_waits_for_its_help_level(self):
        cases = [  # level number, level, the fault reported (None: accepted)
            (15, level(cages="0 0 0\n0 1 0\n0 0 0"), "cages appear before level 16"),
            (16, level(cages="0 0 0\n0 1 0\n0 0 0", targets=["9,1"]), None),
            (12, level(targets=["5,1,1"]), "collectibles appear before level 13"),
            (20, level(items="? C2 ?\n? ? ?\n? ? ?"), "chocolate appear before level 31"),
            (20, level(items="? Gr ?\n? ? ?\n? ? ?"), "gingerbread men appear before level 61"),
            (30, level(targets=["13,2"]), "rock candy appear before level 76"),
            (13, level(), "its help explains collectibles but it has none"),
            (9, level(items="? m ?\n? ? ?\n? ? ?"), None),
            (999, level(items="$1 C6 K?\nGr ? ?\n? ? ?"), None),
        ]
        for number, case, fault in cases:
            with self.subTest(level=number, fault=fault):
                if fault is None:
                    levelgen.check_introductions({number: case})
                else:
                    with self.assertRaisesRegex(AssertionError, fault):
                        levelgen.check_introductions({number: case})


class CollectibleExits(unittest.TestCase):
    TILES = "# # .\n# # #\n# . #"  # columns end on rows 2, 1 and 2
    HOLE = "# #\n. #\n# #"  # column 0 has a cell over a hole

    def test_the_foot_of_every_column_is_an_exit(self):
        cases = [  # column markers, cell markers, the fault (None: accepted)
            ("0,2", "4", None),
            ("0,1,2", "", "foot of column 1 .row 1."),  # a bottom-row marker over a hole is no exit
            ("0", "4", "foot of column 2"),
            ("", "6,4,8", None),
        ]
        for columns, cells, fault in cases:
            case = level(tiles=self.TILES, targets=["5,2,1"], extra={
                "collectible_collect_marker": columns, "collectible_collect_node_marker": cells})
            with self.subTest(columns=columns, cells=cells):
                if fault is None:
                    levelgen.check_collectible_exits(20, case)
                else:
                    with self.assertRaisesRegex(AssertionError, fault):
                        levelgen.check_collectible_exits(20, case)

    def test_a_cell_over_a_hole_is_an_exit_too(self):
        cases = [("0,1", "", "a cell over a hole in column 0 .row 0."), ("0,1", "0", None)]
        for columns, cells, fault in cases:
            case = level(tiles=self.HOLE, items="? ?\n- ?\n? ?", targets=["5,2,1"], extra={
                "collectible_collect_marker": columns, "collectible_collect_node_marker": cells})
            with self.subTest(cells=cells):
                if fault is None:
                    levelgen.check_collectible_exits(20, case)
                else:
                    with self.assertRaisesRegex(AssertionError, fault):
                        levelgen.check_collectible_exits(20, case)

    def test_levels_without_collectibles_need_no_exits(self):
        levelgen.check_collectible_exits(20, level(tiles=self.TILES))


class OpenRows(unittest.TestCase):
    def test_three_held_cells_side_by_side_are_refused(self):
        cases = [  # items, cages, the fault (None: accepted)
            ("C1 C2 C1\n? ? ?\n? ? ?", "0 0 0\n0 0 0\n0 0 0", "row 0, columns 0 to 2"),
            ("? ? ?\nKb ? Kr\n? ? ?", "0 0 0\n0 1 0\n0 0 0", "row 1, columns 0 to 2"),
            ("C1 ? C1\nKb Kr ?\n? ? ?", "0 0 0\n0 0 0\n1 1 0", None),
        ]
        for items, cages, fault in cases:
            with self.subTest(items=items, cages=cages):
                case = level(items=items, cages=cages)
                if fault is None:
                    levelgen.check_open_rows(40, case)
                else:
                    with self.assertRaisesRegex(AssertionError, fault):
                        levelgen.check_open_rows(40, case)


class LaidOutCounts(unittest.TestCase):
    def test_counts_only_cells_that_hold_pieces(self):
        # A waffle or cage drawn under a hole or a pass-through cell is never
        # built, so a target counting it could never be met.
        case = level(tiles="# . #\n# ~ #\n# # #", waffles="2 3 0\n0 1 0\n1 1 1", cages="1 1 0\n0 1 0\n0 0 1",
                     targets=["4,{waffles}", "9,{cages}"])
        case["text"] = "Break {waffles} waffles and {cages} cages"
        fill_counts(case)
        self.assertEqual(case["targets"], ["4,5", "9,2"])
        self.assertEqual(case["text"], "Break 5 waffles and 2 cages")


class TutorialReplay(unittest.TestCase):
    # Three columns: the first swap lines up three greens in row 1, the
    # second three reds in row 2 once row 0 has fallen into row 1.
    TWO_SWAPS = "b y g\ng g b\nr o r\no r y"

    def test_a_swap_that_makes_a_line_passes(self):
        levelgen.check_tutorial(1, level(items="? ? r\nr r b\n? ? ?", tutorial=[(2, 5)]))
        levelgen.check_tutorial(2, level(items=self.TWO_SWAPS, tiles=self.TILES, tutorial=[(2, 5), (7, 10)]))

    TILES = "# # #\n# # #\n# # #\n# # #"

    def test_faults_in_the_scripted_swaps(self):
        cases = [
            ("a swap that makes no line", level(items="? ? r\nr b b\n? ? ?", tutorial=[(2, 5)]), "makes no line"),
            ("fixed pieces already in a line", level(items="r r r\n? ? ?\n? ? ?"), "already stand in a line"),
            ("random cells where several swaps are taught", level(
                items="? ? g\ng g b\n? ? ?", tutorial=[(2, 5), (1, 4)]), "several swaps has random cells"),
            # Row 0 falls into row 1: a random piece on two yellows in column 0
            # may line up with them and bring down what the second swap needs.
            ("a later taught cell that random pieces can reach", level(
                items="y b g\ng g b\ny r b\nr y y", tiles=self.TILES, tutorial=[(2, 5), (6, 9)]),
             "swap 2 .*a random piece may stand on a taught cell"),
            # The red that falls into row 1 stands on the second line's red: one
            # random red above it makes that line longer.
            ("random pieces that can join a taught line", level(
                items="b r g\ng g b\nr o r\no r y", tiles=self.TILES, tutorial=[(2, 5), (7, 10)]),
             "swap 2 .*may line up with the taught cells"),
        ]
        for name, case, fault in cases:
            with self.subTest(name):
                with self.assertRaisesRegex(AssertionError, fault):
                    levelgen.check_tutorial(1, case)


class StarScores(unittest.TestCase):
    def test_stars_rise_and_reward_spare_moves(self):
        for moves, par in ((20, 12), (22, 21), (30, 30)):
            with self.subTest(moves=moves, par=par):
                one, two, three = levelgen.stars(moves, par)
                self.assertTrue(0 < one <= two <= three)
        self.assertGreater(levelgen.stars(30, 20)[2], levelgen.stars(22, 20)[2])


if __name__ == "__main__":
    unittest.main()
