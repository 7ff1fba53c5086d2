"""Small synthesis kit: oscillators, noise, filters and envelopes on plain lists.

Everything works on lists of floats in -1..1 at RATE samples a second. Pure
standard library, so the generator runs anywhere Python does; speed comes from
keeping the inner loops short, not from clever tricks.
"""
import math
import random
import struct
import wave

RATE = 22050
TWO_PI = 2.0 * math.pi


def frames(seconds):
    return max(0, int(round(seconds * RATE)))


def midi(note):
    """Frequency of a MIDI note number (69 = A4 = 440 Hz)."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def silence(seconds):
    return [0.0] * frames(seconds)


def mix(dst, src, at=0.0, gain=1.0):
    """Adds src into dst starting at `at` seconds, growing dst as needed."""
    start = frames(at)
    end = start + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for k, v in enumerate(src):
        dst[start + k] += v * gain
    return dst


def scaled(samples, gain):
    return [v * gain for v in samples]


# Partials are (frequency ratio, amplitude, decay per second). These sets give
# the instruments the game uses; the ratios of the bars and bells are the
# inharmonic ones real ones ring with, which is what makes them read as wood,
# metal or glass rather than as a beep.
MARIMBA = ((1.0, 1.0, 7.0), (3.99, 0.30, 22.0), (9.9, 0.08, 45.0))
PLUCK = ((1.0, 1.0, 9.0), (2.0, 0.45, 16.0), (3.0, 0.2, 24.0), (4.0, 0.08, 32.0))
BELL = ((1.0, 1.0, 3.5), (2.0, 0.45, 5.0), (2.76, 0.3, 6.5), (5.4, 0.16, 10.0), (8.93, 0.07, 15.0))
GLASS = ((1.0, 1.0, 14.0), (2.32, 0.6, 18.0), (4.25, 0.4, 26.0), (6.63, 0.25, 34.0))
CELESTA = ((1.0, 1.0, 5.0), (4.0, 0.25, 12.0), (10.0, 0.05, 30.0))
SOFT = ((1.0, 1.0, 0.0), (2.0, 0.25, 0.0), (3.0, 0.08, 0.0))
BRASS = ((1.0, 1.0, 0.0), (2.0, 0.7, 0.0), (3.0, 0.5, 0.0), (4.0, 0.3, 0.0), (5.0, 0.18, 0.0), (6.0, 0.1, 0.0))


def tone(freq, seconds, partials=MARIMBA, glide_to=None, vibrato=(0.0, 0.0),
         attack=0.004, release=None, decay_scale=1.0):
    """An additive tone; `glide_to` bends the pitch exponentially over the note.

    A ringing tone cut short sounds choked, so unless told otherwise the last
    30 % of the note (up to 0.1 s) fades out.

    Partials above the Nyquist frequency are left out instead of folding back
    as harsh aliases.
    """
    n = frames(seconds)
    out = [0.0] * n
    if n == 0:
        return out
    end_freq = glide_to if glide_to else freq
    ratio_per_sample = (end_freq / freq) ** (1.0 / n)
    vib_rate, vib_depth = vibrato
    top = max(freq, end_freq)
    live = [(r, a, d * decay_scale) for r, a, d in partials if r * top < RATE * 0.45]
    f = freq
    phase = 0.0
    dt = 1.0 / RATE
    for k in range(n):
        t = k * dt
        wobble = 1.0 + vib_depth * math.sin(TWO_PI * vib_rate * t) if vib_depth else 1.0
        phase += TWO_PI * f * wobble * dt
        f *= ratio_per_sample
        v = 0.0
        for r, a, d in live:
            v += a * math.exp(-d * t) * math.sin(phase * r)
        out[k] = v
    if release is None:
        release = max(0.02, min(0.1, seconds * 0.3))
    return shaped(out, attack, release)


def shaped(samples, attack=0.004, release=0.02):
    """Raised-cosine fade in and out so no clip starts or stops with a click."""
    n = len(samples)
    a = min(frames(attack), n // 2)
    r = min(frames(release), n - a)
    for k in range(a):
        samples[k] *= 0.5 - 0.5 * math.cos(math.pi * k / a)
    for k in range(r):
        samples[n - 1 - k] *= 0.5 - 0.5 * math.cos(math.pi * k / r)
    return samples


def decay_env(samples, rate, hold=0.0):
    """Exponential decay after an optional hold, in place."""
    start = frames(hold)
    for k in range(start, len(samples)):
        samples[k] *= math.exp(-rate * (k - start) / RATE)
    return samples


def adsr(samples, attack, decay, sustain, release):
    """Linear attack/decay to a sustain level, then release over the last part."""
    n = len(samples)
    a, d, r = frames(attack), frames(decay), frames(release)
    for k in range(n):
        if k < a:
            g = k / a
        elif k < a + d:
            g = 1.0 - (1.0 - sustain) * (k - a) / d
        else:
            g = sustain
        if k >= n - r:
            g *= (n - k) / r
        samples[k] *= g
    return samples


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(frames(seconds))]


class Biquad:
    """The usual cookbook two-pole filter; cutoff may move per block."""

    def __init__(self, kind, freq, q=0.707):
        self.kind, self.q = kind, q
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.tune(freq)

    def tune(self, freq):
        freq = min(max(freq, 20.0), RATE * 0.45)
        w = TWO_PI * freq / RATE
        cw, alpha = math.cos(w), math.sin(w) / (2.0 * self.q)
        if self.kind == "low":
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        elif self.kind == "high":
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        else:  # band, constant 0 dB peak
            b0, b1, b2 = alpha, 0.0, -alpha
        a0 = 1 + alpha
        self.b0, self.b1, self.b2 = b0 / a0, b1 / a0, b2 / a0
        self.a1, self.a2 = -2 * cw / a0, (1 - alpha) / a0

    def run(self, samples, sweep_to=None, block=32):
        """Filters in place; with `sweep_to` the cutoff moves exponentially."""
        n = len(samples)
        for base in range(0, n, block):
            if sweep_to is not None:
                self.tune(sweep_to(base / max(1, n - 1)))
            for k in range(base, min(n, base + block)):
                x = samples[k]
                y = self.b0 * x + self.b1 * self.x1 + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
                self.x2, self.x1 = self.x1, x
                self.y2, self.y1 = self.y1, y
                samples[k] = y
        return samples


def filtered(samples, kind, freq, q=0.707, to=None):
    """Filter with an optional exponential cutoff sweep from freq to `to`."""
    sweep = (lambda p: freq * (to / freq) ** p) if to else None
    return Biquad(kind, freq, q).run(samples, sweep_to=sweep)


def crackle(seconds, rng, grains, freq, spread=0.6, grain=0.012, q=2.0, fall=0.0):
    """A crunch: many tiny band-passed noise grains; `fall` thins them out over time."""
    out = [0.0] * frames(seconds)
    for _ in range(grains):
        # Early grains are denser, as in a real snap.
        p = rng.random() ** (1.0 + fall)
        at = p * max(0.0, seconds - grain)
        length = grain * rng.uniform(0.6, 1.4)
        g = noise(length, rng)
        g = filtered(g, "band", freq * rng.uniform(1.0 - spread, 1.0 + spread), q)
        g = shaped(g, 0.001, length * 0.7)
        mix(out, g, at, rng.uniform(0.4, 1.0) * (1.0 - 0.6 * p))
    return out  # the last grain may ring a little past `seconds`; cutting it would click


def fit(samples, seconds):
    n = frames(seconds)
    if len(samples) < n:
        samples = samples + [0.0] * (n - len(samples))
    return samples[:n]


def peak(samples):
    return max((abs(v) for v in samples), default=0.0)


def normalised(samples, peak_dbfs):
    top = peak(samples)
    if top == 0.0:
        return samples
    gain = 10.0 ** (peak_dbfs / 20.0) / top
    return [v * gain for v in samples]


def to_pcm16(samples):
    return b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767.0))))) for v in samples)


def write_wav(path, channels_data, rate=RATE):
    """Writes 16-bit PCM; channels_data is one list per channel, equal lengths."""
    count = len(channels_data)
    if count == 1:
        interleaved = channels_data[0]
    else:
        interleaved = [v for frame in zip(*channels_data) for v in frame]
    with wave.open(str(path), "wb") as w:
        w.setnchannels(count)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(to_pcm16(interleaved))


def seeded(name):
    """A generator of its own per clip, so editing one clip leaves the others' bytes alone."""
    return random.Random("crumbellia-sound:" + name)
