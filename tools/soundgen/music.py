"""The background music: a 32 s loop in C major at 120 beats a minute.

The loop is rendered into a ring: whatever rings past the last sample (the
tails of the final notes, the echoes) is folded back onto the start, so the
last sample leads into the first as smoothly as any two samples inside.
"""
import math

from synth import (BELL, CELESTA, MARIMBA, RATE, adsr, decay_env, filtered, midi, noise,
                   seeded, tone)

BPM = 120
BEAT = RATE * 60 // BPM  # 11025 samples: a whole number, so bars never drift
BAR = 4 * BEAT
BARS = 16
LENGTH = BARS * BAR
CHARACTER = "cheerful C major loop: marimba tune with echo, bouncy bass, soft pad and keys, light kick, clap and shaker"

# Roots of each bar's chord (two chords share a bar where the bar lists two).
NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
MINOR = {"Am", "Dm", "Em"}
PROGRESSION = (
    ("C",), ("Am",), ("F",), ("G",), ("C",), ("Am",), ("Dm", "G"), ("C",),
    ("F",), ("G",), ("C",), ("Am",), ("Dm",), ("G",), ("C",), ("G",),
)

# The tune: per bar, (beat, MIDI note, length in beats).
MELODY = (
    ((0, 76, 1), (1, 79, 1), (2, 84, 1.5), (3.5, 83, 0.5)),
    ((0, 81, 1), (1, 79, 0.5), (1.5, 76, 0.5), (2, 72, 2)),
    ((0, 77, 1), (1, 81, 1), (2, 84, 1), (3, 81, 1)),
    ((0, 79, 1.5), (1.5, 77, 0.5), (2, 74, 1), (3, 71, 1)),
    ((0, 76, 0.5), (0.5, 79, 0.5), (1, 84, 1), (2, 83, 0.5), (2.5, 84, 0.5), (3, 86, 1)),
    ((0, 88, 1.5), (1.5, 86, 0.5), (2, 84, 1), (3, 81, 1)),
    ((0, 77, 1), (1, 81, 1), (2, 79, 1), (3, 74, 1)),
    ((0, 76, 1), (1, 72, 2), (3.5, 72, 0.5)),
    ((0, 77, 1), (1, 77, 0.5), (1.5, 79, 0.5), (2, 81, 1), (3, 84, 1)),
    ((0, 83, 1.5), (1.5, 81, 0.5), (2, 79, 2)),
    ((0, 79, 0.5), (0.5, 81, 0.5), (1, 79, 0.5), (1.5, 76, 0.5), (2, 72, 1), (3, 76, 1)),
    ((0, 81, 1), (1, 84, 1), (2, 88, 2)),
    ((0, 86, 1), (1, 84, 0.5), (1.5, 81, 0.5), (2, 77, 1), (3, 81, 1)),
    ((0, 79, 1), (1, 83, 1), (2, 86, 1.5), (3.5, 84, 0.5)),
    ((0, 84, 1), (1, 79, 1), (2, 76, 1), (3, 79, 1)),
    ((0, 74, 1), (1, 77, 0.5), (1.5, 76, 0.5), (2, 74, 1), (3, 71, 1)),
)

# Bass rhythm within a chord's span: (beat, interval above the root, length).
BASS_STEPS = ((0, 0, 0.8), (1.5, 0, 0.45), (2, 7, 0.8), (3, 12, 0.45), (3.5, 7, 0.45))

BASS_VOICE = ((1.0, 1.0, 3.0), (2.0, 0.5, 5.0), (3.0, 0.25, 7.0), (4.0, 0.1, 9.0))
KEYS_VOICE = ((1.0, 1.0, 4.0), (2.0, 0.35, 7.0), (3.0, 0.12, 10.0))
PAD_VOICE = ((1.0, 1.0, 0.0), (2.0, 0.18, 0.0), (3.0, 0.05, 0.0))


class Ring:
    """A stereo loop buffer that wraps every write around its end."""

    def __init__(self, length):
        self.left = [0.0] * length
        self.right = [0.0] * length
        self.length = length

    def add(self, at, samples, gain, pan):
        # Constant-power pan: -1 left, 0 centre, +1 right.
        angle = (pan + 1.0) * math.pi / 4.0
        gl, gr = gain * math.cos(angle), gain * math.sin(angle)
        n = self.length
        for k, v in enumerate(samples):
            i = (at + k) % n
            self.left[i] += v * gl
            self.right[i] += v * gr


