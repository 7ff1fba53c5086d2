"""The difficulty curve the levels are tuned to: the lookahead bot's wanted
win rate of every level, which levels are the hard ones, and why.

The curve is a saw-tooth over a slow rise. The first ten levels are won
almost always (level 8, the first double waffles, is a small first tooth);
from there a plain level is won from about 93 % of the lookahead bot's games
at 11 down to about 62 % at 100, a hard level (every five to ten levels) from
about 45 % at 14 down to 25 % at 100, the level after a hard one is a relief
of about eight points over its neighbours, and the three levels that bring a
new obstacle in (31, 61, 76) about 90 %.

Levels 31 to 100 carry their "hard" flag and idea in later.py; the first
thirty are named here.
"""
import later

# The hard levels of the first thirty, and why each is hard.
EARLY_HARD = {
    14: "marshmallows in pockets between narrow columns, and more keep coming into the target",
    19: "marshmallows, cages and a colour on a hollow board",
    24: "waffles up to three layers deep under cages, six colours",
    29: "crowns under cages on a floor that narrows to two exits",
}
EARLY_NOTES = {
    5: "bombs: the tutorial's L shape makes the one bomb asked for",
    8: "a first small tooth: double waffles in the middle of a cross",
    9: "relief: marshmallows come in on an open board",
    15: "relief",
    20: "relief: four colours, a rainbow to make",
    25: "relief",
    30: "finale of the first thirty: four targets at once",
}
INTRODUCING = {31, 61, 76}
FIRST_BUMP = 8


def hard(number):
    spec = later.SPECS.get(number)
    return bool(spec["hard"]) if spec else number in EARLY_HARD


def note(number):
    spec = later.SPECS.get(number)
    if spec:
        return ("hard: " if spec["hard"] else "") + spec["idea"]
    if number in EARLY_HARD:
        return "hard: " + EARLY_HARD[number]
    return EARLY_NOTES.get(number, "")


def wanted_rate(number):
    """The lookahead bot's wanted share of won games on this level."""
    if number in INTRODUCING:
        return 0.90
    if number <= 10:
        return 0.80 if number == FIRST_BUMP else 0.95
    if number >= 31:
        along = (number - 31) / 69
        plain, tooth = 0.88 - 0.26 * along, 0.30 - 0.05 * along
    else:  # 11 to 30 lead into 31's figures
        plain, tooth = 0.93 - 0.05 * (number - 11) / 20, 0.45 - 0.15 * (number - 14) / 17
    if hard(number):
        return tooth
    rate = plain + (0.08 if hard(number - 1) else 0.0)
    return min(rate, 0.94)
