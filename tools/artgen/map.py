"""The level map and the first screen: the scenery tiles the saga path winds
up (one look every twenty levels), the ground with the start and the cap
with the cake castle, the map's bar pieces and buttons, and the splash
screen's backdrop, plaque and badge (listed in assets/Art/UI/README.md).

The path on every tile follows the map's own curve (map/MapLayout.cpp): a
sine of one period per 1500-unit tile, swinging 210 units either side, so the
level buttons sit on the drawn path and each tile meets the next.
"""
import math
import random

import pieces
from pieces import COLORS, PALETTE, C
from screens import GREY, round_button, star, panel
from svg import Pic, circle_path, mix, rounded_rect_path, star_points

WIDTH = 720
TILE = 1500
GROUND = 300
CAP = 500
SWING = 210
SPACING = 150

# ground light, ground dark, path, path edge, decoration tones
THEMES = {
    "meadow": dict(top="#a8e68a", bottom="#6cc35a", path="#f7dcae", edge="#c8925a", accent="#3f9a3a"),
    "shore": dict(top="#fff0b8", bottom="#f6d68a", path="#fff8e8", edge="#d8a860", accent="#3ab0e0"),
    "canyon": dict(top="#d89a68", bottom="#9a5a34", path="#f0c890", edge="#6a3a1a", accent="#5a2e14"),
    "peaks": dict(top="#f4f9ff", bottom="#cfe0f4", path="#ffffff", edge="#8ab0d8", accent="#4a8ac0"),
    "night": dict(top="#6a4a9e", bottom="#3a2466", path="#e8d8ff", edge="#9a7ad8", accent="#ffd86a"),
    "town": dict(top="#f6d6a0", bottom="#e0a868", path="#fff4e0", edge="#a8642a", accent="#c05a2a"),
}

# The scenery of each twenty levels, in map order; the names the level
# designers gave them stand on the map's signs (assets/Levels/themes.json).
TILE_THEMES = ["shore", "canyon", "meadow", "town", "peaks"]


def path_x(content_y):
    """The path's x in picture units (0..720) at a height on the content."""
    phase = (content_y - GROUND - SPACING / 2) / TILE
    return WIDTH / 2 + SWING * math.sin(2 * math.pi * phase)


def draw_path(pic, theme, bottom, height, top_end=None):
    """The path over a picture covering content heights bottom..bottom+height
    (picture y runs down): a candy road with a dashed middle line."""
    t = THEMES[theme]
    end = bottom + height if top_end is None else top_end
    points = []
    y = bottom - 20
    while y <= end + 20:
        points.append((path_x(y), bottom + height - y))
        y += 20
    d = "M" + " L".join(f"{x:.1f},{py:.1f}" for x, py in points)
    pic.path(d, stroke="#000000", stroke_width=128.0, stroke_linecap="round", stroke_linejoin="round", opacity=0.12)
    pic.path(d, stroke=t["edge"], stroke_width=120.0, stroke_linecap="round", stroke_linejoin="round")
    pic.path(d, stroke=t["path"], stroke_width=100.0, stroke_linecap="round", stroke_linejoin="round")
    pic.path(d, stroke=mix(t["edge"], "#ffffff", 0.3), stroke_width=8.0, stroke_dasharray="26,30",
             stroke_linecap="round", opacity=0.7)


def ground_fill(pic, theme, w, h):
    """The same colour at both edges, so tiles stack without a seam; lighter
    in the middle."""
    t = THEMES[theme]
    pic.rect(0, 0, w, h, fill=pic.linear([(0.0, t["bottom"]), (0.5, t["top"]), (1.0, t["bottom"])], 0, 0, 0, h))


def blend_from(pic, theme, h, band=260):
    """The previous theme's ground fading out at the foot of a theme's first tile."""
    before = THEMES[theme]["bottom"]
    pic.rect(0, h - band, WIDTH, band, fill=pic.linear([(0.0, before, 0.0), (1.0, before, 1.0)], 0, h - band, 0, h))


# --- decorations, each drawn at (x, y) with size s --------------------------------------------

