"""The daily features: the mission list and its toast, the daily reward's
tiles, the gift calendar with its stamp, the lucky wheel, and the map's
buttons that open them (listed in assets/Art/UI/README.md). No picture
carries words; the popups draw every label and number over them."""
import math

from pieces import PALETTE
from screens import BLUE, CREAM, GOLD, GREEN, ORANGE, RED, panel, round_button
from svg import Pic, circle_path, rounded_rect_path, star_points

CHOCOLATE = (("#6a3a1c", "#40200c"), "#1e0c02")
WHITE_TILE = (("#ffffff", "#e8e8e8"), "#8a8a8a")  # tinted white, green or yellow by the game
PURPLE = PALETTE["purple"]


def bar(fill):
    """The progress bar of a mission row: a dark track and its green fill."""
    pic = Pic(300, 36)
    if fill:
        grad = pic.linear([(0.0, "#c8ffb0"), (0.5, GREEN[1]), (1.0, GREEN[2])], 0, 4, 0, 32)
        pic.path(rounded_rect_path(4, 4, 292, 28, 14), fill=grad)
        pic.path(rounded_rect_path(10, 7, 280, 8, 4), fill="#ffffff", opacity=0.45)
    else:
        pic.path(rounded_rect_path(0, 0, 300, 36, 18), fill="#5a2e10")
        pic.path(rounded_rect_path(4, 4, 292, 28, 14), fill="#2e1606")
    return pic


def badge():
    """The red mark on a map button when a reward waits: a dot with "!"."""
    pic = Pic(64)
    pic.circle(32, 34, 28, fill="#000000", opacity=0.25)
    pic.circle(32, 32, 28, fill="#ffffff")
    pic.circle(32, 32, 23, fill=RED[1])
    pic.path(rounded_rect_path(28, 14, 8, 22, 4), fill="#ffffff")
    pic.circle(32, 45, 4.5, fill="#ffffff")
    return pic


def stamp():
    """The gift calendar's claimed mark: a red rubber stamp with a tick."""
    pic = Pic(128)
    pic.circle(64, 64, 58, fill="none", stroke=RED[2], stroke_width=8.0, opacity=0.9)
    pic.circle(64, 64, 46, fill=RED[1], opacity=0.85)
    pic.path("M38,66 L56,84 L92,44", stroke="#ffffff", stroke_width=14.0, stroke_linecap="round",
             stroke_linejoin="round")
    return pic


def gift_box(pic, cx, cy, size, tones):
    """A wrapped present with a bow, centred at (cx, cy)."""
    light, base, dark, rim = tones
    half = size / 2
    body = pic.linear([(0.0, light), (1.0, base)], 0, cy - half * 0.4, 0, cy + half)
    pic.path(rounded_rect_path(cx - half * 0.9, cy - half * 0.2, size * 0.9, half * 1.2, 8), fill=body,
             stroke=rim, stroke_width=4.0)
    pic.path(rounded_rect_path(cx - half, cy - half * 0.5, size, half * 0.42, 8), fill=base, stroke=rim,
             stroke_width=4.0)
    ribbon = GOLD[1]
    pic.rect(cx - size * 0.07, cy - half * 0.5, size * 0.14, half * 1.5, fill=ribbon)
    for side in (-1, 1):
        pic.ellipse(cx + side * size * 0.17, cy - half * 0.62, size * 0.17, size * 0.1, fill=ribbon,
                    stroke=GOLD[3], stroke_width=3.0,
                    transform=f"rotate({side * -25} {cx + side * size * 0.17} {cy - half * 0.62})")
    pic.circle(cx, cy - half * 0.56, size * 0.07, fill=GOLD[2])


def gift_day():
    """One day of the gift calendar: a cream tile with a present."""
    pic = panel(150, 180, 26, CREAM[0], CREAM[1])
    gift_box(pic, 75, 96, 80, ORANGE)
    return pic


def reward_tile():
    """A tile of the daily reward row: white so the game can tint it."""
    pic = panel(140, 170, 24, WHITE_TILE[0], WHITE_TILE[1])
    return pic


# The wheel's sector colours, in the order the sectors take them.
SECTOR_COLOURS = ("red", "yellow", "green", "blue", "purple", "orange")


