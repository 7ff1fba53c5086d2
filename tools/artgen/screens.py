"""Screens: stars, cakes, the loading picture and tips, and the UI pieces of
the HUD, popups, buttons, icons, boosters and backgrounds (listed in
assets/Art/UI/README.md)."""
import math

import items
import pieces
from pieces import COLORS, PALETTE, C, R
from svg import Pic, circle_path, mix, rounded_rect_path, star_points

GOLD = ("#fff3a8", "#ffd23a", "#c89000", "#7a5600")
GREY = ("#f0f0f0", "#b8b8c0", "#80808c", "#4a4a56")


def star(tones=GOLD, size=256):
    light, base, dark, rim = tones
    pic = Pic(size)
    c = size / 2
    points = star_points(c, c + size * 0.03, size * 0.47, size * 0.24)
    pic.polygon(points, fill=rim, stroke=rim, stroke_width=size * 0.05, stroke_linejoin="round")
    fill = pic.radial([(0.0, light), (0.5, base), (1.0, dark)], c - size * 0.1, c - size * 0.14, size * 0.5)
    pic.polygon(star_points(c, c + size * 0.03, size * 0.43, size * 0.22), fill=fill)
    pic.shine(c - size * 0.1, c - size * 0.12, size * 0.09, size * 0.05, -30)
    return pic


# --- cakes ---------------------------------------------------------------------------

CAKE_FLAVOURS = [  # sponge, cream, topping colour
    ("#f6d7a0", "#ff9ec0", "#e0203a"),  # strawberry
    ("#8a5230", "#5a3018", "#ffd23a"),  # chocolate
    ("#fff0a0", "#fff8e0", "#ffb020"),  # lemon
    ("#c8b0f0", "#8a5ad8", "#3a8bff"),  # blueberry
    ("#c8f0d0", "#5ac87a", "#ff5aa0"),  # mint
]