def lollipop_tree(p, x, y, s, rng):
    color = PALETTE[rng.choice(COLORS)]
    p.rect(x - s * 0.06, y - s * 0.1, s * 0.12, s * 0.6, fill="#f4e6d0", stroke="#a88a6a", stroke_width=2.0, rx=3.0)
    p.ellipse(x, y + s * 0.5, s * 0.35, s * 0.1, fill="#000000", opacity=0.15)
    p.circle(x, y - s * 0.25, s * 0.36, fill=color[3])
    p.circle(x, y - s * 0.27, s * 0.32, fill=color[1])
    p.path(f"M{x - s * 0.2:.1f},{y - s * 0.3:.1f} Q{x:.1f},{y - s * 0.5:.1f} {x + s * 0.18:.1f},{y - s * 0.2:.1f}",
           stroke="#ffffff", stroke_width=s * 0.06, stroke_linecap="round", opacity=0.6)


def bush(p, x, y, s, rng, tone):
    for dx, dy, r in ((-0.3, 0.05, 0.28), (0.3, 0.05, 0.28), (0, -0.1, 0.36)):
        p.circle(x + dx * s, y + dy * s, r * s, fill=mix(tone, "#000000", 0.25))
    for dx, dy, r in ((-0.3, 0.02, 0.24), (0.3, 0.02, 0.24), (0, -0.13, 0.32)):
        p.circle(x + dx * s, y + dy * s, r * s, fill=tone)
    for k in range(3):
        berry = PALETTE[rng.choice(COLORS)][1]
        p.circle(x + (k - 1) * s * 0.25, y - s * 0.05 + (k % 2) * s * 0.1, s * 0.06, fill=berry)


def flower(p, x, y, s, rng):
    color = PALETTE[rng.choice(COLORS)]
    for k in range(5):
        a = k * 2 * math.pi / 5
        p.circle(x + math.cos(a) * s * 0.22, y + math.sin(a) * s * 0.22, s * 0.17, fill=color[1])
    p.circle(x, y, s * 0.14, fill="#fff3a0", stroke=color[3], stroke_width=2.0)


def cookie_rock(p, x, y, s, rng):
    color = rng.choice(COLORS)
    with p.group(transform=f"translate({x:.1f} {y:.1f}) scale({s / 256 * 1.1:.3f}) translate({-C} {-C})", opacity=0.95):
        pieces.cookie(p, color)


def palm(p, x, y, s, rng):
    p.path(f"M{x:.1f},{y + s * 0.5:.1f} Q{x + s * 0.15:.1f},{y:.1f} {x:.1f},{y - s * 0.35:.1f}",
           stroke="#b07a40", stroke_width=s * 0.1, stroke_linecap="round")
    for k in range(5):
        a = math.pi + k * math.pi / 4
        ex, ey = x + math.cos(a) * s * 0.45, y - s * 0.35 + math.sin(a) * s * 0.3
        p.path(f"M{x:.1f},{y - s * 0.35:.1f} Q{(x + ex) / 2:.1f},{ey - s * 0.2:.1f} {ex:.1f},{ey:.1f}",
               stroke="#3aa04a", stroke_width=s * 0.12, stroke_linecap="round")


def lemon_slice(p, x, y, s, rng):
    p.circle(x, y, s * 0.4, fill="#f0c020")
    p.circle(x, y, s * 0.34, fill="#fff4a0")
    for k in range(8):
        a = k * math.pi / 4
        p.line(x, y, x + math.cos(a) * s * 0.32, y + math.sin(a) * s * 0.32, stroke="#f0d040", stroke_width=3.0)


def water(p, theme, variant):
    # A strip of sea along one side, with foam.
    left = variant == 1
    x0 = 0 if left else WIDTH - 120
    p.rect(x0, 0, 120, TILE, fill=p.linear([(0.0, "#5ac8f0"), (1.0, "#2a90d0")], x0, 0, x0 + 120, 0))
    edge = 120 if left else WIDTH - 120
    d = f"M{edge},0"
    for k in range(0, TILE + 1, 60):
        d += f" Q{edge + (18 if left else -18)},{k + 30} {edge},{k + 60}"
    p.path(d, stroke="#ffffff", stroke_width=8.0, opacity=0.8)