def wheel_sector(colour):
    """A whole disc in one colour: each wheel sector is a pie slice of one."""
    light, base, dark, rim = PALETTE[colour]
    pic = Pic(512)
    grad = pic.radial([(0.0, light), (0.45, base), (1.0, dark)], 256, 256, 256)
    pic.circle(256, 256, 256, fill=grad)
    return pic


def wheel_rim():
    """The gold rim around the wheel, with bulbs; open in the middle."""
    pic = Pic(600)
    pic.circle(300, 306, 290, fill="none", stroke="#000000", stroke_width=28.0, opacity=0.25)
    pic.circle(300, 300, 284, fill="none", stroke=GOLD[3], stroke_width=36.0)
    pic.circle(300, 300, 284, fill="none", stroke=GOLD[1], stroke_width=24.0)
    for n in range(16):
        angle = math.radians(n * 360 / 16)
        x, y = 300 + 284 * math.cos(angle), 300 + 284 * math.sin(angle)
        pic.circle(x, y, 9, fill="#fffbe0", stroke=GOLD[2], stroke_width=3.0)
    return pic


def wheel_hub():
    pic = Pic(128)
    pic.circle(64, 68, 54, fill="#000000", opacity=0.25)
    fill = pic.radial([(0.0, GOLD[0]), (0.6, GOLD[1]), (1.0, GOLD[2])], 50, 44, 70)
    pic.circle(64, 64, 54, fill=fill, stroke=GOLD[3], stroke_width=6.0)
    pic.polygon(star_points(64, 66, 34, 16), fill="#ffffff", opacity=0.85)
    return pic


def wheel_pointer():
    """The pointer above the wheel, pointing down at the winning sector."""
    pic = Pic(96, 120)
    pic.path("M48,116 L10,28 C10,4 86,4 86,28 Z", fill="#000000", opacity=0.25, transform="translate(0 4)")
    grad = pic.linear([(0.0, "#ff8a7a"), (1.0, RED[2])], 0, 0, 0, 116)
    pic.path("M48,112 L12,28 C12,6 84,6 84,28 Z", fill=grad, stroke=RED[3], stroke_width=5.0,
             stroke_linejoin="round")
    pic.circle(48, 30, 12, fill="#ffffff", opacity=0.9)
    return pic


# --- mission icons for kinds that are not pieces or boosters ------------------------

def icon_disc(tones):
    light, base, dark, rim = tones
    pic = Pic(128)
    pic.circle(64, 68, 58, fill="#000000", opacity=0.2)
    pic.circle(64, 64, 58, fill=rim)
    fill = pic.radial([(0.0, light), (0.6, base), (1.0, dark)], 50, 40, 80)
    pic.circle(64, 62, 52, fill=fill)
    return pic


def combo_icon():
    """Two special pieces meeting: two crossing arrows and a spark."""
    pic = icon_disc(ORANGE)
    for angle in (45, -45):
        pic.path("M24,62 L104,62", stroke="#ffffff", stroke_width=12.0, stroke_linecap="round",
                 transform=f"rotate({angle} 64 62)")
    pic.polygon(star_points(64, 62, 22, 10, count=4), fill=GOLD[1], stroke=GOLD[3], stroke_width=3.0)
    return pic


def leaderboard_icon():
    """A podium of three steps."""
    pic = icon_disc(BLUE)
    for x, top, tone in ((30, 62, "#c0c8d8"), (52, 40, GOLD[1]), (74, 72, "#e0a060")):
        pic.rect(x, top, 24, 94 - top, fill=tone, stroke="#143f8a", stroke_width=3.0, rx=3.0)
    pic.polygon(star_points(64, 28, 10, 4.5), fill="#ffffff")
    return pic


def share_icon():
    """Three linked dots: sharing with friends."""
    pic = icon_disc(BLUE)
    points = ((40, 64), (84, 40), (84, 88))
    for (x1, y1), (x2, y2) in ((points[0], points[1]), (points[0], points[2])):
        pic.line(x1, y1, x2, y2, stroke="#ffffff", stroke_width=7.0)
    for x, y in points:
        pic.circle(x, y, 12, fill="#ffffff")
    return pic


