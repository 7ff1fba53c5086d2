"""The board's pieces: cookies and their breakers, the rainbow piece, and the
generic breaker icons of the target panel.

Every colour has its own silhouette, so the board reads without telling the
colours apart: blue round, green square, orange hexagon, purple drop, red
heart, yellow star. A breaker keeps its cookie's silhouette and adds a white
overlay that says what it clears.
"""
import math

from svg import Pic, circle_path, mix, polygon_path, regular_points, rounded_rect_path, scaled_path, star_points

C = 128.0      # centre of a 256 picture
R = 104.0      # silhouette radius: the piece fills about 90% of its cell with the rim

PALETTE = {
    # colour: (light, base, dark, rim)
    "blue": ("#b8dcff", "#4a9bff", "#2360c4", "#143f8a"),
    "green": ("#b4f3a8", "#3dc25a", "#1f8436", "#125c22"),
    "orange": ("#ffd9a0", "#ff9a2c", "#cc630b", "#8c4205"),
    "purple": ("#e2bdff", "#a95de9", "#6d2fab", "#4a1c7a"),
    "red": ("#ffb3a8", "#ee4646", "#b21f2a", "#7c111a"),
    "yellow": ("#fff3ad", "#ffd236", "#d49a06", "#8f6500"),
}
COLORS = list(PALETTE)  # colour numbers 1..6 in order
CHIP = "#4a2814"
CHIP_LIGHT = "#8a5634"
SPRINKLES = ["#ffffff", "#ff8fc8", "#7fe0ff", "#fff27a", "#b9ff8a"]
BISCUIT = ("#fbe2b6", "#dca25f", "#a8692f", "#6e4019")


# --- silhouettes -----------------------------------------------------------------

def round_shape(s):
    return circle_path(C, C, R * s)


def square_shape(s):
    half = 0.9 * R * s
    return rounded_rect_path(C - half, C - half, 2 * half, 2 * half, 0.32 * R * s)


def hexagon_shape(s):
    return polygon_path(regular_points(C, C, 1.04 * R * s, 6, turn=0.0))


def drop_shape(s):
    commands = [("M", 0, -1.02), ("C", 0.22, -0.68, 0.84, -0.22, 0.84, 0.22),
                ("C", 0.84, 0.68, 0.46, 1.0, 0, 1.0), ("C", -0.46, 1.0, -0.84, 0.68, -0.84, 0.22),
                ("C", -0.84, -0.22, -0.22, -0.68, 0, -1.02), ("Z",)]
    return scaled_path(commands, C, C + 2, R * s)


def heart_shape(s):
    commands = [("M", 0, 0.92), ("C", -0.62, 0.5, -1.02, 0.14, -1.02, -0.28),
                ("C", -1.02, -0.7, -0.74, -0.94, -0.46, -0.94), ("C", -0.22, -0.94, -0.06, -0.8, 0, -0.6),
                ("C", 0.06, -0.8, 0.22, -0.94, 0.46, -0.94), ("C", 0.74, -0.94, 1.02, -0.7, 1.02, -0.28),
                ("C", 1.02, 0.14, 0.62, 0.5, 0, 0.92), ("Z",)]
    return scaled_path(commands, C, C + 4, R * s)


def star_shape(s):
    return polygon_path(star_points(C, C + 6, 1.1 * R * s, 0.62 * R * s))


# Per silhouette: the outline, where the highlight sits (x, y, rx, ry, angle in
# units of R from the centre) and where chips or sprinkles fit inside it.
SHAPES = {
    "blue": (round_shape, (-0.36, -0.44, 0.34, 0.18, -35), "chips",
             [(-0.42, 0.12), (0.2, -0.38), (0.44, 0.18), (-0.08, 0.5), (0.02, 0.0), (-0.5, -0.16)]),
    "green": (square_shape, (-0.4, -0.5, 0.34, 0.15, -20), "sprinkles",
              [(-0.5, 0.0), (0.3, -0.42), (0.52, 0.24), (-0.2, 0.52), (0.06, 0.06), (-0.48, 0.5), (0.5, -0.1)]),
    "orange": (hexagon_shape, (-0.36, -0.46, 0.32, 0.15, -30), "chips",
               [(-0.46, 0.14), (0.22, -0.4), (0.48, 0.16), (-0.1, 0.5), (0.02, 0.02), (-0.36, -0.3)]),
    "purple": (drop_shape, (-0.3, -0.26, 0.24, 0.14, -55), "sprinkles",
               [(-0.4, 0.3), (0.3, -0.06), (0.4, 0.5), (-0.1, 0.66), (0.02, 0.22), (-0.02, -0.38)]),
    "red": (heart_shape, (-0.5, -0.46, 0.26, 0.15, -30), "chips",
            [(-0.5, -0.1), (0.44, -0.3), (0.22, 0.3), (-0.2, 0.36), (0.0, -0.1), (0.58, 0.06)]),
    "yellow": (star_shape, (-0.16, -0.42, 0.2, 0.12, -40), "sprinkles",
               [(-0.26, 0.16), (0.24, -0.04), (0.06, 0.44), (-0.04, -0.3), (0.3, 0.4), (-0.34, 0.4)]),
}