def mesa(p, x, y, s, rng):
    tone = rng.choice(["#8a4a24", "#a05a2c", "#6a3418"])
    p.polygon([(x - s * 0.5, y + s * 0.35), (x - s * 0.35, y - s * 0.3), (x + s * 0.3, y - s * 0.35),
               (x + s * 0.5, y + s * 0.35)], fill=tone, stroke=mix(tone, "#000000", 0.4), stroke_width=3.0)
    # Chocolate drips off the top.
    d = f"M{x - s * 0.36:.1f},{y - s * 0.3:.1f} L{x + s * 0.3:.1f},{y - s * 0.35:.1f}"
    for k in range(4):
        cx = x + s * (0.22 - k * 0.16)
        d += f" Q{cx:.1f},{y - s * 0.05:.1f} {cx - s * 0.08:.1f},{y - s * 0.3:.1f}"
    p.path(d + " Z", fill="#4a2410")


def pine(p, x, y, s, rng):
    p.rect(x - s * 0.06, y + s * 0.25, s * 0.12, s * 0.2, fill="#7a5030")
    for k, w in enumerate((0.42, 0.34, 0.26)):
        top = y - s * 0.45 + k * s * 0.2
        p.polygon([(x, top), (x - s * w, top + s * 0.45), (x + s * w, top + s * 0.45)], fill="#2e7a5a",
                  stroke="#1a4a36", stroke_width=2.0)
        p.path(f"M{x - s * w * 0.8:.1f},{top + s * 0.42:.1f} Q{x:.1f},{top + s * 0.3:.1f} {x + s * w * 0.8:.1f},{top + s * 0.42:.1f}",
               stroke="#ffffff", stroke_width=s * 0.07, stroke_linecap="round")


def snow_mound(p, x, y, s, rng):
    p.ellipse(x, y, s * 0.5, s * 0.22, fill="#dfeaf8")
    p.ellipse(x - s * 0.1, y - s * 0.05, s * 0.36, s * 0.14, fill="#ffffff")


def crystal(p, x, y, s, rng):
    for k in range(3):
        a = k * math.pi / 3
        dx, dy = math.cos(a) * s * 0.35, math.sin(a) * s * 0.35
        p.line(x - dx, y - dy, x + dx, y + dy, stroke="#8ac8f0", stroke_width=s * 0.08, stroke_linecap="round")
    p.circle(x, y, s * 0.08, fill="#ffffff")


def night_star(p, x, y, s, rng):
    p.glow(x, y, s * 0.5, color="#fff6c0", opacity=0.45)
    p.polygon(star_points(x, y, s * 0.3, s * 0.12), fill="#ffe680")


def mushroom(p, x, y, s, rng):
    color = PALETTE[rng.choice(["red", "purple", "blue"])]
    p.glow(x, y - s * 0.1, s * 0.6, color=color[0], opacity=0.35)
    p.rect(x - s * 0.1, y - s * 0.1, s * 0.2, s * 0.4, fill="#f4e8ff", rx=4.0)
    p.path(f"M{x - s * 0.38:.1f},{y - s * 0.05:.1f} Q{x:.1f},{y - s * 0.6:.1f} {x + s * 0.38:.1f},{y - s * 0.05:.1f} Z",
           fill=color[1], stroke=color[3], stroke_width=3.0)
    for dx in (-0.18, 0.05, 0.2):
        p.circle(x + dx * s, y - s * 0.22, s * 0.05, fill="#ffffff")


