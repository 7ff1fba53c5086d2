#!/usr/bin/env python3
"""Synthesises every sound of the game and the background music.

    python3 tools/soundgen/soundgen.py assets/Sounds            # everything
    python3 tools/soundgen/soundgen.py assets/Sounds --no-music # effects only
    python3 tools/soundgen/soundgen.py assets/Sounds --only swap,drop
    python3 tools/soundgen/soundgen.py --table      # the clip table for docs/sounds.md

Effects are mono 22050 Hz 16-bit WAV, faded in and out and normalised to
-3 dBFS peak. The music is a seamless stereo loop encoded to Ogg Vorbis with
oggenc (Debian package vorbis-tools), which only this generator needs: the
files it writes are committed, so building the game needs nothing from here.
sounds.json maps each clip name to its file, relative to the folder.

The same inputs give the same bytes on every run: each clip draws from a
random generator seeded by its own name, and the Ogg stream gets a fixed
serial number.
"""
import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import clips  # noqa: E402
import music  # noqa: E402
from synth import RATE, normalised, seeded, shaped, write_wav  # noqa: E402

CLIP_PEAK_DBFS = -3.0
# The music sits under the effects: several effects at -3 dBFS over it would
# otherwise clip in the mixer. The margin also covers Vorbis overshooting the
# source's peaks a little.
MUSIC_PEAK_DBFS = -6.0
MUSIC_CLIP = "music"
MUSIC_FILE = "music.ogg"
MUSIC_QUALITY = "3"
OGG_SERIAL = "20261223"


def replace_atomically(path, write):
    """Writes through a temporary file beside the target, so a failed run leaves the old file."""
    fd, tmp = tempfile.mkstemp(dir=path.parent, prefix="." + path.name, suffix=".tmp")
    os.close(fd)
    try:
        write(pathlib.Path(tmp))
        os.chmod(tmp, 0o644)  # mkstemp makes it private; these are shipped assets
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise


def make_clip(name, recipe, seconds, out_dir):
    samples = clips.render(recipe, seconds, seeded(name))
    samples = normalised(shaped(samples, 0.002, min(0.03, seconds * 0.2)), CLIP_PEAK_DBFS)
    path = out_dir / (name + ".wav")
    replace_atomically(path, lambda p: write_wav(p, [samples]))
    return path.name


def make_music(out_dir):
    oggenc = shutil.which("oggenc")
    if not oggenc:
        raise RuntimeError("oggenc not found: install the Debian package vorbis-tools, or use --no-music")
    left, right = music.render()
    # One gain for both channels keeps the stereo picture.
    both = normalised(left + right, MUSIC_PEAK_DBFS)
    left, right = both[:len(left)], both[len(left):]
    with tempfile.TemporaryDirectory() as tmp:
        source = pathlib.Path(tmp) / "music.wav"
        write_wav(source, [left, right])

        def encode(target):
            subprocess.run([oggenc, "--quiet", "-q", MUSIC_QUALITY, "-s", OGG_SERIAL,
                            "-o", str(target), str(source)], check=True)
        replace_atomically(out_dir / MUSIC_FILE, encode)
    return MUSIC_FILE


def write_manifest(out_dir, files):
    text = json.dumps(dict(sorted(files.items())), indent=2) + "\n"
    replace_atomically(out_dir / "sounds.json", lambda p: p.write_text(text, encoding="utf-8"))


def table():
    rows = ["| Clip | Played when | Length | Character |", "|---|---|---|---|"]
    for name, event, character, _recipe, seconds in clips.CLIPS:
        rows.append("| `%s` | %s | %.2f s | %s |" % (name, event, seconds, character))
    rows.append("| `%s` | the map and the levels, looping | %.0f s | %s |"
                % (MUSIC_CLIP, music.LENGTH / RATE, music.CHARACTER))
    return "\n".join(rows)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir", type=pathlib.Path, nargs="?")
    parser.add_argument("--table", action="store_true", help="print the clip table as Markdown and stop")
    parser.add_argument("--no-music", action="store_true", help="skip the music (no oggenc needed)")
    parser.add_argument("--only", default="", help="comma-separated clip names to remake")
    args = parser.parse_args(argv)
    if args.table:
        print(table())
        return 0
    if args.out_dir is None:
        parser.error("the output folder is required")

    out_dir = args.out_dir
    out_dir.mkdir(parents=True, exist_ok=True)
    wanted = {n for n in args.only.split(",") if n}
    known = {c[0] for c in clips.CLIPS} | {MUSIC_CLIP}
    unknown = wanted - known
    if unknown:
        parser.error("unknown clip names: " + ", ".join(sorted(unknown)))

    files, made = {}, []
    for name, _event, _character, recipe, seconds in clips.CLIPS:
        files[name] = name + ".wav"
        if not wanted or name in wanted:
            make_clip(name, recipe, seconds, out_dir)
            made.append(name)
    files[MUSIC_CLIP] = MUSIC_FILE
    write_manifest(out_dir, files)
    if not args.no_music and (not wanted or MUSIC_CLIP in wanted):
        try:
            make_music(out_dir)
        except (RuntimeError, subprocess.CalledProcessError) as e:
            print("soundgen: music not made: %s" % e, file=sys.stderr)
            return 1
        made.append(MUSIC_CLIP)
    print("soundgen: made %d of %d sounds in %s" % (len(made), len(files), out_dir))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