def shape_of(color):
    return SHAPES[color][0]


# --- the baked cookie ------------------------------------------------------------

def cookie_body(pic, shape, tones, highlight, topping, spots, shade=1.0):
    light, base, dark, rim = tones
    # A darker rim, drawn as a fat stroke so every silhouette gets round corners.
    pic.path(shape(1.0), fill=rim, stroke=rim, stroke_width=14.0, stroke_linejoin="round")
    body = pic.radial([(0.0, light), (0.32, base), (0.78, base), (1.0, dark)],
                      C - 0.2 * R, C - 0.28 * R, 1.3 * R, C - 0.32 * R, C - 0.4 * R)
    pic.path(shape(0.95), fill=body)
    # A thin baked crust just inside the rim.
    pic.path(shape(0.86), fill="none", stroke=light, stroke_width=3.0, stroke_opacity=0.35 * shade,
             stroke_linejoin="round")
    for k, (x, y) in enumerate(spots):
        if topping == "chips":
            chip(pic, C + x * R, C + y * R, 0.1 * R * (0.85 + 0.1 * (k % 3)), 20 * k)
        else:
            sprinkle(pic, C + x * R, C + y * R, SPRINKLES[k % len(SPRINKLES)], 37 * k + 15)
    hx, hy, hrx, hry, angle = highlight
    pic.shine(C + hx * R, C + hy * R, hrx * R, hry * R, angle)


def chip(pic, x, y, r, angle):
    commands = [("M", 0, -1.1), ("C", 0.55, -0.6, 1.05, 0.15, 0.7, 0.7), ("C", 0.35, 1.1, -0.45, 1.05, -0.8, 0.6),
                ("C", -1.1, 0.1, -0.5, -0.6, 0, -1.1), ("Z",)]
    with pic.group(transform=f"rotate({angle} {x:.1f} {y:.1f})"):
        pic.path(scaled_path(commands, x, y, r), fill=CHIP)
        pic.ellipse(x - 0.25 * r, y - 0.3 * r, 0.3 * r, 0.18 * r, fill=CHIP_LIGHT, opacity=0.8)


def sprinkle(pic, x, y, color, angle):
    pic.rect(x - 11, y - 3.5, 22, 7, fill=color, rx=3.5, stroke="#000000", stroke_width=1.5, stroke_opacity=0.3,
             transform=f"rotate({angle} {x:.1f} {y:.1f})")


def cookie(pic, color):
    shape, highlight, topping, spots = SHAPES[color]
    cookie_body(pic, shape, PALETTE[color], highlight, topping, spots)


def plain_cookie(pic):
    """The colourless biscuit under the generic breaker icons."""
    cookie_body(pic, round_shape, BISCUIT, SHAPES["blue"][1], "chips", SHAPES["blue"][3])


# --- breaker overlays ------------------------------------------------------------

WHITE = "#ffffff"


def stripe_band(pic, outline, length=1.5, width=0.17, gap=0.34, count=3):
    """Vertical candy stripes across the piece, in piece units."""
    top = C - length * R / 2
    for k in range(count):
        x = C + (k - (count - 1) / 2) * gap * R
        pic.rect(x - width * R / 2, top, width * R, length * R, fill=WHITE, rx=width * R / 2,
                 stroke=outline, stroke_width=4.0, opacity=0.92)


def arrow_head(pic, x, y, angle, outline, size=0.3):
    """A fat arrow head at (x, y) pointing along `angle` (degrees, 0 = up)."""
    s = size * R
    points = [(x, y - s), (x + 0.9 * s, y + 0.25 * s), (x - 0.9 * s, y + 0.25 * s)]
    pic.polygon(points, fill=WHITE, stroke=outline, stroke_width=5.0, stroke_linejoin="round",
                transform=f"rotate({angle} {x:.1f} {y:.1f})")


def column_overlay(pic, outline, turn=0):
    with pic.group(transform=f"rotate({turn} {C} {C})" if turn else None):
        stripe_band(pic, outline)
        arrow_head(pic, C, C - 0.98 * R, 0, outline)
        arrow_head(pic, C, C + 0.98 * R, 180, outline)


def x_overlay(pic, outline):
    for turn in (45, -45):
        with pic.group(transform=f"rotate({turn} {C} {C})"):
            pic.rect(C - 0.1 * R, C - 0.78 * R, 0.2 * R, 1.56 * R, fill=WHITE, rx=0.1 * R, stroke=outline,
                     stroke_width=4.0, opacity=0.92)
    for turn in (45, 135, 225, 315):
        angle = math.radians(turn - 90)
        arrow_head(pic, C + 0.92 * R * math.cos(angle), C + 0.92 * R * math.sin(angle), turn, outline, size=0.24)
    pic.circle(C, C, 0.14 * R, fill=WHITE, stroke=outline, stroke_width=4.0)