def gingerbread_house(p, x, y, s, rng):
    roof = PALETTE[rng.choice(["red", "purple", "blue", "green"])]
    p.ellipse(x, y + s * 0.42, s * 0.45, s * 0.08, fill="#000000", opacity=0.15)
    p.rect(x - s * 0.36, y - s * 0.1, s * 0.72, s * 0.5, fill="#c07a3a", stroke="#6a3a14", stroke_width=3.0, rx=4.0)
    p.polygon([(x - s * 0.46, y - s * 0.08), (x, y - s * 0.5), (x + s * 0.46, y - s * 0.08)], fill=roof[1],
              stroke=roof[3], stroke_width=3.0, stroke_linejoin="round")
    p.path(f"M{x - s * 0.4:.1f},{y - s * 0.12:.1f} Q{x - s * 0.2:.1f},{y - s * 0.02:.1f} {x:.1f},{y - s * 0.12:.1f} "
           f"Q{x + s * 0.2:.1f},{y - s * 0.02:.1f} {x + s * 0.4:.1f},{y - s * 0.12:.1f}",
           stroke="#ffffff", stroke_width=s * 0.06, stroke_linecap="round")
    p.rect(x - s * 0.09, y + s * 0.12, s * 0.18, s * 0.28, fill="#6a3a14", rx=s * 0.08)
    p.rect(x - s * 0.28, y + s * 0.02, s * 0.13, s * 0.13, fill="#fff3a0", stroke="#6a3a14", stroke_width=2.0)
    p.rect(x + s * 0.15, y + s * 0.02, s * 0.13, s * 0.13, fill="#fff3a0", stroke="#6a3a14", stroke_width=2.0)


def candy_cane(p, x, y, s, rng):
    d = f"M{x:.1f},{y + s * 0.45:.1f} L{x:.1f},{y - s * 0.2:.1f} Q{x:.1f},{y - s * 0.45:.1f} {x + s * 0.2:.1f},{y - s * 0.45:.1f} " \
        f"Q{x + s * 0.38:.1f},{y - s * 0.45:.1f} {x + s * 0.38:.1f},{y - s * 0.25:.1f}"
    p.path(d, stroke="#b01830", stroke_width=s * 0.16, stroke_linecap="round")
    p.path(d, stroke="#ffffff", stroke_width=s * 0.1, stroke_linecap="round")
    p.path(d, stroke="#e8303a", stroke_width=s * 0.1, stroke_dasharray=f"{s * 0.08:.1f},{s * 0.08:.1f}")


DECOR = {
    "meadow": [(lollipop_tree, 3), (lambda p, x, y, s, r: bush(p, x, y, s, r, "#4aa84a"), 2), (flower, 4),
               (cookie_rock, 1)],
    "shore": [(palm, 3), (lemon_slice, 2), (cookie_rock, 1), (flower, 1)],
    "canyon": [(mesa, 3), (cookie_rock, 2), (lambda p, x, y, s, r: bush(p, x, y, s, r, "#6a8a3a"), 1)],
    "peaks": [(pine, 4), (snow_mound, 2), (crystal, 2)],
    "night": [(night_star, 3), (mushroom, 3), (lambda p, x, y, s, r: bush(p, x, y, s, r, "#2a6a5a"), 1)],
    "town": [(gingerbread_house, 4), (candy_cane, 2), (lollipop_tree, 2), (flower, 1)],
}


def scatter(pic, theme, variant, bottom, height, count, seed_extra=0, keep_clear=None):
    rng = random.Random(f"{theme}-{variant}-{seed_extra}")
    kinds = [draw for draw, weight in DECOR[theme] for _ in range(weight)]
    placed = []
    tries = 0
    while len(placed) < count and tries < count * 40:
        tries += 1
        size = rng.uniform(60, 120)
        x = rng.uniform(size * 0.5, WIDTH - size * 0.5)
        y = rng.uniform(size * 0.6, height - size * 0.4)
        content_y = bottom + height - y
        if abs(x - path_x(content_y)) < 80 + size * 0.5:
            continue
        if theme == "shore" and ((variant == 1 and x < 150) or (variant == 2 and x > WIDTH - 150)):
            continue
        if keep_clear and keep_clear(x, y):
            continue
        if any(math.hypot(x - px, y - py) < (size + ps) * 0.5 for px, py, ps, _ in placed):
            continue
        placed.append((x, y, size, rng.choice(kinds)))
    for x, y, size, draw in sorted(placed, key=lambda item: item[1]):
        draw(pic, x, y, size, rng)


