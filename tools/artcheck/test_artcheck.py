#!/usr/bin/env python3
"""Tests of the art checker: python3 tools/artcheck/test_artcheck.py"""
import json
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import artcheck  # noqa: E402

GOOD = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256"><defs>'
        '<radialGradient id="a" gradientUnits="userSpaceOnUse" cx="1" cy="1" r="1"><stop offset="0"/>'
        '</radialGradient></defs><circle cx="9" cy="9" r="9" fill="url(#a)"/>{}</svg>')


class SvgRules(unittest.TestCase):
    CASES = [  # (what, svg text, resource, expected problem or None)
        ("plain shapes", GOOD.format(""), "Prefabs/Cookies/blue", None),
        ("text is not drawn", GOOD.format("<text>hi</text>"), "UI/x", "<text>"),
        ("css style", GOOD.format("<style>circle{}</style>"), "UI/x", "<style>"),
        ("use element", GOOD.format('<use href="#a"/>'), "UI/x", "<use>"),
        ("clip path attribute", GOOD.format('<rect clip-path="url(#a)"/>'), "UI/x", "clip-path"),
        ("unknown gradient", GOOD.format('<rect fill="url(#gone)"/>'), "UI/x", "#gone"),
        ("box gradient draws flat", GOOD.replace(' gradientUnits="userSpaceOnUse"', ""), "UI/x", "user space"),
        ("piece not square", GOOD.replace("0 0 256 256", "0 0 256 128"), "Prefabs/Items/cage_1", "viewBox"),
        ("UI may be any size", GOOD.replace("0 0 256 256", "0 0 720 200"), "UI/HUD/top_panel", None),
        ("broken XML", "<svg xmlns='http://www.w3.org/2000/svg'><g></svg>", "UI/x", "well-formed"),
        ("not SVG", "<html/>", "UI/x", "root element"),
    ]

    def test_cases(self):
        with tempfile.TemporaryDirectory() as tmp:
            for what, text, resource, expected in self.CASES:
                with self.subTest(what):
                    file = pathlib.Path(tmp) / "p.svg"
                    file.write_text(text)
                    problems = " ".join(artcheck.svg_problems(file, resource))
                    if expected is None:
                        self.assertEqual(problems, "")
                    else:
                        self.assertIn(expected, problems)


class RequiredPictures(unittest.TestCase):
    def test_frame_folders_stand_for_every_name_the_rules_build(self):
        names = artcheck.expand(["Prefabs/PlayScene/TileLayer/Top/", "Prefabs/PlayScene/TileLayer/Left/"])
        self.assertEqual(len(names), 18)
        for name in ("Top/top_top_top", "Top/top_left_corner_right_corner", "Top/top_left_bevel_right_corner",
                     "Left/left_top_corner_bottom_corner", "Left/left_top_bevel_bottom_bevel"):
            self.assertIn("Prefabs/PlayScene/TileLayer/" + name, names)

    def test_holders_and_composed_steps_need_no_picture_but_unknown_folders_do(self):
        self.assertEqual(artcheck.expand(["Prefabs/PlayScene/Node", "Prefabs/PlayScene/Help/Level1Step1",
                                          "Other/"]), ["Other/"])

    def test_cakes_of_both_level_layouts_and_a_missing_picture(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            levels = root / "assets" / "Levels"
            levels.mkdir(parents=True)
            (levels / "1.json").write_text(json.dumps({"properties": {"cake": 0}}))
            (levels / "2.json").write_text(json.dumps({"properties": [{"name": "cake", "type": "int", "value": 2}]}))
            self.assertEqual(artcheck.cake_paths(levels),
                             [f"Cakes/cake_{n}_{s}" for n in (1, 2) for s in range(1, 5)])
            art = root / "assets" / "Art"
            (art / "UI").mkdir(parents=True)
            (art / "UI" / "README.md").write_text("- `UI/b`\n")
            (art / "UI" / "a.svg").write_text(GOOD.format(""))
            results = artcheck.run(root, ["Prefabs/Cookies/blue"])
            failed = " | ".join(why for ok, _, why in results if not ok)
            self.assertIn("Prefabs/Cookies/blue.svg", failed)
            self.assertIn("Cakes/cake_2_4.svg", failed)
            self.assertIn("does not list UI/a", failed)
            self.assertIn("lists UI/b, which has no picture", failed)


if __name__ == "__main__":
    unittest.main()
