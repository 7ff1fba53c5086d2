#!/usr/bin/env python3
"""The layer checker on small trees: each bad include is caught, good ones pass."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402


def tree(files):
    root = pathlib.Path(tempfile.mkdtemp(prefix="layers-"))
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    return root


class LayerCheck(unittest.TestCase):
    CASES = [
        # (file, include, problem expected)
        ("screen/UITop.cpp", '"map/MapScene.h"', "same layer"),
        ("map/MapScene.cpp", '"screen/UITop.h"', "same layer"),
        ("daily/DailyMission.cpp", '"online/WWWServer.h"', "same layer"),
        ("ui/Popup.cpp", '"daily/DailyMission.h"', "higher layer"),
        ("board/Board.cpp", '"ui/Popup.h"', "higher layer"),
        ("model/Kinds.cpp", '"app/main.h"', "higher layer"),
        ("server/Store.cpp", '"board/Board.h"', "not among"),
        ("online/WWWServer.cpp", '"server/Store.h"', "beside the game"),
        ("screen/UITop.cpp", "<SDL.h>", "SDL"),
        ("map/MapScene.cpp", '"engine/sdl/SdlBackend.h"', "only app/"),
        # Allowed ones.
        ("map/MapScene.cpp", '"ui/Popup.h"', None),
        ("screen/UITop.cpp", '"board/Board.h"', None),
        ("daily/DailyMission.cpp", '"model/MissionKinds.h"', None),
        ("server/Store.cpp", '"model/Settings.h"', None),
        ("app/main.cpp", '"engine/sdl/SdlBackend.h"', None),
        ("map/MapScene.cpp", "<map>", None),
    ]

    def test_each_include(self):
        for file, include, expected in self.CASES:
            with self.subTest(file=file, include=include):
                root = tree({file: f"#include {include}\n"})
                found = list(check_layers.problems(root))
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertIn(expected, found[0])

    def test_the_project_passes(self):
        root = pathlib.Path(__file__).resolve().parents[1]
        self.assertEqual(list(check_layers.problems(root)), [])


if __name__ == "__main__":
    unittest.main()