def texture(pic, theme, variant, height):
    """Soft blotches so the ground is not a flat colour."""
    t = THEMES[theme]
    rng = random.Random(f"tex-{theme}-{variant}")
    for _ in range(14):
        x, y = rng.uniform(0, WIDTH), rng.uniform(0, height)
        pic.ellipse(x, y, rng.uniform(80, 200), rng.uniform(40, 100), fill=mix(t["top"], "#ffffff", 0.25), opacity=0.35)
    if theme == "night":
        for _ in range(40):
            pic.circle(rng.uniform(0, WIDTH), rng.uniform(0, height), rng.uniform(1.5, 3.5), fill="#ffffff",
                       opacity=rng.uniform(0.4, 0.9))


def scene_tile(theme, variant):
    pic = Pic(WIDTH, TILE)
    ground_fill(pic, theme, WIDTH, TILE)
    texture(pic, theme, variant, TILE)
    if variant == 1 and TILE_THEMES.index(theme) > 0:
        blend_from(pic, TILE_THEMES[TILE_THEMES.index(theme) - 1], TILE)
    if theme == "shore":
        water(pic, theme, variant)
    bottom = GROUND  # every tile has the same phase, so any tile's bottom will do
    scatter(pic, theme, variant, bottom, TILE, 22)
    draw_path(pic, theme, bottom, TILE)
    return pic


def ground():
    first = TILE_THEMES[0]
    pic = Pic(WIDTH, GROUND)
    pic.rect(0, 0, WIDTH, GROUND, fill=THEMES[first]["bottom"])
    texture(pic, first, 0, GROUND)
    draw_path(pic, first, 0, GROUND)
    scatter(pic, first, 9, 0, GROUND, 5, keep_clear=lambda x, y: y > 180 or x < 150)
    # A gingerbread cottage where the path begins.
    x, y = path_x(40), GROUND - 40
    pic.rect(x - 70, y - 90, 140, 90, fill="#c07a3a", stroke="#6a3a14", stroke_width=5.0, rx=8.0)
    pic.polygon([(x - 90, y - 86), (x, y - 160), (x + 90, y - 86)], fill="#ff8fb0", stroke="#a83a60", stroke_width=5.0,
                stroke_linejoin="round")
    for k in range(-2, 3):
        pic.circle(x + k * 34, y - 92, 9, fill=PALETTE[COLORS[(k + 2) % 6]][1])
    pic.rect(x - 22, y - 56, 44, 56, fill="#6a3a14", rx=18.0)
    pic.rect(x - 58, y - 70, 26, 26, fill="#fff3a0", stroke="#6a3a14", stroke_width=4.0)
    pic.rect(x + 32, y - 70, 26, 26, fill="#fff3a0", stroke="#6a3a14", stroke_width=4.0)
    return pic


def cap():
    pic = Pic(WIDTH, CAP)
    pic.rect(0, 0, WIDTH, CAP, fill=pic.linear([(0.0, "#ffb8d8"), (0.55, "#9a7ad8"), (1.0, "#3a2466")], 0, 0, 0, CAP))
    for k, (cx, cy, r) in enumerate(((120, 120, 70), (600, 90, 80), (360, 60, 60), (60, 300, 50), (680, 280, 60))):
        pic.circle(cx, cy, r, fill="#ffffff", opacity=0.55)
        pic.circle(cx + r * 0.6, cy + 10, r * 0.7, fill="#ffffff", opacity=0.55)
    draw_path(pic, "night", 0, CAP, top_end=230)
    # The cake castle at the end of the path.
    x, base = path_x(230) - 0, CAP - 230
    for k, (w, h, tone) in enumerate(((260, 90, "#ff9ec0"), (200, 80, "#fff0a0"), (140, 70, "#c8b0f0"))):
        y = base - 90 * k
        pic.rect(x - w / 2, y - h, w, h, fill=tone, stroke=mix(tone, "#000000", 0.4), stroke_width=5.0, rx=14.0)
        pic.path(f"M{x - w / 2 + 6},{y - h + 8} Q{x},{y - h + 30} {x + w / 2 - 6},{y - h + 8}", stroke="#ffffff",
                 stroke_width=8.0, stroke_linecap="round")
    for dx in (-100, 100):
        pic.rect(x + dx - 22, base - 170, 44, 170, fill="#ffd9e8", stroke="#a83a60", stroke_width=4.0, rx=8.0)
        pic.polygon([(x + dx - 30, base - 168), (x + dx, base - 220), (x + dx + 30, base - 168)], fill="#ff5a8a",
                    stroke="#a83a60", stroke_width=4.0, stroke_linejoin="round")
    pic.rect(x - 4, base - 330, 8, 50, fill="#ffffff")
    pic.glow(x, base - 340, 26, color="#ffd23a", opacity=0.9)
    pic.rect(x - 30, base - 60, 60, 60, fill="#6a3a14", rx=26.0)
    return pic