def cake(number, stage):
    """Stage 1 is a plate with a first layer; each stage adds a tier; stage 4
    is the finished cake with a candle."""
    sponge, cream, topping = CAKE_FLAVOURS[(number - 1) % len(CAKE_FLAVOURS)]
    pic = Pic(256)
    pic.ellipse(C, 226, 116, 20, fill="#e8e8f0", stroke="#9a9aaa", stroke_width=4.0)
    tiers = min(stage, 3)
    widths = [200, 150, 100]
    y = 220
    for t in range(tiers):
        w, h = widths[t], 48
        y -= h
        fill = pic.linear([(0.0, mix(sponge, "#ffffff", 0.3)), (1.0, mix(sponge, "#000000", 0.15))], 0, y, 0, y + h)
        pic.rect(C - w / 2, y, w, h, fill=fill, stroke=mix(sponge, "#000000", 0.45), stroke_width=4.0, rx=10.0)
        # Cream drips along the top of the tier.
        drips = f"M{C - w / 2 + 4},{y + 4} L{C + w / 2 - 4},{y + 4} L{C + w / 2 - 4},{y + 14}"
        n = int(w // 25)
        for k in range(n, 0, -1):
            x = C - w / 2 + 4 + k * (w - 8) / n
            drips += f" Q{x - (w - 8) / n / 4:.1f},{y + 28} {x - (w - 8) / n / 2:.1f},{y + 14}"
            drips += f" Q{x - 3 * (w - 8) / n / 4:.1f},{y + 10} {x - (w - 8) / n:.1f},{y + 14}"
        drips += " Z"
        pic.path(drips, fill=cream, stroke=mix(cream, "#000000", 0.3), stroke_width=2.5, stroke_linejoin="round")
        if stage >= 2 and t == tiers - 1:
            for k in range(-1, 2):
                pic.circle(C + k * w / 4, y + 2, 9, fill=topping, stroke=mix(topping, "#000000", 0.4),
                           stroke_width=2.0)
    if stage == 4:
        pic.rect(C - 6, y - 40, 12, 40, fill="#ffffff", stroke="#8a8aa0", stroke_width=2.5, rx=3.0)
        for k in range(3):
            pic.line(C - 6, y - 34 + k * 12, C + 6, y - 30 + k * 12, stroke=topping, stroke_width=3.0)
        pic.glow(C, y - 52, 20, color="#ffd23a", opacity=0.8)
        pic.path(f"M{C},{y - 66} C{C + 10},{y - 54} {C + 6},{y - 44} {C},{y - 42} C{C - 6},{y - 44} "
                 f"{C - 10},{y - 54} {C},{y - 66} Z", fill="#ff9a20", stroke="#c05a00", stroke_width=2.0)
    return pic


# --- panels and buttons -----------------------------------------------------------------

def panel(w, h, radius, face, edge, inner=None):
    pic = Pic(w, h)
    pic.path(rounded_rect_path(4, 6, w - 8, h - 8, radius), fill="#000000", opacity=0.25)
    pic.path(rounded_rect_path(4, 2, w - 8, h - 8, radius), fill=edge)
    fill = pic.linear([(0.0, face[0]), (1.0, face[1])], 0, 0, 0, h)
    pic.path(rounded_rect_path(12, 10, w - 24, h - 24, radius * 0.8), fill=fill)
    if inner:
        pic.path(rounded_rect_path(28, 26, w - 56, h - 56, radius * 0.6), fill=inner, opacity=0.9)
    pic.path(rounded_rect_path(16, 12, w - 32, (h - 24) * 0.35, radius * 0.7), fill="#ffffff", opacity=0.18)
    return pic


WOOD = (("#f8d49a", "#d89a50"), "#7a4218")
CREAM = (("#fff8ea", "#f6e2bd"), "#a8642a")


def round_button(tones, draw_icon):
    light, base, dark, rim = tones
    pic = Pic(128)
    pic.circle(64, 68, 60, fill="#000000", opacity=0.25)
    pic.circle(64, 64, 60, fill=rim)
    fill = pic.radial([(0.0, light), (0.6, base), (1.0, dark)], 50, 40, 80)
    pic.circle(64, 62, 52, fill=fill)
    pic.ellipse(64, 36, 36, 16, fill="#ffffff", opacity=0.3)
    draw_icon(pic)
    return pic


GREEN = PALETTE["green"]
ORANGE = PALETTE["orange"]
RED = PALETTE["red"]
BLUE = PALETTE["blue"]


def icon_play(p):
    p.polygon([(50, 36), (50, 90), (94, 63)], fill="#ffffff", stroke="#ffffff", stroke_width=8.0,
              stroke_linejoin="round")


def icon_next(p):
    p.polygon([(36, 38), (36, 88), (70, 63)], fill="#ffffff", stroke="#ffffff", stroke_width=6.0,
              stroke_linejoin="round")
    p.polygon([(64, 38), (64, 88), (98, 63)], fill="#ffffff", stroke="#ffffff", stroke_width=6.0,
              stroke_linejoin="round")


def icon_replay(p):
    p.path("M86,44 C76,30 52,28 40,44 C28,60 34,84 54,90 C70,95 84,86 88,72", stroke="#ffffff", stroke_width=11.0,
           stroke_linecap="round")
    p.polygon([(98, 28), (98, 58), (70, 50)], fill="#ffffff", stroke="#ffffff", stroke_width=4.0,
              stroke_linejoin="round")


def icon_close(p):
    p.line(44, 42, 84, 82, stroke="#ffffff", stroke_width=14.0, stroke_linecap="round")
    p.line(84, 42, 44, 82, stroke="#ffffff", stroke_width=14.0, stroke_linecap="round")


def icon_settings(p):
    teeth = []
    for k in range(16):
        r = 38 if k % 2 == 0 else 28
        a = math.radians(k * 22.5)
        teeth.append((64 + r * math.cos(a), 62 + r * math.sin(a)))
    p.polygon(teeth, fill="#ffffff", stroke="#ffffff", stroke_width=6.0, stroke_linejoin="round")
    p.circle(64, 62, 13, fill=BLUE[2])


def icon_speaker(on):
    def draw(p):
        p.polygon([(34, 50), (50, 50), (70, 32), (70, 92), (50, 74), (34, 74)], fill="#ffffff", stroke="#ffffff",
                  stroke_width=4.0, stroke_linejoin="round")
        if on:
            p.path("M80,48 C88,56 88,68 80,76", stroke="#ffffff", stroke_width=7.0, stroke_linecap="round")
            p.path("M88,38 C102,52 102,72 88,86", stroke="#ffffff", stroke_width=7.0, stroke_linecap="round")
        else:
            off_line(p)
    return draw


def icon_music(on):
    def draw(p):
        p.path("M52,84 L52,38 L90,30 L90,76", stroke="#ffffff", stroke_width=8.0, stroke_linejoin="round")
        p.ellipse(44, 86, 12, 9, fill="#ffffff")
        p.ellipse(82, 78, 12, 9, fill="#ffffff")
        if not on:
            off_line(p)
    return draw


def off_line(p):
    p.line(30, 30, 98, 96, stroke=RED[3], stroke_width=14.0, stroke_linecap="round")
    p.line(30, 30, 98, 96, stroke="#ffffff", stroke_width=7.0, stroke_linecap="round")


def wide_button(tones):
    light, base, dark, rim = tones
    pic = Pic(320, 112)
    pic.path(rounded_rect_path(4, 10, 312, 98, 40), fill="#000000", opacity=0.25)
    pic.path(rounded_rect_path(4, 4, 312, 98, 40), fill=rim)
    fill = pic.linear([(0.0, light), (0.5, base), (1.0, dark)], 0, 10, 0, 96)
    pic.path(rounded_rect_path(12, 10, 296, 82, 34), fill=fill)
    pic.path(rounded_rect_path(24, 14, 272, 28, 14), fill="#ffffff", opacity=0.3)
    return pic


def coin():
    pic = Pic(128)
    pic.circle(64, 66, 58, fill="#7a5600")
    fill = pic.radial([(0.0, "#fff6b0"), (0.6, "#ffcc2a"), (1.0, "#c08a00")], 48, 44, 80)
    pic.circle(64, 62, 54, fill=fill)
    pic.circle(64, 62, 40, fill="none", stroke="#c89000", stroke_width=5.0)
    # A cookie stamped on the coin instead of a figure.
    pic.circle(64, 62, 20, fill="#e0a020", stroke="#a87000", stroke_width=4.0)
    for x, y in ((58, 56), (70, 60), (62, 70)):
        pic.circle(x, y, 3.5, fill="#a87000")
    pic.shine(46, 38, 12, 7, -30)
    return pic


def heart():
    pic = Pic(128)
    with pic.group(transform="scale(0.5)"):
        pieces.cookie_body(pic, pieces.heart_shape, ("#ffb3b8", "#f23a50", "#b01830", "#6a0818"),
                           (-0.5, -0.46, 0.26, 0.15, -30), "chips", [])
    return pic


def lock():
    pic = Pic(128)
    pic.path("M40,60 L40,42 C40,14 88,14 88,42 L88,60", stroke="#4a4a56", stroke_width=16.0)
    pic.path("M40,60 L40,42 C40,14 88,14 88,42 L88,60", stroke="#b8b8c0", stroke_width=8.0)
    fill = pic.linear([(0.0, "#ffe27a"), (1.0, "#c08a00")], 0, 56, 0, 116)
    pic.rect(24, 56, 80, 60, fill=fill, stroke="#7a5600", stroke_width=6.0, rx=12.0)
    pic.circle(64, 80, 9, fill="#5a3a00")
    pic.rect(60, 82, 8, 18, fill="#5a3a00", rx=3.0)
    return pic


def plus():
    return round_button(GREEN, lambda p: (p.line(64, 38, 64, 86, stroke="#ffffff", stroke_width=14.0,
                                                 stroke_linecap="round"),
                                          p.line(40, 62, 88, 62, stroke="#ffffff", stroke_width=14.0,
                                                 stroke_linecap="round")))


def tick():
    pic = Pic(128)
    pic.circle(64, 64, 56, fill=GREEN[3])
    pic.circle(64, 62, 50, fill=GREEN[1])
    pic.path("M38,64 L56,82 L92,44", stroke="#ffffff", stroke_width=14.0, stroke_linecap="round",
             stroke_linejoin="round")
    return pic


# --- boosters ---------------------------------------------------------------------------

def booster(draw):
    """A booster icon: a round purple badge with the tool drawn on it."""
    pic = Pic(256)
    pic.circle(C, C + 6, 120, fill="#000000", opacity=0.25)
    pic.circle(C, C, 120, fill="#4a1c7a")
    fill = pic.radial([(0.0, "#d8b0ff"), (0.6, "#8a4ae0"), (1.0, "#4e2296")], C - 30, C - 40, 170)
    pic.circle(C, C, 110, fill=fill)
    pic.ellipse(C, C - 64, 70, 30, fill="#ffffff", opacity=0.2)
    draw(pic)
    return pic


def _hammer(p):
    with p.group(transform=f"rotate(-40 {C} {C})"):
        p.rect(C - 10, C - 30, 20, 120, fill="#c8803f", stroke="#5a2e0a", stroke_width=5.0, rx=6.0)
        p.rect(C - 60, C - 76, 120, 50, fill="#b8c2d0", stroke="#3a4252", stroke_width=6.0, rx=10.0)
        p.rect(C - 56, C - 72, 112, 14, fill="#ffffff", opacity=0.5, rx=6.0)


def _small_piece(p, draw, scale=0.62):
    with p.group(transform=f"translate({C} {C}) scale({scale}) translate({-C} {-C})"):
        draw(p)


def _column(p):
    _small_piece(p, lambda q: (pieces.plain_cookie(q), pieces.column_overlay(q, pieces.BISCUIT[3])))


def _row(p):
    _small_piece(p, lambda q: (pieces.plain_cookie(q), pieces.column_overlay(q, pieces.BISCUIT[3], turn=90)))


def _rainbow(p):
    _small_piece(p, lambda q: q.embed(pieces.rainbow()))


def _oven(p):
    p.rect(C - 74, C - 70, 148, 136, fill="#d84a2a", stroke="#6a1a08", stroke_width=6.0, rx=14.0)
    p.rect(C - 56, C - 30, 112, 80, fill="#3a1a10", stroke="#6a1a08", stroke_width=5.0, rx=8.0)
    p.glow(C, C + 12, 46, color="#ffb020", opacity=0.9)
    for x in (-40, 0, 40):
        p.circle(C + x, C - 50, 9, fill="#ffe27a", stroke="#6a1a08", stroke_width=3.0)


def _five_moves(p):
    # Five dots around a footprint-like arrow: five more moves, no words needed.
    p.path(f"M{C - 50},{C + 40} C{C - 50},{C - 30} {C + 10},{C - 60} {C + 50},{C - 30}", stroke="#ffffff",
           stroke_width=20.0, stroke_linecap="round")
    p.polygon([(C + 76, C - 56), (C + 66, C), (C + 24, C - 34)], fill="#ffffff", stroke="#ffffff", stroke_width=6.0,
              stroke_linejoin="round")
    for k in range(5):
        p.circle(C - 60 + k * 30, C + 76, 11, fill="#ffd23a", stroke="#7a5600", stroke_width=3.0)


def _begin_bomb(p):
    _small_piece(p, lambda q: (pieces.plain_cookie(q), pieces.bomb_overlay(q, pieces.BISCUIT)))


BOOSTERS = {"single": _hammer, "column": _column, "row": _row, "rainbow": _rainbow, "oven": _oven,
            "five_moves": _five_moves, "begin_rainbow": _rainbow, "begin_bomb": _begin_bomb}


def begin_booster(name):
    """The begin boosters wear a gold rim to tell them from the in-level ones."""
    pic = booster(BOOSTERS[name])
    pic.circle(C, C, 116, fill="none", stroke="#ffd23a", stroke_width=8.0)
    return pic


# --- backgrounds and screens --------------------------------------------------------------

def background(map_scene):
    """A warm kitchen-table backdrop, 720 x 1280 (portrait)."""
    pic = Pic(720, 1280)
    top, bottom = ("#ffd9a8", "#f0a060") if map_scene else ("#f7c890", "#c97a44")
    pic.rect(0, 0, 720, 1280, fill=pic.linear([(0.0, top), (1.0, bottom)], 0, 0, 0, 1280))
    if map_scene:
        # A winding path of biscuit stepping stones up the map.
        path = "M360,1300 C120,1140 620,980 360,820 C100,660 620,500 360,340 C120,200 520,60 360,-20"
        pic.path(path, stroke="#e8a868", stroke_width=120.0, stroke_linecap="round", opacity=0.6)
        pic.path(path, stroke="#fff0d0", stroke_width=18.0, stroke_dasharray="30,40", opacity=0.8)
        for k, (x, y) in enumerate(((110, 150), (600, 420), (90, 700), (630, 1000), (140, 1180))):
            color = COLORS[k % 6]
            with pic.group(transform=f"translate({x} {y}) scale(0.5) translate({-C} {-C})", opacity=0.55):
                pieces.cookie(pic, color)
    else:
        # A checked tablecloth, soft so the board stands out.
        for k in range(0, 720, 90):
            pic.rect(k, 0, 45, 1280, fill="#ffffff", opacity=0.08)
        for k in range(0, 1280, 90):
            pic.rect(0, k, 720, 45, fill="#ffffff", opacity=0.08)
        pic.glow(360, 700, 520, color="#fff3dc", opacity=0.35)
    return pic


def loading_image():
    pic = background(False)
    pic.glow(360, 560, 340, color="#fff6e0", opacity=0.8)
    spots = [(360, 470, 1.1), (220, 600, 0.8), (500, 600, 0.8), (280, 740, 0.7), (440, 740, 0.7), (360, 640, 0.75)]
    for (x, y, s), color in zip(spots, ["red", "blue", "green", "orange", "purple", "yellow"]):
        with pic.group(transform=f"translate({x} {y}) scale({s}) translate({-C} {-C})"):
            pieces.cookie(pic, color)
    # A ribbon for the title, which the screen writes over it.
    pic.path("M80,860 L640,860 L610,920 L640,980 L80,980 L110,920 Z", fill="#e0403a", stroke="#7a1010",
             stroke_width=8.0, stroke_linejoin="round")
    pic.rect(130, 870, 460, 100, fill="#f25a4a", rx=12.0)
    return pic


def tip(index):
    """A loading tip: a small picture of one rule, on a card."""
    pic = Pic(600, 400)
    pic.path(rounded_rect_path(10, 10, 580, 380, 40), fill="#7a4218")
    pic.path(rounded_rect_path(20, 20, 560, 360, 32), fill="#fff6e6")

    def piece(x, y, draw, s=0.42):
        with pic.group(transform=f"translate({x} {y}) scale({s}) translate({-C} {-C})"):
            draw(pic)

    def arrow(x0, x1, y):
        pic.line(x0, y, x1 - 20, y, stroke="#7a4218", stroke_width=12.0, stroke_linecap="round")
        pic.polygon([(x1, y), (x1 - 30, y - 22), (x1 - 30, y + 22)], fill="#7a4218")

    line = lambda color, n, x0: [piece(x0 + k * 100, 200, lambda q: pieces.cookie(q, color)) for k in range(n)]
    if index == 0:  # three in a line break
        line("blue", 3, 110)
        arrow(400, 520, 200)
    elif index == 1:  # four make a column breaker
        line("green", 4, 80)
        arrow(420, 480, 200)
        piece(530, 200, lambda q: q.embed(pieces.breaker("green", "column")), s=0.36)
    elif index == 2:  # five make a rainbow piece
        for k in range(5):
            piece(70 + k * 80, 200, lambda q: pieces.cookie(q, "red"), s=0.34)
        arrow(440, 490, 200)
        piece(535, 200, lambda q: q.embed(pieces.rainbow()), s=0.34)
    elif index == 3:  # an L makes a bomb
        for x, y in ((100, 110), (100, 200), (100, 290), (190, 290), (280, 290)):
            piece(x, y, lambda q: pieces.cookie(q, "orange"), s=0.36)
        arrow(330, 430, 200)
        piece(500, 200, lambda q: q.embed(pieces.breaker("orange", "bomb")), s=0.5)
    elif index == 4:  # a T makes an X breaker
        for x, y in ((100, 110), (190, 110), (280, 110), (190, 200), (190, 290)):
            piece(x, y, lambda q: pieces.cookie(q, "purple"), s=0.36)
        arrow(330, 430, 200)
        piece(500, 200, lambda q: q.embed(pieces.breaker("purple", "x")), s=0.5)
    elif index == 5:  # swap two specials to combine them
        piece(200, 200, lambda q: q.embed(pieces.breaker("yellow", "column")), s=0.6)
        piece(400, 200, lambda q: q.embed(pieces.breaker("blue", "bomb")), s=0.6)
        pic.path("M250,110 C280,80 320,80 350,110", stroke="#7a4218", stroke_width=10.0, stroke_linecap="round")
        pic.path("M350,290 C320,320 280,320 250,290", stroke="#7a4218", stroke_width=10.0, stroke_linecap="round")
    elif index == 6:  # break waffles under the pieces
        for k in range(3):
            piece(150 + k * 150, 200, lambda q, k=k: q.embed(items.waffle(3 - k)), s=0.5)
    else:  # bring the collectibles down
        piece(300, 110, lambda q: q.embed(items.collectible(1)), s=0.5)
        pic.line(300, 180, 300, 250, stroke="#7a4218", stroke_width=12.0, stroke_linecap="round")
        pic.polygon([(300, 290), (276, 250), (324, 250)], fill="#7a4218")
        with pic.group(transform="translate(172 290)"):
            pic.embed(items.collectible_box())
    return pic


def arrow_pointer():
    pic = Pic(128, 160)
    pic.polygon([(64, 156), (8, 84), (40, 84), (40, 8), (88, 8), (88, 84), (120, 84)], fill="#ffffff",
                stroke="#e05a20", stroke_width=8.0, stroke_linejoin="round")
    return pic


def hand():
    pic = Pic(160)
    skin, edge = "#ffe0c0", "#a86a3a"
    pic.path("M60,20 C60,6 82,6 82,20 L82,70 C84,62 104,62 104,74 C106,66 124,66 124,80 C128,72 146,74 146,90 "
             "L146,118 C146,140 130,154 108,154 L84,154 C66,154 56,146 46,130 L20,94 C12,82 28,70 40,80 L60,100 Z",
             fill=skin, stroke=edge, stroke_width=6.0, stroke_linejoin="round")
    return pic


def level_button(status):
    tones = {"current": PALETTE["orange"], "opened": PALETTE["green"], "locked": GREY}[status]
    return round_button(tones, lambda p: lock_small(p) if status == "locked" else None)


def lock_small(p):
    p.path("M50,60 L50,48 C50,30 78,30 78,48 L78,60", stroke="#ffffff", stroke_width=8.0)
    p.rect(42, 58, 44, 34, fill="#ffffff", rx=8.0)


def star_bar(fill):
    pic = Pic(400, 48)
    if fill:
        grad = pic.linear([(0.0, "#fff3a8"), (0.5, "#ffc820"), (1.0, "#e09000")], 0, 6, 0, 42)
        pic.path(rounded_rect_path(6, 8, 388, 32, 16), fill=grad)
        pic.path(rounded_rect_path(14, 11, 372, 9, 5), fill="#ffffff", opacity=0.45)
    else:
        pic.path(rounded_rect_path(0, 2, 400, 44, 22), fill="#5a2e10")
        pic.path(rounded_rect_path(6, 8, 388, 32, 16), fill="#2e1606")
    return pic


def pictures():
    ui = {
        "UI/HUD/top_panel": panel(720, 200, 40, WOOD[0], WOOD[1], inner=None),
        "UI/HUD/target_panel": panel(400, 140, 34, CREAM[0], CREAM[1]),
        "UI/HUD/moves_background": panel(160, 160, 70, ("#8a4ae0", "#5a2aa8"), "#2e0e60"),
        "UI/HUD/star_bar_back": star_bar(False),
        "UI/HUD/star_bar_fill": star_bar(True),
        "UI/HUD/star_grey": star(GREY, 128),
        "UI/HUD/tick": tick(),
        "UI/Popup/frame": panel(640, 800, 60, CREAM[0], CREAM[1]),
        "UI/Popup/ribbon": panel(560, 120, 30, ("#ff7a6a", "#d8302a"), "#7a1010"),
        "UI/Buttons/play": round_button(GREEN, icon_play),
        "UI/Buttons/replay": round_button(ORANGE, icon_replay),
        "UI/Buttons/close": round_button(RED, icon_close),
        "UI/Buttons/next": round_button(GREEN, icon_next),
        "UI/Buttons/settings": round_button(BLUE, icon_settings),
        "UI/Buttons/sound_on": round_button(BLUE, icon_speaker(True)),
        "UI/Buttons/sound_off": round_button(GREY, icon_speaker(False)),
        "UI/Buttons/music_on": round_button(BLUE, icon_music(True)),
        "UI/Buttons/music_off": round_button(GREY, icon_music(False)),
        "UI/Buttons/wide_green": wide_button(GREEN),
        "UI/Buttons/wide_orange": wide_button(ORANGE),
        "UI/Buttons/wide_blue": wide_button(BLUE),
        "UI/Icons/coin": coin(),
        "UI/Icons/life_heart": heart(),
        "UI/Icons/lock": lock(),
        "UI/Icons/plus": plus(),
        "UI/Backgrounds/play": background(False),
        "UI/Backgrounds/map": background(True),
        "UI/Help/arrow": arrow_pointer(),
        "UI/Help/hand": hand(),
        "UI/Map/level_current": level_button("current"),
        "UI/Map/level_opened": level_button("opened"),
        "UI/Map/level_locked": level_button("locked"),
    }
    for name in ("single", "column", "row", "rainbow", "oven"):
        ui[f"UI/Boosters/{name}"] = booster(BOOSTERS[name])
    for name in ("five_moves", "begin_rainbow", "begin_bomb"):
        ui[f"UI/Boosters/{name}"] = begin_booster(name)
    out = dict(ui)
    out["Prefabs/PlayScene/UI/StarGold"] = star()
    for number in range(1, len(CAKE_FLAVOURS) + 1):
        for stage in range(1, 5):
            out[f"Cakes/cake_{number}_{stage}"] = cake(number, stage)
    out["Prefabs/MapScene/Loading Image"] = loading_image()
    for index in range(8):
        out[f"Prefabs/MapScene/Tut{index}"] = tip(index)
    return out