def bomb_overlay(pic, tones):
    light, base, dark, rim = tones
    # The wrapper's twists left and right, like a wrapped sweet.
    for side in (-1, 1):
        x0 = C + side * 0.8 * R
        x1 = C + side * 1.2 * R
        pic.polygon([(x0, C), (x1, C - 0.34 * R), (x1 - side * 0.06 * R, C), (x1, C + 0.34 * R)], fill=light,
                    stroke=rim, stroke_width=5.0, stroke_linejoin="round")
    pic.glow(C, C, 0.7 * R, opacity=0.95)
    pic.circle(C, C, 0.56 * R, fill="none", stroke=rim, stroke_width=14.0, opacity=0.55)
    pic.circle(C, C, 0.56 * R, fill="none", stroke=WHITE, stroke_width=8.0)
    for k in range(8):
        angle = math.radians(k * 45 + 22.5)
        x, y = C + 0.56 * R * math.cos(angle), C + 0.56 * R * math.sin(angle)
        pic.circle(x, y, 6.5, fill=light, stroke=rim, stroke_width=3.0)
    pic.polygon(star_points(C, C, 0.26 * R, 0.1 * R, count=4, turn=-90), fill=WHITE, stroke=rim, stroke_width=3.0,
                stroke_linejoin="round")


def breaker(color, kind):
    pic = Pic(256)
    cookie(pic, color)
    tones = PALETTE[color]
    if kind == "column":
        column_overlay(pic, tones[3])
    elif kind == "row":
        column_overlay(pic, tones[3], turn=90)
    elif kind == "bomb":
        bomb_overlay(pic, tones)
    else:
        x_overlay(pic, tones[3])
    return pic


def generic_breaker(kind):
    pic = Pic(256)
    plain_cookie(pic)
    rim = BISCUIT[3]
    if kind == "column_row":
        with pic.group(transform=None):
            for turn in (0, 90):
                with pic.group(transform=f"rotate({turn} {C} {C})" if turn else None):
                    pic.rect(C - 0.1 * R, C - 0.8 * R, 0.2 * R, 1.6 * R, fill=WHITE, rx=0.1 * R, stroke=rim,
                             stroke_width=4.0)
                    arrow_head(pic, C, C - 0.95 * R, 0, rim, size=0.26)
                    arrow_head(pic, C, C + 0.95 * R, 180, rim, size=0.26)
    elif kind == "bomb":
        bomb_overlay(pic, BISCUIT)
    else:
        x_overlay(pic, rim)
    return pic


def cookie_picture(color):
    pic = Pic(256)
    cookie(pic, color)
    return pic


def rainbow():
    """A chocolate ball with a segment of every colour and a bright core."""
    pic = Pic(256)
    r = 1.02 * R
    pic.circle(C, C, r + 6, fill="#3a1d0c")
    colors = [PALETTE[c][1] for c in COLORS]
    for k, color in enumerate(colors):
        a0 = math.radians(-90 + k * 60)
        a1 = math.radians(-90 + (k + 1) * 60)
        x0, y0 = C + r * math.cos(a0), C + r * math.sin(a0)
        x1, y1 = C + r * math.cos(a1), C + r * math.sin(a1)
        pic.path(f"M{C},{C} L{x0:.2f},{y0:.2f} A{r:.2f},{r:.2f} 0 0 1 {x1:.2f},{y1:.2f} Z", fill=color,
                 stroke="#3a1d0c", stroke_width=5.0, stroke_linejoin="round")
    shade = pic.radial([(0.0, "#ffffff", 0.0), (0.7, "#000000", 0.0), (1.0, "#000000", 0.35)], C, C, r)
    pic.circle(C, C, r, fill=shade)
    core = pic.radial([(0.0, "#ffffff"), (0.5, "#fff7d6"), (1.0, "#ffe27a", 0.0)], C, C, 0.55 * R)
    pic.circle(C, C, 0.55 * R, fill=core)
    pic.polygon(star_points(C, C, 0.36 * R, 0.15 * R, count=5), fill="#ffffff", stroke="#f0b400", stroke_width=3.0,
                stroke_linejoin="round")
    pic.shine(C - 0.4 * R, C - 0.5 * R, 0.32 * R, 0.16 * R, -35)
    return pic


def pictures():
    """Resource path -> picture, for every piece of this module."""
    out = {}
    for color in COLORS:
        out[f"Prefabs/Cookies/{color}"] = cookie_picture(color)
        for kind in ("column", "row", "bomb", "x"):
            out[f"Prefabs/Cookies/{color}_{kind}_breaker"] = breaker(color, kind)
    out["Prefabs/Cookies/rainbow"] = rainbow()
    out["Prefabs/Items/column_row_breaker"] = generic_breaker("column_row")
    out["Prefabs/Items/generic_bomb_breaker"] = generic_breaker("bomb")
    out["Prefabs/Items/generic_x_breaker"] = generic_breaker("x")
    return out