# --- bars, markers and buttons -------------------------------------------------------------

def sign():
    pic = Pic(300, 110)
    for x in (60, 240):
        pic.rect(x - 8, 60, 16, 50, fill="#7a4218")
    pic.path(rounded_rect_path(6, 8, 288, 74, 18), fill="#000000", opacity=0.2)
    fill = pic.linear([(0.0, "#f8d49a"), (1.0, "#c8843a")], 0, 4, 0, 76)
    pic.path(rounded_rect_path(6, 4, 288, 74, 18), fill=fill, stroke="#7a4218", stroke_width=5.0)
    pic.line(20, 28, 280, 28, stroke="#e0a860", stroke_width=3.0, opacity=0.6)
    pic.line(20, 56, 280, 56, stroke="#e0a860", stroke_width=3.0, opacity=0.6)
    return pic


def start_flag():
    pic = Pic(150)
    pic.ellipse(60, 140, 30, 8, fill="#000000", opacity=0.2)
    pic.rect(54, 20, 10, 120, fill="#f4e6d0", stroke="#8a6a4a", stroke_width=2.0, rx=4.0)
    red = PALETTE["red"]
    pic.path("M64,24 Q100,14 130,30 Q104,44 130,62 Q100,70 64,60 Z", fill=red[1], stroke=red[3], stroke_width=4.0,
             stroke_linejoin="round")
    pic.circle(59, 18, 9, fill="#ffd23a", stroke="#a87000", stroke_width=2.0)
    return pic


def marker():
    """The player's pin over the current level: a gingerbread face in a drop."""
    pic = Pic(96, 120)
    pic.ellipse(48, 116, 18, 5, fill="#000000", opacity=0.25)
    pic.path("M48,112 C30,84 8,64 8,42 C8,18 26,4 48,4 C70,4 88,18 88,42 C88,64 66,84 48,112 Z", fill="#ffffff",
             stroke="#b02040", stroke_width=6.0)
    pic.circle(48, 42, 30, fill="#c87a3a", stroke="#7a4218", stroke_width=4.0)
    pic.circle(38, 36, 4.5, fill="#3a1a08")
    pic.circle(58, 36, 4.5, fill="#3a1a08")
    pic.path("M36,50 Q48,60 60,50", stroke="#ffffff", stroke_width=4.0, stroke_linecap="round")
    pic.circle(30, 48, 4, fill="#ff8fa0", opacity=0.8)
    pic.circle(66, 48, 4, fill="#ff8fa0", opacity=0.8)
    return pic


def counter():
    pic = Pic(210, 70)
    pic.path(rounded_rect_path(4, 8, 202, 58, 29), fill="#000000", opacity=0.25)
    pic.path(rounded_rect_path(4, 4, 202, 58, 29), fill="#f8d49a")
    pic.path(rounded_rect_path(9, 9, 192, 48, 24), fill=pic.linear([(0.0, "#6a3a1a"), (1.0, "#3a1e0a")], 0, 9, 0, 57))
    pic.path(rounded_rect_path(16, 12, 178, 14, 7), fill="#ffffff", opacity=0.12)
    return pic


