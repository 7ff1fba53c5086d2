#!/usr/bin/env python3
"""Checks the game's pictures under assets/Art/.

    python3 tools/artcheck/artcheck.py --root . --catalogue-exe build/x/tools/artcheck/crumb_catalogue_paths
    python3 tools/artcheck/artcheck.py --root . --paths list.txt

Every resource path the catalogue names must have its picture, <root>/assets/
Art/<path>.svg. The paths come from the game (the catalogue program prints
them) or from a file, one a line. A path ending in "/" is a folder of tile
frame pieces and stands for every frame name the board's border rules can
build; the cakes the levels show ("cake" of every level file, stages 1 to 4)
are required too. Every SVG under assets/Art must parse as XML, keep to what
the game's small rasteriser draws (plain shapes, paths, user-space gradients,
strokes, opacity, group transforms), and refer only to gradients it defines.
Pieces and tiles use the square 256 picture. Every UI picture is listed in
assets/Art/UI/README.md and every listed one exists.
Ends with "N passed, N failed"; exits 1 on a failure. Standard library only.
"""
import argparse
import json
import pathlib
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG_NS = "{http://www.w3.org/2000/svg}"
ALLOWED = {"svg", "g", "defs", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "linearGradient", "radialGradient", "stop"}
# Attributes that point at things the rasteriser does not have.
FORBIDDEN_ATTRIBUTES = {"style", "class", "clip-path", "mask", "filter", "href",
                        "{http://www.w3.org/1999/xlink}href"}
URL = re.compile(r"url\(#([^)]+)\)")

# Catalogue paths that are not a picture, with why.
NOT_PICTURES = {
    "Prefabs/PlayScene/Node": "an empty holder of a cell's layers",
    "Prefabs/PlayScene/Help/": "tutorial steps are composed by the level screen from UI/Help pictures and texts",
}

# Frame pieces: per folder the name's first word and the words of its two
# ends, in the order of the border rules (bevel, straight, corner).
BORDER_PARTS = {
    "Top/": ("top_", ("left_bevel_", "top_", "left_corner_"), ("right_bevel", "top", "right_corner")),
    "Bottom/": ("bottom_", ("left_bevel_", "bottom_", "left_corner_"), ("right_bevel", "bottom", "right_corner")),
    "Left/": ("left_", ("top_bevel_", "left_", "top_corner_"), ("bottom_bevel", "left", "bottom_corner")),
    "Right/": ("right_", ("top_bevel_", "right_", "top_corner_"), ("bottom_bevel", "right", "bottom_corner")),
}
SQUARE_PREFIXES = ("Prefabs/Cookies/", "Prefabs/Items/", "Prefabs/PlayScene/TileLayer/LightTile",
                   "Prefabs/PlayScene/TileLayer/DarkTile", "Prefabs/PlayScene/TileLayer/NoneTile")
SQUARE_EXCEPTIONS = {"Prefabs/Items/collectible_box"}  # drawn below its cell, half height


def border_names(folder):
    """Every frame piece name the rules build for a folder path ending in
    Top/, Bottom/, Left/ or Right/; empty for any other folder."""
    for side, (first, befores, afters) in BORDER_PARTS.items():
        if folder.endswith("/" + side) or folder == side:
            return [folder + first + b + a for b in befores for a in afters]
    return []


def not_a_picture(path):
    return any(path == p or (p.endswith("/") and path.startswith(p)) for p in NOT_PICTURES)


def expand(paths):
    """Catalogue paths to the picture paths they require."""
    out = []
    for path in paths:
        if not_a_picture(path):
            continue
        if path.endswith("/"):
            names = border_names(path)
            out.extend(names if names else [path])  # an unknown folder fails as a missing picture
        else:
            out.append(path)
    return out


def level_property(level, name):
    props = level.get("properties", {})
    if isinstance(props, list):  # the editor's own layout: [{name, type, value}]
        for prop in props:
            if isinstance(prop, dict) and prop.get("name") == name:
                return prop.get("value")
        return None
    return props.get(name) if isinstance(props, dict) else None


