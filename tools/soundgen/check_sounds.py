#!/usr/bin/env python3
"""Checks the game's sound folder: the manifest, every clip and the music.

    python3 tools/soundgen/check_sounds.py assets/Sounds
    python3 tools/soundgen/check_sounds.py assets/Sounds --fresh   # also compare with a new run

For each entry of sounds.json it checks that the file exists and is a valid
16-bit mono 22050 Hz WAV of 0.05 to 1.2 s with a peak near -3 dBFS that starts
and ends at silence, or, for the music, a valid Ogg Vorbis stream (page
checksums included) of 30 to 60 s. With oggdec installed the music is also
decoded to check its peak and that the loop point does not jump. Every clip
the game plays must be listed. --fresh runs the generator into a temporary
folder and fails on any byte that differs, which catches assets left stale
after a recipe change. Ends with "N passed, N failed"; exits 1 on a failure.
Standard library only.
"""
import argparse
import json
import math
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from clips import CLIPS  # noqa: E402

MUSIC_CLIP = "music"
REQUIRED = [c[0] for c in CLIPS] + [MUSIC_CLIP]
CLIP_SECONDS = (0.05, 1.2)
CLIP_PEAK_DBFS = (-4.0, -2.0)
MUSIC_SECONDS = (30.0, 60.0)
MUSIC_PEAK_DBFS = (-12.0, -1.0)
EDGE_LEVEL = 0.01      # first and last sample, as a share of full scale: above it clicks
DC_LEVEL = 0.02
FOLDER_LIMIT = 2 * 1024 * 1024


def dbfs(level):
    return 20.0 * math.log10(level) if level > 0 else -math.inf


def read_pcm16(path):
    with wave.open(str(path), "rb") as w:
        params = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        raw = w.readframes(w.getnframes())
    if params[1] != 2:
        return params, []
    count = len(raw) // 2
    return params, [v / 32768.0 for v in struct.unpack("<%dh" % count, raw[:count * 2])]


def level_problems(samples, channels, peak_range):
    """Peak, RMS and the click and offset checks shared by clips and the music."""
    problems = []
    if not samples:
        return {"peak": -math.inf, "rms": -math.inf}, ["no samples"]
    top = max(abs(v) for v in samples)
    rms = math.sqrt(sum(v * v for v in samples) / len(samples))
    lo, hi = peak_range
    if not lo <= dbfs(top) <= hi:
        problems.append("peak %.1f dBFS outside %.0f..%.0f" % (dbfs(top), lo, hi))
    mean = sum(samples) / len(samples)
    if abs(mean) > DC_LEVEL:
        problems.append("DC offset %.3f" % mean)
    return {"peak": dbfs(top), "rms": dbfs(rms)}, problems


def check_clip(path):
    try:
        (channels, width, rate), samples = read_pcm16(path)
    except (wave.Error, EOFError, OSError) as e:
        return {}, ["not a readable WAV: %s" % e]
    problems = []
    if (channels, width, rate) != (1, 2, 22050):
        problems.append("format %d ch, %d bit, %d Hz; want mono 16 bit 22050 Hz" % (channels, 8 * width, rate))
    seconds = len(samples) / rate if rate else 0.0
    lo, hi = CLIP_SECONDS
    if not lo - 1e-3 <= seconds <= hi + 1e-3:
        problems.append("%.3f s outside %.2f..%.2f s" % (seconds, lo, hi))
    info, more = level_problems(samples, channels, CLIP_PEAK_DBFS)
    problems += more
    if samples and max(abs(samples[0]), abs(samples[-1])) > EDGE_LEVEL:
        problems.append("starts or ends away from silence (a click)")
    info["seconds"] = seconds
    return info, problems


def ogg_crc(data):
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else (crc << 1)
            crc &= 0xFFFFFFFF
    return crc


def ogg_pages(data):
    """Yields (header type, granule position, sequence, payload); raises ValueError on damage."""
    pos = 0
    while pos < len(data):
        if data[pos:pos + 4] != b"OggS" or len(data) < pos + 27:
            raise ValueError("no Ogg page at byte %d" % pos)
        version, kind, granule, _serial, sequence, crc, segments = struct.unpack_from("<BBqIIIB", data, pos + 4)
        if version != 0:
            raise ValueError("Ogg version %d" % version)
        table = data[pos + 27:pos + 27 + segments]
        size = 27 + segments + sum(table)
        page = bytearray(data[pos:pos + size])
        if len(page) < size:
            raise ValueError("page at byte %d is cut short" % pos)
        page[22:26] = b"\0\0\0\0"
        if ogg_crc(page) != crc:
            raise ValueError("page %d fails its checksum" % sequence)
        yield kind, granule, sequence, bytes(page[27 + segments:])
        pos += size


