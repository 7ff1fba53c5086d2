"""The game's sound effects, one recipe per clip the sound player names.

Each recipe takes its own random generator and returns mono samples; the
generator trims, fades and normalises them afterwards. The families share a
character so the board sounds like one toy box: wooden marimba for cookies,
bells for special pieces, noise crunch for the obstacles, glass for cages.
"""
from synth import (BELL, BRASS, CELESTA, GLASS, MARIMBA, PLUCK, SOFT, adsr, crackle,
                   decay_env, filtered, fit, midi, mix, noise, scaled, shaped, silence, tone)

PENTATONIC = (0, 2, 4, 7, 9)  # major pentatonic: any two of these sound well together


def pentatonic(lowest, count):
    """`count` notes of C major pentatonic upward from the MIDI note `lowest`."""
    notes, octave = [], 0
    while len(notes) < count:
        for step in PENTATONIC:
            n = 12 * octave + step + (lowest // 12) * 12
            if n >= lowest and len(notes) < count:
                notes.append(n)
        octave += 1
    return notes


def run_of(notes, step, length, partials=MARIMBA, gains=None):
    out = []
    for k, n in enumerate(notes):
        g = gains[k] if gains else 1.0
        mix(out, tone(midi(n), length, partials), k * step, g)
    return out


def swish(seconds, rng, start, end, q=1.2):
    """Air moving: band-passed noise whose centre slides from start to end Hz."""
    s = filtered(noise(seconds, rng), "band", start, q, to=end)
    return adsr(s, seconds * 0.35, seconds * 0.3, 0.5, seconds * 0.35)


def sparkle(seconds, rng, count, lowest=96, spread=8):
    """Tiny random glints high up, for magic and stars."""
    out = silence(seconds)
    choices = pentatonic(lowest, spread)
    for _ in range(count):
        at = rng.uniform(0.0, seconds * 0.7)
        mix(out, tone(midi(rng.choice(choices)), 0.12, CELESTA, release=0.05), at, rng.uniform(0.15, 0.35))
    return out


def thump(seconds, start_hz, end_hz, rate):
    body = tone(start_hz, seconds, ((1.0, 1.0, 0.0), (2.0, 0.2, 0.0)), glide_to=end_hz, attack=0.002)
    return decay_env(body, rate)


def wood_tick(freq, seconds=0.06):
    return tone(freq, seconds, ((1.0, 1.0, 45.0), (2.7, 0.5, 70.0), (5.1, 0.2, 110.0)), attack=0.001)


# --- pieces -------------------------------------------------------------------

def cookie_crush(rng):
    out = tone(midi(79), 0.24, MARIMBA)
    mix(out, tone(midi(86), 0.2, MARIMBA), 0.025, 0.45)
    mix(out, crackle(0.13, rng, 16, 3000, grain=0.008), 0.0, 0.5)
    return out


def drop(rng):
    out = tone(midi(64), 0.11, ((1.0, 1.0, 40.0), (2.7, 0.35, 70.0)), glide_to=midi(62), attack=0.002)
    mix(out, filtered(shaped(noise(0.01, rng), 0.001, 0.008), "low", 2500), 0.0, 0.25)
    return out


def swap(rng):
    out = tone(midi(72), 0.16, PLUCK)
    mix(out, tone(midi(79), 0.17, PLUCK), 0.05, 0.8)
    mix(out, swish(0.13, rng, 900, 3200), 0.0, 0.18)
    return out


def swap_back(rng):
    out = tone(midi(79), 0.16, PLUCK)
    mix(out, tone(midi(72), 0.2, PLUCK, glide_to=midi(71)), 0.08, 0.85)
    mix(out, swish(0.16, rng, 3200, 900), 0.0, 0.18)
    return out


def bomb_made(rng):
    out = run_of([72, 76, 79], 0.06, 0.3, BELL, [0.6, 0.7, 0.8])
    mix(out, tone(midi(84), 0.45, BELL), 0.18)
    mix(out, decay_env(tone(midi(48), 0.4, SOFT), 8.0), 0.0, 0.35)
    return out


def col_row_made(rng):
    out = tone(midi(76), 0.18, CELESTA, glide_to=midi(88))
    mix(out, tone(midi(88), 0.38, BELL), 0.14)
    mix(out, tone(midi(95), 0.25, CELESTA), 0.16, 0.3)
    return out


def rainbow_made(rng):
    notes = pentatonic(84, 8)
    out = run_of(notes, 0.045, 0.28, CELESTA, [0.55 + 0.05 * k for k in range(len(notes))])
    shimmer = filtered(noise(0.7, rng), "high", 6000)
    mix(out, decay_env(adsr(shimmer, 0.1, 0.1, 0.8, 0.3), 3.0), 0.05, 0.12)
    mix(out, sparkle(0.8, rng, 6), 0.1)
    return out


def bomb_explode(rng):
    out = swish(0.3, rng, 300, 2000, q=0.9)
    mix(out, thump(0.55, 130.0, 38.0, 6.5), 0.2, 1.1)
    mix(out, crackle(0.5, rng, 34, 900, grain=0.02, q=1.2, fall=1.0), 0.2, 0.6)
    mix(out, filtered(decay_env(noise(0.45, rng), 9.0), "low", 700), 0.2, 0.5)
    return out


def col_row_explode(rng):
    zap = tone(midi(98), 0.3, ((1.0, 1.0, 5.0), (2.0, 0.4, 7.0), (3.0, 0.2, 9.0)), glide_to=midi(62))
    out = decay_env(zap, 4.0)
    mix(out, swish(0.38, rng, 5000, 600, q=1.4), 0.0, 0.55)
    return out


def rainbow_explode(rng):
    notes = list(reversed(pentatonic(79, 12)))
    out = run_of(notes, 0.05, 0.3, GLASS, [0.5 + 0.03 * k for k in range(len(notes))])
    mix(out, run_of(notes[::3], 0.15, 0.4, BELL), 0.02, 0.35)
    pad = silence(0)
    for n in (60, 64, 67, 72):
        mix(pad, tone(midi(n), 1.0, SOFT), 0.0, 0.12)
    mix(out, adsr(pad, 0.3, 0.2, 0.7, 0.45), 0.05)
    mix(out, sparkle(1.0, rng, 8, lowest=100), 0.1)
    return out


# --- obstacles ----------------------------------------------------------------

def waffle_explode(rng):
    out = crackle(0.28, rng, 42, 2200, spread=0.7, grain=0.01, fall=0.8)
    mix(out, decay_env(tone(180.0, 0.15, SOFT), 28.0), 0.0, 0.35)
    return out


def chocolate_explode(rng):
    snap = filtered(shaped(noise(0.018, rng), 0.0005, 0.012), "high", 1800)
    out = scaled(snap, 0.8)
    mix(out, crackle(0.32, rng, 30, 1100, grain=0.016, q=1.5, fall=0.8), 0.005)
    mix(out, thump(0.2, 150.0, 90.0, 22.0), 0.0, 0.5)
    return out


def rock_candy_explode(rng):
    out = crackle(0.3, rng, 36, 3400, grain=0.009, fall=0.6)
    mix(out, tone(midi(96), 0.3, GLASS), 0.01, 0.35)
    mix(out, tone(midi(101), 0.28, GLASS), 0.05, 0.25)
    mix(out, thump(0.12, 220.0, 140.0, 30.0), 0.0, 0.3)
    return out


def cage_explode(rng):
    out = tone(midi(93), 0.3, GLASS)
    mix(out, tone(midi(98), 0.32, GLASS), 0.07, 0.8)
    mix(out, filtered(shaped(noise(0.008, rng), 0.0005, 0.006), "high", 4000), 0.0, 0.4)
    mix(out, crackle(0.15, rng, 10, 5000, grain=0.006), 0.02, 0.25)
    return out


def marshmallow_explode(rng):
    # Low, but not so low that a phone's small speaker loses it: the body sits
    # near 300 Hz and the upper partials carry the wobble.
    squish = tone(midi(62), 0.3, ((1.0, 1.0, 0.0), (2.0, 0.5, 0.0), (3.0, 0.25, 0.0), (4.0, 0.1, 0.0)),
                  glide_to=midi(54), vibrato=(11.0, 0.05))
    out = adsr(filtered(squish, "low", 1400), 0.03, 0.1, 0.6, 0.15)
    mix(out, adsr(filtered(noise(0.25, rng), "low", 500), 0.04, 0.08, 0.4, 0.12), 0.0, 0.35)
    return out


def gingerbread_climb(rng):
    out = tone(midi(67), 0.13, PLUCK, glide_to=midi(76))
    mix(out, tone(midi(76), 0.2, PLUCK, glide_to=midi(84)), 0.12, 0.8)
    mix(out, wood_tick(900.0), 0.0, 0.3)
    mix(out, wood_tick(1100.0), 0.12, 0.3)
    return out


def gingerbread_explode(rng):
    out = crackle(0.3, rng, 38, 1800, grain=0.012, fall=0.8)
    mix(out, tone(midi(74), 0.36, PLUCK, glide_to=midi(62), vibrato=(9.0, 0.03), decay_scale=0.4), 0.08, 0.8)
    return out


def collectible_explode(rng):
    out = tone(midi(84), 0.3, MARIMBA)
    mix(out, tone(midi(91), 0.35, MARIMBA), 0.09)
    mix(out, tone(midi(96), 0.3, BELL), 0.18, 0.5)
    mix(out, sparkle(0.4, rng, 3), 0.15)
    return out


def collect_target(rng):
    out = tone(midi(88), 0.32, BELL)
    mix(out, tone(midi(95), 0.25, CELESTA), 0.04, 0.4)
    return out


# --- screens and buttons --------------------------------------------------------

def button_click(rng):
    out = tone(1800.0, 0.05, ((1.0, 1.0, 110.0), (2.4, 0.4, 160.0)), attack=0.0008, release=0.01)
    mix(out, filtered(shaped(noise(0.006, rng), 0.0005, 0.004), "high", 3000), 0.0, 0.3)
    return out


def popup_target(rng):
    out = swish(0.28, rng, 500, 2600)
    mix(out, tone(midi(79), 0.5, BELL), 0.18, 1.6)
    mix(out, tone(midi(84), 0.55, BELL), 0.3, 1.6)
    return out


def popup_completed(rng):
    out = run_of([72, 76, 79], 0.08, 0.3, MARIMBA, [0.8, 0.85, 0.9])
    for n in (72, 76, 79, 84):
        mix(out, tone(midi(n), 0.7, BELL), 0.24, 0.35)
    mix(out, sparkle(0.6, rng, 4), 0.3)
    return out


def brass(note, seconds, gain=1.0):
    horn = tone(midi(note), seconds, BRASS, vibrato=(5.5, 0.004))
    horn = filtered(horn, "low", 2600)
    return scaled(adsr(horn, 0.02, 0.08, 0.7, min(0.12, seconds * 0.4)), gain)


def popup_win(rng):
    out = []
    for k, n in enumerate((67, 72, 76)):
        mix(out, brass(n, 0.11), 0.1 * k, 0.7)
    for n, g in ((79, 0.8), (76, 0.4), (72, 0.4)):
        mix(out, brass(n, 0.8, g), 0.3)
    mix(out, tone(midi(84), 0.8, BELL), 0.3, 0.4)
    mix(out, sparkle(0.8, rng, 7), 0.35)
    return out


def popup_lose(rng):
    out = []
    phrase = ((67, 0.2), (66, 0.2), (65, 0.2))
    at = 0.0
    for n, length in phrase:
        mix(out, adsr(tone(midi(n), length + 0.05, SOFT, vibrato=(5.0, 0.006)), 0.02, 0.05, 0.8, 0.06), at, 0.8)
        at += length
    last = tone(midi(64), 0.55, SOFT, glide_to=midi(62.5), vibrato=(4.5, 0.012))
    mix(out, adsr(last, 0.03, 0.1, 0.75, 0.3), at, 0.85)
    return filtered(out, "low", 1600)


def coin(note, seconds):
    return tone(midi(note), seconds, ((1.0, 1.0, 8.0), (2.4, 0.45, 12.0), (4.2, 0.22, 18.0), (6.1, 0.1, 25.0)))


def coin_pay(rng):
    out = coin(88, 0.25)
    mix(out, coin(83, 0.3), 0.08, 0.9)
    return out


def coin_add(rng):
    out = coin(83, 0.08)
    mix(out, coin(88, 0.4), 0.07)
    mix(out, sparkle(0.35, rng, 3, lowest=100), 0.1)
    return out


def popup_level_skipped(rng):
    out = swish(0.3, rng, 600, 4200)
    mix(out, run_of([79, 84, 88], 0.07, 0.3, MARIMBA), 0.2, 0.9)
    return out


def popup_no_matches(rng):
    out = tone(midi(72), 0.3, SOFT, glide_to=midi(70), vibrato=(6.0, 0.01))
    out = adsr(out, 0.02, 0.05, 0.8, 0.1)
    mix(out, adsr(tone(midi(67), 0.3, SOFT, vibrato=(6.0, 0.01)), 0.02, 0.05, 0.8, 0.15), 0.28)
    mix(out, crackle(0.75, rng, 60, 2600, spread=0.5, grain=0.01, fall=-0.3), 0.05, 0.35)
    return filtered(out, "low", 3500)


# --- boosters -----------------------------------------------------------------

def single_booster(rng):
    out = thump(0.2, 220.0, 110.0, 20.0)
    mix(out, wood_tick(700.0, 0.08), 0.0, 0.6)
    mix(out, tone(midi(88), 0.35, BELL), 0.07, 0.6)
    return out


def row_booster(rng):
    out = run_of([72, 76, 79, 84, 88], 0.04, 0.22, MARIMBA)
    mix(out, swish(0.35, rng, 800, 5000), 0.0, 0.4)
    return out


def column_booster(rng):
    out = run_of([88, 84, 79, 76, 72], 0.05, 0.22, MARIMBA)
    mix(out, swish(0.35, rng, 5000, 700), 0.0, 0.4)
    mix(out, thump(0.18, 160.0, 90.0, 20.0), 0.27, 0.5)
    return out


def rainbow_booster(rng):
    notes = pentatonic(72, 14)
    out = run_of(notes, 0.03, 0.25, CELESTA, [0.5 + 0.03 * k for k in range(len(notes))])
    for n in (84, 88, 91):
        mix(out, tone(midi(n), 0.5, BELL), 0.42, 0.35)
    mix(out, sparkle(0.9, rng, 8), 0.1)
    return out


def oven_booster(rng):
    heat = filtered(noise(0.45, rng), "low", 200, 0.9, to=1400)
    out = adsr(heat, 0.25, 0.1, 0.6, 0.12)
    mix(out, thump(0.3, 90.0, 60.0, 8.0), 0.05, 0.5)
    mix(out, tone(midi(91), 0.4, BELL), 0.38, 0.7)
    return out


# --- praise and stars -----------------------------------------------------------

def great(rng):
    out = tone(midi(79), 0.25, MARIMBA)
    mix(out, tone(midi(84), 0.45, BELL), 0.1)
    mix(out, sparkle(0.5, rng, 3), 0.15)
    return out


def excellent(rng):
    out = run_of([76, 79, 84], 0.08, 0.3, MARIMBA)
    mix(out, tone(midi(88), 0.55, BELL), 0.24)
    mix(out, sparkle(0.6, rng, 5), 0.25)
    return out


def amazing(rng):
    out = run_of([72, 76, 79, 84], 0.07, 0.3, MARIMBA)
    for n in (88, 91, 96):
        mix(out, tone(midi(n), 0.75, BELL), 0.28, 0.45)
    mix(out, sparkle(0.8, rng, 9), 0.25)
    return out


def star(note, sparkles, extra=()):
    def recipe(rng):
        out = tone(midi(note), 0.55, BELL)
        for n in extra:
            mix(out, tone(midi(n), 0.55, BELL), 0.06, 0.45)
        mix(out, sparkle(0.5, rng, sparkles), 0.05)
        return out
    return recipe


# name, when the game plays it, what it sounds like, recipe, length in seconds.
CLIPS = (
    ("cookieCrush", "cookies break in a line", "wooden marimba tap with a crumble", cookie_crush, 0.26),
    ("drop", "a falling piece lands", "soft low wooden tock", drop, 0.12),
    ("swap", "two pieces swap", "two soft plucks rising, light air", swap, 0.22),
    ("swapBack", "a swap without a line slides back", "two plucks falling", swap_back, 0.3),
    ("bomb", "a bomb or X breaker is made", "rising bell chime over a warm low note", bomb_made, 0.62),
    ("colRowBreaker", "a column or row breaker is made", "chime gliding up into a bell", col_row_made, 0.52),
    ("rainbow", "a rainbow piece is made", "sparkling celesta arpeggio with shimmer", rainbow_made, 0.85),
    ("bombExplode", "a bomb breaker fires", "whoosh, deep thump and rubble", bomb_explode, 0.8),
    ("colRowBreakerExplode", "a line breaker fires", "falling zap with a swish", col_row_explode, 0.42),
    ("rainbowExplode", "a rainbow clears a colour", "descending glass sparkle over a soft chord", rainbow_explode, 1.15),
    ("waffleExplode", "a waffle layer breaks", "crisp crunch", waffle_explode, 0.3),
    ("chocolateExplode", "a chocolate layer breaks", "snap and a darker crunch", chocolate_explode, 0.34),
    ("rockCandyExplode", "rock candy breaks", "crunch with glassy glints", rock_candy_explode, 0.36),
    ("cageExplode", "a cage breaks", "two glassy clinks", cage_explode, 0.4),
    ("marshmallowExplode", "a marshmallow pops", "squishy low wobble", marshmallow_explode, 0.32),
    ("gingerbread", "a piece turns into a gingerbread man", "two hopping plucks", gingerbread_climb, 0.34),
    ("gingerbreadExplode", "a gingerbread man breaks or escapes", "crunch and a drooping boing", gingerbread_explode, 0.46),
    ("collectibleExplode", "a collectible leaves through its exit", "happy marimba pair and a bell", collectible_explode, 0.55),
    ("collectTarget", "a piece reaches its target icon", "bright little bell", collect_target, 0.34),
    ("buttonClick", "any button press", "tiny click", button_click, 0.05),
    ("UIPopupTarget", "the level's targets pop up", "swish in and a two-bell call", popup_target, 0.88),
    ("UIPopupCompleted", "every target is met; the bear after the end bonus", "marimba run into a bell chord", popup_completed, 1.0),
    ("UIPopupWin", "the win popup opens", "short brass fanfare with sparkle", popup_win, 1.15),
    ("UIPopupLose", "the lose popup opens", "sad falling phrase", popup_lose, 1.18),
    ("UIPopupLevelSkipped", "the level-skipped popup opens", "swish and three rising notes", popup_level_skipped, 0.62),
    ("UIPopupNoMatches", "no move left, the board reshuffles", "puzzled two notes over a shuffle", popup_no_matches, 0.85),
    ("coinPay", "coins are spent", "two coin clinks falling", coin_pay, 0.4),
    ("coinAdd", "coins are earned", "coin chime rising with a glint", coin_add, 0.48),
    ("singleBooster", "the single breaker booster hits", "knock and a bell", single_booster, 0.44),
    ("rowBooster", "the row booster fires", "marimba run up with a swish", row_booster, 0.45),
    ("columnBooster", "the column booster fires", "marimba run down landing with a thud", column_booster, 0.48),
    ("rainbowBooster", "the rainbow booster fires", "celesta glissando into a bell chord", rainbow_booster, 0.95),
    ("ovenBooster", "the oven booster swaps two pieces", "warm oven whoomph and a timer ding", oven_booster, 0.78),
    ("great", "a long cascade, \"great\" popup", "marimba and bell, two notes up", great, 0.6),
    ("exellent", "a long cascade, \"excellent\" popup", "three notes up into a bell", excellent, 0.82),
    ("amazing", "a long cascade, \"amazing\" popup", "four-note run into a bright chord", amazing, 1.05),
    ("star1", "the win popup shows the first star", "bell with glints", star(84, 3), 0.6),
    ("star2", "the win popup shows the second star", "higher bell with glints", star(88, 4), 0.6),
    ("star3", "the win popup shows the third star", "highest bell chord with more glints", star(91, 6, (84, 88)), 0.65),
)


def render(recipe, seconds, rng):
    return fit(recipe(rng), seconds)