def cake_paths(levels_dir):
    """The cake pictures the levels show: "cake_" + number + "_" + stage, a
    number below 1 standing for cake 1."""
    numbers = set()
    for file in sorted(pathlib.Path(levels_dir).glob("*.json")):
        try:
            value = level_property(json.loads(file.read_text(encoding="utf-8")), "cake")
            number = int(value)
        except (ValueError, TypeError, json.JSONDecodeError):
            continue
        numbers.add(max(number, 1))
    return [f"Cakes/cake_{n}_{stage}" for n in sorted(numbers) for stage in range(1, 5)]


def svg_problems(file, resource):
    """What keeps one SVG from drawing as meant; empty when it is fine."""
    try:
        root = ET.parse(file).getroot()
    except ET.ParseError as error:
        return [f"not well-formed XML: {error}"]
    problems = []
    if root.tag != SVG_NS + "svg":
        return [f"root element is {root.tag}, not an svg in the SVG namespace"]
    box = root.get("viewBox", "").replace(",", " ").split()
    if len(box) != 4:
        problems.append("no viewBox")
    elif resource.startswith(SQUARE_PREFIXES) and resource not in SQUARE_EXCEPTIONS and box != ["0", "0", "256", "256"]:
        problems.append(f"viewBox {' '.join(box)}: pieces and tiles use 0 0 256 256")
    ids = set()
    refs = set()
    for element in root.iter():
        tag = element.tag.replace(SVG_NS, "")
        if tag not in ALLOWED:
            problems.append(f"<{tag}> is not drawn by the game's rasteriser")
        for name, value in element.attrib.items():
            if name in FORBIDDEN_ATTRIBUTES:
                problems.append(f"<{tag}> uses the attribute {name}")
            refs.update(URL.findall(value))
        if "id" in element.attrib:
            ids.add(element.get("id"))
        if tag in ("linearGradient", "radialGradient") and element.get("gradientUnits") != "userSpaceOnUse":
            # The rasteriser draws bounding-box gradients as one flat colour.
            problems.append(f"<{tag} id={element.get('id')}> is not in user space (gradientUnits=\"userSpaceOnUse\")")
    for ref in sorted(refs - ids):
        problems.append(f"refers to #{ref}, which the file does not define")
    return problems


def readme_problems(art):
    """UI pictures and the README list must agree both ways."""
    readme = art / "UI" / "README.md"
    if not readme.exists():
        return ["UI/README.md is missing"]
    listed = set(re.findall(r"`(UI/[^`]+)`", readme.read_text(encoding="utf-8")))
    present = {str(p.relative_to(art).with_suffix("")) for p in (art / "UI").rglob("*.svg")}
    return ([f"UI/README.md does not list {p}" for p in sorted(present - listed)] +
            [f"UI/README.md lists {p}, which has no picture" for p in sorted(listed - present)])


def run(root, catalogue):
    art = root / "assets" / "Art"
    required = expand(catalogue) + cake_paths(root / "assets" / "Levels")
    results = []  # (ok, what, why)
    for path in dict.fromkeys(required):
        file = art / f"{path}.svg"
        results.append((file.is_file(), f"picture for {path}", f"missing {file.relative_to(root)}"))
    for file in sorted(art.rglob("*.svg")):
        resource = str(file.relative_to(art).with_suffix(""))
        problems = svg_problems(file, resource)
        results.append((not problems, f"drawable {resource}", "; ".join(problems)))
    problems = readme_problems(art)
    results.append((not problems, "UI pictures listed", "; ".join(problems)))
    return results


def read_catalogue(args):
    if args.catalogue_exe:
        done = subprocess.run([args.catalogue_exe], capture_output=True, text=True, check=True)
        text = done.stdout
    else:
        text = pathlib.Path(args.paths).read_text(encoding="utf-8")
    return [line.strip() for line in text.splitlines() if line.strip()]


def main(argv=None):
    parser = argparse.ArgumentParser(description="Checks the game's pictures.")
    parser.add_argument("--root", default=str(pathlib.Path(__file__).resolve().parents[2]))
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--catalogue-exe", help="program that prints the catalogue's paths")
    source.add_argument("--paths", help="file with the catalogue's paths, one a line")
    args = parser.parse_args(argv)
    results = run(pathlib.Path(args.root), read_catalogue(args))
    failed = [r for r in results if not r[0]]
    for _, what, why in failed:
        print(f"FAIL {what}: {why}")
    print(f"{len(results) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
