#!/usr/bin/env python3
"""Rejects an include that points up the layer stack or sideways within it.

Layers, lowest first; a folder may include itself and the layers below.
Folders of one rank never include each other: what one needs of another
reaches it through an interface in model/ and the app's services table.
Only engine/sdl/ (and app/, which wires the backend) may include SDL.
The score server stands beside the game: it may use engine/ and model/ only.
"""
import pathlib
import re
import sys

LAYERS = [
    ["engine"],
    ["model"],
    ["level", "progress"],
    ["board"],
    ["ui"],
    ["ads", "online", "daily"],
    ["map", "screen"],
    ["app"],
]
RANK = {folder: rank for rank, group in enumerate(LAYERS) for folder in group}
# Folders outside the game's stack, with the folders they may use.
BESIDE = {"server": {"engine", "model", "server"}}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def layer_problem(top: str, head: str):
    if top in BESIDE:
        if head in RANK and head not in BESIDE[top]:
            return f"{head} is not among what {top} may use ({', '.join(sorted(BESIDE[top]))})"
        return None
    if head in BESIDE:
        return f"{head} stands beside the game; nothing in it may be included from {top}"
    if head not in RANK or head == top:
        return None
    if RANK[head] > RANK[top]:
        return f"from a higher layer ({head} above {top})"
    if RANK[head] == RANK[top]:
        return f"from the same layer ({head} beside {top}; use an interface below both)"
    return None


def problems(root: pathlib.Path):
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".hpp", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(root)
        if rel.parts[0] == "build":
            continue
        top = rel.parts[0]
        if top not in RANK and top not in BESIDE:
            continue
        in_sdl_backend = rel.parts[:2] == ("engine", "sdl")
        for bracket, target in INCLUDE.findall(path.read_text(errors="replace")):
            # Project headers are included with quotes and name their folder
            # ("map/MapScene.h"); a bare name such as <map> is a standard header.
            head = target.split("/")[0] if bracket == '"' and "/" in target else ""
            if target.startswith("SDL") and not in_sdl_backend and top != "app":
                yield f"{rel}: includes {target}; only engine/sdl/ talks to SDL"
            if head:
                reason = layer_problem(top, head)
                if reason:
                    yield f"{rel}: includes {target} {reason}"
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
