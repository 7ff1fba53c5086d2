#!/usr/bin/env python3
"""Rejects an include that points up the layer stack.

Layers, lowest first; a folder may include its own layer and those below.
Only engine/sdl/ (and app/, which wires the backend) may include SDL.
"""
import pathlib
import re
import sys

LAYERS = [
    ["engine"],
    ["model"],
    ["level", "progress"],
    ["board"],
    ["screen", "map", "daily", "online", "ads"],
    ["app"],
]
RANK = {folder: rank for rank, group in enumerate(LAYERS) for folder in group}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def problems(root: pathlib.Path):
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".hpp", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(root)
        top = rel.parts[0]
        if top not in RANK and top != "server":
            continue
        in_sdl_backend = rel.parts[:2] == ("engine", "sdl")
        for bracket, target in INCLUDE.findall(path.read_text(errors="replace")):
            # Our own headers are included with quotes and a folder: "map/MapScene.h".
            # <map> is the standard library's.
            head = target.split("/")[0] if bracket == '"' and "/" in target else ""
            if target.startswith("SDL") and not in_sdl_backend and top != "app":
                yield f"{rel}: includes {target}; only engine/sdl/ talks to SDL"
            # Project headers always name their folder ("map/MapScene.h");
            # a bare name such as <map> is a standard header.
            if "/" in target and head in RANK and top in RANK and RANK[head] > RANK[top]:
                yield f"{rel}: includes {target} from a higher layer ({head} above {top})"
            if top == "server" and head in RANK and head not in ("engine", "model"):
                yield f"{rel}: includes {target}; the server uses engine/ and model/ only"
            if target.startswith("engine/sdl/") and not in_sdl_backend and top != "app":
                yield f"{rel}: includes {target}; only app/ wires the SDL backend"


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = list(problems(root))
    for line in found:
        print(line)
    print(f"layer check: {len(found)} problem(s)")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