def top_bar():
    pic = Pic(720, 140)
    pic.rect(0, 0, 720, 128, fill=pic.linear([(0.0, "#c8843a"), (1.0, "#8a4e1e")], 0, 0, 0, 128))
    pic.rect(0, 120, 720, 14, fill="#5a2e0e")
    pic.rect(0, 128, 720, 12, fill="#000000", opacity=0.2)
    for y in (30, 64, 98):
        pic.line(0, y, 720, y, stroke="#e0a860", stroke_width=3.0, opacity=0.35)
    return pic


def toast():
    pic = Pic(640, 120)
    pic.path(rounded_rect_path(4, 10, 632, 104, 40), fill="#000000", opacity=0.3)
    pic.path(rounded_rect_path(4, 4, 632, 104, 40), fill="#ffd23a")
    pic.path(rounded_rect_path(10, 10, 620, 92, 34), fill=pic.linear([(0.0, "#5a2e7a"), (1.0, "#341450")], 0, 10, 0, 102))
    return pic


def icon_shop(p):
    # A striped sweet-shop awning over a counter.
    p.rect(34, 60, 60, 36, fill="#ffffff", rx=6.0)
    for k in range(4):
        fill = "#ff5a6a" if k % 2 == 0 else "#ffffff"
        p.path(f"M{30 + k * 17},40 L{47 + k * 17},40 L{47 + k * 17},58 Q{38.5 + k * 17},68 {30 + k * 17},58 Z", fill=fill)
    p.rect(28, 34, 72, 8, fill="#ffffff", rx=3.0)
    p.circle(64, 78, 10, fill="#ffd23a", stroke="#a87000", stroke_width=3.0)


def icon_found(p):
    # A pin with an arrow: back to where the player is.
    p.path("M64,96 C54,80 40,70 40,54 C40,40 50,30 64,30 C78,30 88,40 88,54 C88,70 74,80 64,96 Z", fill="#ffffff")
    p.circle(64, 54, 11, fill=PALETTE["blue"][2])


def slot():
    pic = Pic(150)
    pic.path(rounded_rect_path(6, 10, 138, 136, 30), fill="#000000", opacity=0.2)
    pic.path(rounded_rect_path(6, 6, 138, 136, 30), fill="#b06a2a")
    pic.path(rounded_rect_path(14, 14, 122, 120, 24), fill=pic.linear([(0.0, "#fff8ea"), (1.0, "#f0d8b0")], 0, 14, 0, 134))
    return pic


def shop_item():
    pic = Pic(286, 150)
    pic.path(rounded_rect_path(4, 8, 278, 138, 26), fill="#000000", opacity=0.15)
    pic.path(rounded_rect_path(4, 4, 278, 138, 26), fill="#d8a060")
    pic.path(rounded_rect_path(10, 10, 266, 126, 22), fill=pic.linear([(0.0, "#ffffff"), (1.0, "#fbeedd")], 0, 10, 0, 136))
    pic.circle(68, 73, 54, fill="#f6e2bd")
    return pic


def best_value():
    pic = Pic(120, 60)
    red = PALETTE["red"]
    pic.path(rounded_rect_path(4, 6, 112, 50, 20), fill="#000000", opacity=0.2)
    pic.path(rounded_rect_path(4, 4, 112, 48, 20), fill=red[2])
    pic.path(rounded_rect_path(8, 8, 104, 40, 16), fill=red[1])
    for k in range(5):
        pic.polygon(star_points(22 + k * 19, 28, 8, 3.5), fill="#fff3a8")
    return pic


# --- the first screen -------------------------------------------------------------------

