#!/usr/bin/env python3
"""Writes the game's pictures as SVG under assets/Art/.

    python3 tools/artgen/artgen.py            # writes assets/Art/<path>.svg
    python3 tools/artgen/artgen.py --out DIR  # somewhere else

The picture for resource path P is <out>/P.svg. Every picture comes from the
drawing code in this folder, so a change of palette or shape reaches the whole
family; the output is committed. Files the generator no longer makes are
removed, except the hand-written README files.
Standard library only.
"""
import argparse
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import ads  # noqa: E402
import daily  # noqa: E402
import effects  # noqa: E402
import map as map_art  # noqa: E402
import online  # noqa: E402
import items  # noqa: E402
import pieces  # noqa: E402
import screens  # noqa: E402
import tiles  # noqa: E402

MODULES = (pieces, items, tiles, effects, screens, daily, ads, map_art, online)


def all_pictures():
    out = {}
    for module in MODULES:
        for path, pic in module.pictures().items():
            if path in out:
                raise SystemExit(f"artgen: {path} is drawn twice")
            out[path] = pic
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(HERE.parent.parent / "assets" / "Art"))
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    pictures = all_pictures()
    written = set()
    for path, pic in sorted(pictures.items()):
        target = out / f"{path}.svg"
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(pic.text(), encoding="utf-8")
        written.add(target.resolve())
    stale = [p for p in out.rglob("*.svg") if p.resolve() not in written]
    for p in stale:
        p.unlink()
    size = sum((out / f"{path}.svg").stat().st_size for path in pictures)
    print(f"artgen: {len(pictures)} pictures, {size / 1024:.0f} KiB, {len(stale)} stale removed, in {out}")


if __name__ == "__main__":
    main()