def check_music(path):
    try:
        data = path.read_bytes()
        pages = list(ogg_pages(data))
    except (OSError, ValueError) as e:
        return {}, ["not a valid Ogg stream: %s" % e]
    problems = []
    if not pages or not pages[0][3].startswith(b"\x01vorbis"):
        return {}, ["first packet is not a Vorbis identification header"]
    channels, rate = struct.unpack_from("<BI", pages[0][3], 11)
    if [p[2] for p in pages] != list(range(len(pages))):
        problems.append("pages missing or out of order")
    if not pages[-1][0] & 0x04:
        problems.append("stream has no end-of-stream page")
    seconds = pages[-1][1] / rate if rate else 0.0
    lo, hi = MUSIC_SECONDS
    if not lo <= seconds <= hi:
        problems.append("%.1f s outside %.0f..%.0f s" % (seconds, lo, hi))
    if channels not in (1, 2) or rate not in (22050, 44100):
        problems.append("%d channels at %d Hz" % (channels, rate))
    info = {"seconds": seconds}
    decoded, more = decoded_music(path)
    problems += more
    info.update(decoded)
    return info, problems


def decoded_music(path):
    """Peak and loop-point checks on the decoded music, when oggdec is there."""
    oggdec = shutil.which("oggdec")
    if not oggdec:
        print("  (oggdec not found: music peak and loop point not checked)")
        return {}, []
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp) / "music.wav"
        subprocess.run([oggdec, "--quiet", "-o", str(out), str(path)], check=True)
        (channels, _width, _rate), samples = read_pcm16(out)
    info, problems = level_problems(samples, channels, MUSIC_PEAK_DBFS)
    for c in range(channels):
        ch = samples[c::channels]
        steps = sorted(abs(b - a) for a, b in zip(ch, ch[1:]))
        usual = steps[int(len(steps) * 0.999)] if steps else 0.0
        seam = abs(ch[0] - ch[-1])
        if seam > max(0.02, usual):
            problems.append("loop point jumps by %.3f on channel %d (inside at most %.3f)" % (seam, c, usual))
    return info, problems


def safe_name(name):
    p = pathlib.PurePosixPath(name)
    return bool(name) and not p.is_absolute() and ".." not in p.parts and "\\" not in name


def fresh_differences(folder, manifest):
    """Files whose bytes differ from a new run of the generator."""
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, str(HERE / "soundgen.py"), tmp], check=True, stdout=subprocess.DEVNULL)
        names = sorted(set(manifest.values()) | {"sounds.json"})
        return [n for n in names
                if not (folder / n).is_file() or (folder / n).read_bytes() != (pathlib.Path(tmp) / n).read_bytes()]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("--fresh", action="store_true", help="also compare with a new run of the generator")
    args = parser.parse_args(argv)
    folder = args.folder
    passed = failed = 0

    def verdict(what, info, problems):
        nonlocal passed, failed
        figures = " ".join("%s %.2f" % (k, v) for k, v in sorted(info.items()))
        print("%-4s %-22s %s" % ("ok" if not problems else "FAIL", what, figures))
        for p in problems:
            print("       " + p)
        passed, failed = passed + (not problems), failed + bool(problems)

    try:
        manifest = json.loads((folder / "sounds.json").read_text(encoding="utf-8"))
        if not isinstance(manifest, dict) or not all(isinstance(v, str) for v in manifest.values()):
            raise ValueError("not an object of clip name to file name")
    except (OSError, ValueError) as e:
        verdict("sounds.json", {}, ["unreadable manifest: %s" % e])
        print("%d passed, %d failed" % (passed, failed))
        return 1

    missing = [n for n in REQUIRED if n not in manifest]
    verdict("sounds.json", {}, ["clips the game plays are not listed: " + ", ".join(missing)] if missing else [])

    for name, file in sorted(manifest.items()):
        if not safe_name(file):
            verdict(name, {}, ["file name %r leaves the sound folder" % file])
            continue
        path = folder / file
        if not path.is_file():
            verdict(name, {}, ["file %s is missing" % file])
        elif file.endswith(".ogg"):
            verdict(name, *check_music(path))
        elif file.endswith(".wav"):
            verdict(name, *check_clip(path))
        else:
            verdict(name, {}, ["%s is neither .wav nor .ogg" % file])

    total = sum(p.stat().st_size for p in folder.iterdir() if p.is_file())
    verdict("folder size", {"MB": total / 1e6}, [] if total <= FOLDER_LIMIT else ["over %d bytes" % FOLDER_LIMIT])
    if args.fresh:
        try:
            stale = fresh_differences(folder, manifest)
            problems = ["differs from a new run: " + ", ".join(stale)] if stale else []
        except subprocess.CalledProcessError:
            problems = ["the generator failed (see its message above)"]
        verdict("same as generator", {}, problems)

    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