def splash_background():
    pic = Pic(720, 1280)
    pic.rect(0, 0, 720, 1280, fill=pic.linear([(0.0, "#ff9ec0"), (0.45, "#ffc890"), (1.0, "#ffe8a0")], 0, 0, 0, 1280))
    pic.glow(360, 520, 520, color="#fff6d8", opacity=0.7)
    # Rays from behind the title.
    for k in range(16):
        a = k * math.pi / 8
        x1, y1 = 360 + math.cos(a) * 900, 420 + math.sin(a) * 900
        x2, y2 = 360 + math.cos(a + 0.12) * 900, 420 + math.sin(a + 0.12) * 900
        pic.polygon([(360, 420), (x1, y1), (x2, y2)], fill="#ffffff", opacity=0.12)
    # Rolling hills of frosting.
    hills = [("#a8e68a", 1000, 60), ("#7cd06a", 1080, 40), ("#5ab85a", 1160, 50)]
    for tone, base, amp in hills:
        d = f"M0,1280 L0,{base}"
        for x in range(0, 721, 60):
            d += f" Q{x + 30},{base - amp if (x // 60) % 2 == 0 else base + amp * 0.4} {x + 60},{base}"
        d += " L720,1280 Z"
        pic.path(d, fill=tone)
    rng = random.Random("splash")
    for k in range(14):
        x, y = rng.uniform(40, 680), rng.uniform(820, 1240)
        s = rng.uniform(70, 120)
        with pic.group(transform=f"translate({x:.1f} {y:.1f}) rotate({rng.uniform(-30, 30):.1f}) "
                                 f"scale({s / 256:.3f}) translate({-C} {-C})"):
            pieces.cookie(pic, COLORS[k % 6])
    for k in range(10):
        x, y = rng.uniform(30, 690), rng.uniform(40, 760)
        if 120 < x < 600 and 200 < y < 640:
            continue
        with pic.group(transform=f"translate({x:.1f} {y:.1f}) rotate({rng.uniform(-40, 40):.1f}) "
                                 f"scale({rng.uniform(60, 90) / 256:.3f}) translate({-C} {-C})", opacity=0.85):
            pieces.cookie(pic, COLORS[(k + 3) % 6])
    return pic


def logo():
    """The plaque behind the title: a frosted cookie sign with a candy rim."""
    pic = Pic(620, 330)
    pic.path(rounded_rect_path(10, 24, 600, 290, 90), fill="#000000", opacity=0.25)
    pic.path(rounded_rect_path(10, 14, 600, 290, 90), fill="#7a1040")
    pic.path(rounded_rect_path(22, 26, 576, 266, 80),
             fill=pic.linear([(0.0, "#ff7aa8"), (0.6, "#e03a78"), (1.0, "#a81a50")], 0, 26, 0, 292))
    pic.path(rounded_rect_path(44, 40, 532, 80, 40), fill="#ffffff", opacity=0.2)
    rng = random.Random("logo")
    for _ in range(26):
        x, y = rng.uniform(60, 560), rng.uniform(50, 270)
        color = rng.choice(pieces.SPRINKLES)
        a = rng.uniform(0, math.pi)
        pic.line(x, y, x + math.cos(a) * 14, y + math.sin(a) * 14, stroke=color, stroke_width=6.0,
                 stroke_linecap="round", opacity=0.85)
    return pic


def badge():
    pic = Pic(130)
    pic.polygon(star_points(65, 67, 62, 48, count=12), fill="#a87000")
    pic.polygon(star_points(65, 63, 60, 46, count=12),
                fill=pic.radial([(0.0, "#fff6b0"), (0.7, "#ffc82a"), (1.0, "#e09a00")], 55, 50, 70))
    pic.circle(65, 63, 40, fill="#ff5a3a", stroke="#a82010", stroke_width=4.0)
    return pic


def pictures():
    out = {
        "UI/Map/ground": ground(),
        "UI/Map/cap": cap(),
        "UI/Map/sign": sign(),
        "UI/Map/start_flag": start_flag(),
        "UI/Map/marker": marker(),
        "UI/Map/counter": counter(),
        "UI/Map/top_bar": top_bar(),
        "UI/Map/toast": toast(),
        "UI/Buttons/shop": round_button(PALETTE["purple"], icon_shop),
        "UI/Buttons/found_target": round_button(PALETTE["blue"], icon_found),
        "UI/Popup/slot": slot(),
        "UI/Popup/shop_item": shop_item(),
        "UI/Popup/best_value": best_value(),
        "UI/Splash/background": splash_background(),
        "UI/Splash/logo": logo(),
        "UI/Splash/badge": badge(),
    }
    for theme in TILE_THEMES:
        for variant in (1, 2):
            out[f"UI/Map/scene_{theme}_{variant}"] = scene_tile(theme, variant)
    return out