def chord_tones(name):
    root = NOTE[name[0]]
    third = 3 if name in MINOR else 4
    return root, third


def chord_spans():
    """(start sample, length in beats, chord name) for every chord of the loop."""
    for bar, chords in enumerate(PROGRESSION):
        beats = 4 // len(chords)
        for k, name in enumerate(chords):
            yield bar * BAR + k * beats * BEAT, beats, name


def add_bass(ring):
    for start, beats, name in chord_spans():
        root, _ = chord_tones(name)
        base = 36 + root if root >= 5 else 48 + root  # keep the bass between F2 and E3
        for beat, interval, length in BASS_STEPS:
            if beat >= beats:
                continue
            note = tone(midi(base + interval), length * 0.5, BASS_VOICE, release=0.04)
            ring.add(start + int(beat * BEAT), filtered(note, "low", 900), 0.55, 0.0)


def add_chords(ring):
    for start, beats, name in chord_spans():
        root, third = chord_tones(name)
        triad = [60 + root, 60 + root + third, 60 + root + 7]
        triad = [n - 12 if n > 71 else n for n in triad]
        pad = []
        for n in triad:
            voice = tone(midi(n), beats * 0.5, PAD_VOICE, vibrato=(4.0, 0.002), attack=0.0, release=0.0)
            pad = voice if not pad else [a + b for a, b in zip(pad, voice)]
        pad = adsr(filtered(pad, "low", 1500), 0.25, 0.2, 0.75, 0.3)
        ring.add(start, pad, 0.08, -0.35)
        for beat in range(1, beats, 2):  # the off-beats: a light keyboard bounce
            for n in triad:
                stab = tone(midi(n + 12), 0.22, KEYS_VOICE, release=0.05)
                ring.add(start + beat * BEAT, stab, 0.09, -0.5)


def add_melody(ring):
    echo_gap = int(0.75 * BEAT)  # a dotted eighth: the echo fills between the tune's notes
    for bar, notes in enumerate(MELODY):
        for beat, note, length in notes:
            seconds = max(0.35, length * 0.5 + 0.15)
            voice = tone(midi(note), seconds, MARIMBA, decay_scale=0.6)
            shine = tone(midi(note + 12), seconds * 0.6, CELESTA)
            mixed = [a + 0.25 * b for a, b in zip(voice, shine + [0.0] * len(voice))]
            at = bar * BAR + int(beat * BEAT)
            ring.add(at, mixed, 0.42, 0.25)
            ring.add(at + echo_gap, mixed, 0.13, -0.6)
            ring.add(at + 2 * echo_gap, mixed, 0.06, 0.7)


def add_drums(ring):
    rng = seeded("music-drums")
    kick = decay_env(tone(110.0, 0.2, ((1.0, 1.0, 0.0),), glide_to=45.0, attack=0.001), 16.0)
    for bar in range(BARS):
        for beat in (0, 2):
            ring.add(bar * BAR + beat * BEAT, kick, 0.45, 0.0)
        for beat in (1, 3):
            clap = adsr(filtered(noise(0.12, rng), "band", 1500, 0.8), 0.002, 0.02, 0.4, 0.09)
            ring.add(bar * BAR + beat * BEAT, clap, 0.12, 0.1)
        for eighth in range(8):
            shaker = adsr(filtered(noise(0.05, rng), "high", 7000), 0.004, 0.01, 0.5, 0.03)
            accent = 0.09 if eighth % 2 else 0.05
            ring.add(bar * BAR + eighth * BEAT // 2, shaker, accent, 0.45)
    bell = tone(midi(96), 0.6, BELL)
    for bar in (7, 15):  # a little bell at each phrase end
        ring.add(bar * BAR + int(3.5 * BEAT), bell, 0.08, 0.6)


def render():
    """The whole loop as (left, right) sample lists."""
    ring = Ring(LENGTH)
    add_bass(ring)
    add_chords(ring)
    add_melody(ring)
    add_drums(ring)
    return ring.left, ring.right