def more_games_icon():
    """Four small tiles: other games."""
    pic = icon_disc(PURPLE)
    for x, y in ((38, 36), (66, 36), (38, 64), (66, 64)):
        pic.path(rounded_rect_path(x, y, 24, 24, 6), fill="#ffffff")
    return pic


def clear_icon():
    """The day's missions done: a clipboard with three ticks."""
    pic = icon_disc(GREEN)
    pic.path(rounded_rect_path(36, 26, 56, 76, 8), fill="#fff8ea", stroke="#125c22", stroke_width=4.0)
    pic.rect(52, 20, 24, 12, fill="#a8642a", rx=4.0)
    for y in (46, 64, 82):
        pic.path(f"M44,{y} L50,{y + 6} L60,{y - 6}", stroke=GREEN[2], stroke_width=5.0, stroke_linecap="round",
                 stroke_linejoin="round")
        pic.line(66, y, 84, y, stroke="#a8642a", stroke_width=4.0, stroke_linecap="round")
    return pic


# --- the map's buttons ---------------------------------------------------------------

def icon_missions(p):
    p.path(rounded_rect_path(40, 30, 48, 64, 8), fill="#fff8ea", stroke="#7a4218", stroke_width=4.0)
    p.rect(54, 24, 20, 12, fill="#a8642a", rx=4.0)
    for y in (50, 66, 82):
        p.line(50, y, 78, y, stroke="#a8642a", stroke_width=5.0, stroke_linecap="round")


def icon_daily_reward(p):
    for dy, tone in ((18, "#c08a00"), (6, "#e0a800"), (-6, "#ffd23a")):
        p.ellipse(64, 70 + dy, 30, 11, fill=tone, stroke="#7a5600", stroke_width=3.0)


def icon_gift(p):
    gift_box(p, 64, 68, 58, RED)


def icon_wheel(p):
    colours = (RED[1], GOLD[1], GREEN[1], BLUE[1])
    for n in range(8):
        a0, a1 = math.radians(n * 45 - 90), math.radians(n * 45 - 45)
        x0, y0 = 64 + 34 * math.cos(a0), 62 + 34 * math.sin(a0)
        x1, y1 = 64 + 34 * math.cos(a1), 62 + 34 * math.sin(a1)
        p.path(f"M64,62 L{x0:.2f},{y0:.2f} A34,34 0 0 1 {x1:.2f},{y1:.2f} Z", fill=colours[n % 4])
    p.circle(64, 62, 34, fill="none", stroke="#7a5600", stroke_width=4.0)
    p.circle(64, 62, 7, fill="#ffffff")


def pictures():
    sectors = {f"UI/Daily/wheel_{colour}": wheel_sector(colour) for colour in SECTOR_COLOURS}
    return sectors | {
        "UI/Daily/row": panel(600, 140, 28, CREAM[0], CREAM[1]),
        "UI/Daily/bar_back": bar(False),
        "UI/Daily/bar_fill": bar(True),
        "UI/Daily/badge": badge(),
        "UI/Daily/toast": panel(600, 150, 36, CHOCOLATE[0], CHOCOLATE[1]),
        "UI/Daily/reward_tile": reward_tile(),
        "UI/Daily/gift_day": gift_day(),
        "UI/Daily/stamp": stamp(),
        "UI/Daily/wheel_rim": wheel_rim(),
        "UI/Daily/wheel_hub": wheel_hub(),
        "UI/Daily/wheel_pointer": wheel_pointer(),
        "UI/Daily/mission_combo": combo_icon(),
        "UI/Daily/mission_leaderboard": leaderboard_icon(),
        "UI/Daily/mission_share": share_icon(),
        "UI/Daily/mission_more_games": more_games_icon(),
        "UI/Daily/mission_clear": clear_icon(),
        "UI/Buttons/missions": round_button(ORANGE, icon_missions),
        "UI/Buttons/daily_reward": round_button(GREEN, icon_daily_reward),
        "UI/Buttons/daily_gift": round_button(BLUE, icon_gift),
        "UI/Buttons/wheel": round_button(PURPLE, icon_wheel),
    }
