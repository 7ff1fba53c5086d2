"""Obstacles and collectibles: marshmallow, chocolate, rock candy,
gingerbread men, the twenty collectibles, waffles, the cage and the box."""
import math

from pieces import COLORS, PALETTE, SHAPES, C, R
from svg import Pic, circle_path, mix, polygon_path, rounded_rect_path, star_points

OUTLINE = "#3b2314"


def marshmallow():
    pic = Pic(256)
    body = rounded_rect_path(C - 0.92 * R, C - 0.8 * R, 1.84 * R, 1.7 * R, 0.6 * R)
    pic.path(body, fill="#e9b9c9", stroke="#b7788e", stroke_width=10.0, stroke_linejoin="round")
    top = pic.radial([(0.0, "#ffffff"), (0.6, "#fff0f5"), (1.0, "#f6c9d8")], C - 20, C - 40, 1.3 * R)
    pic.path(rounded_rect_path(C - 0.84 * R, C - 0.74 * R, 1.68 * R, 1.36 * R, 0.54 * R), fill=top)
    # A pink swirl on top, as on the sweet.
    pic.path(f"M{C - 40},{C - 4} C{C - 40},{C - 50} {C + 44},{C - 50} {C + 40},{C - 6} "
             f"C{C + 36},{C + 30} {C - 20},{C + 30} {C - 16},{C - 4} C{C - 12},{C - 24} {C + 16},{C - 24} {C + 14},{C - 6}",
             stroke="#f39ab8", stroke_width=9.0, stroke_linecap="round", opacity=0.8)
    pic.shine(C - 44, C - 50, 26, 12, -20, 0.9)
    return pic


def chocolate(layers):
    """A block of chocolate: each layer adds a slab of thickness and squares."""
    pic = Pic(256)
    dark = mix("#7a4526", "#3a1b0b", (layers - 1) / 5)
    side = mix(dark, "#1e0c04", 0.45)
    thick = 8 + 5 * layers
    x0, y0, w, h = C - 0.92 * R, C - 0.92 * R, 1.84 * R, 1.84 * R - thick
    pic.path(rounded_rect_path(x0, y0 + thick, w, h, 18), fill=side, stroke="#1a0a03", stroke_width=5.0)
    face = pic.linear([(0.0, mix(dark, "#c98a5a", 0.35)), (1.0, dark)], x0, y0, x0 + w, y0 + h)
    pic.path(rounded_rect_path(x0, y0, w, h, 18), fill=face, stroke="#1a0a03", stroke_width=5.0)
    per_side = [1, 2, 2, 3, 3, 4][layers - 1]
    gap = 8.0
    cell_w = (w - gap * (per_side + 1)) / per_side
    cell_h = (h - gap * (per_side + 1)) / per_side
    for a in range(per_side):
        for b in range(per_side):
            x = x0 + gap + a * (cell_w + gap)
            y = y0 + gap + b * (cell_h + gap)
            pic.rect(x, y, cell_w, cell_h, fill=mix(dark, "#000000", 0.25), rx=6.0)
            pic.rect(x + 3, y + 3, cell_w - 8, cell_h - 8, fill=mix(dark, "#d9a070", 0.28), rx=5.0)
    # Stacked slabs show along the bottom edge, one line per layer.
    for k in range(1, layers):
        y = y0 + h + k * thick / layers
        pic.line(x0 + 10, y, x0 + w - 10, y, stroke="#1a0a03", stroke_width=2.0, opacity=0.6)
    pic.shine(x0 + 40, y0 + 22, 26, 8, -10, 0.6)
    return pic


def rock_candy(color):
    """A cluster of sugar crystals; the generic one is clear sugar."""
    light, base, dark, rim = PALETTE[COLORS[color - 1]] if color else ("#ffffff", "#dfe8f5", "#a7b6cc", "#5e6f8a")
    pic = Pic(256)
    crystals = [  # (x, y, width, height, lean)
        (C - 0.5 * R, C + 0.2 * R, 0.46 * R, 1.2 * R, -16),
        (C + 0.5 * R, C + 0.22 * R, 0.46 * R, 1.16 * R, 16),
        (C, C + 0.05 * R, 0.56 * R, 1.7 * R, 0),
    ]
    for x, y, w, h, lean in crystals:
        points = [(x, y - h / 2), (x + w / 2, y - h / 2 + w * 0.45), (x + w / 2, y + h / 2 - 10),
                  (x, y + h / 2), (x - w / 2, y + h / 2 - 10), (x - w / 2, y - h / 2 + w * 0.45)]
        with pic.group(transform=f"rotate({lean} {x:.1f} {y + h / 2:.1f})"):
            pic.polygon(points, fill=base, stroke=rim, stroke_width=6.0, stroke_linejoin="round")
            # Facets: a light left face and a dark right face.
            pic.polygon([points[0], (x, y + h / 2), points[4], points[5]], fill=light, opacity=0.75)
            pic.polygon([points[0], points[1], points[2], (x, y + h / 2)], fill=dark, opacity=0.45)
            pic.line(x - w * 0.2, y - h * 0.25, x - w * 0.2, y + h * 0.2, stroke="#ffffff", stroke_width=4.0,
                     stroke_linecap="round", opacity=0.8)
    pic.rect(C - 0.95 * R, C + 0.86 * R, 1.9 * R, 0.18 * R, fill=mix(rim, "#000000", 0.2), rx=8.0, opacity=0.55)
    if color:  # the colour's silhouette as a small badge, for colour-blind play
        shape = SHAPES[COLORS[color - 1]][0]
        with pic.group(transform=f"translate({C + 0.55 * R:.1f} {C + 0.6 * R:.1f}) scale(0.26) "
                                 f"translate({-C} {-C})"):
            pic.path(shape(1.0), fill=light, stroke=rim, stroke_width=22.0, stroke_linejoin="round")
    return pic


def gingerbread(color):
    """A gingerbread man; the coloured ones wear a scarf and buttons of their
    colour, the buttons in the colour's silhouette."""
    pic = Pic(256)
    dough, edge = "#c8803f", "#7a4218"
    body = (f"M{C},{C - 118} C{C + 30},{C - 118} {C + 40},{C - 92} {C + 38},{C - 70} "
            f"C{C + 70},{C - 72} {C + 110},{C - 60} {C + 108},{C - 32} C{C + 106},{C - 10} {C + 70},{C - 14} {C + 46},{C - 10} "
            f"C{C + 50},{C + 20} {C + 60},{C + 50} {C + 84},{C + 88} C{C + 96},{C + 110} {C + 66},{C + 124} {C + 52},{C + 108} "
            f"C{C + 36},{C + 88} {C + 20},{C + 70} {C},{C + 64} C{C - 20},{C + 70} {C - 36},{C + 88} {C - 52},{C + 108} "
            f"C{C - 66},{C + 124} {C - 96},{C + 110} {C - 84},{C + 88} C{C - 60},{C + 50} {C - 50},{C + 20} {C - 46},{C - 10} "
            f"C{C - 70},{C - 14} {C - 106},{C - 10} {C - 108},{C - 32} C{C - 110},{C - 60} {C - 70},{C - 72} {C - 38},{C - 70} "
            f"C{C - 40},{C - 92} {C - 30},{C - 118} {C},{C - 118} Z")
    pic.path(body, fill=edge, stroke=edge, stroke_width=10.0, stroke_linejoin="round")
    fill = pic.radial([(0.0, "#f0b070"), (0.6, dough), (1.0, "#a85e24")], C - 20, C - 50, 180)
    pic.path(body, fill=fill)
    icing = "#ffffff"
    pic.path(f"M{C - 92},{C - 40} C{C - 80},{C - 30} {C - 70},{C - 48} {C - 58},{C - 38}", stroke=icing,
             stroke_width=5.0, stroke_linecap="round")
    pic.path(f"M{C + 92},{C - 40} C{C + 80},{C - 30} {C + 70},{C - 48} {C + 58},{C - 38}", stroke=icing,
             stroke_width=5.0, stroke_linecap="round")
    pic.path(f"M{C - 76},{C + 96} C{C - 66},{C + 86} {C - 58},{C + 100} {C - 50},{C + 90}", stroke=icing,
             stroke_width=5.0, stroke_linecap="round")
    pic.path(f"M{C + 76},{C + 96} C{C + 66},{C + 86} {C + 58},{C + 100} {C + 50},{C + 90}", stroke=icing,
             stroke_width=5.0, stroke_linecap="round")
    pic.circle(C - 13, C - 96, 6, fill=OUTLINE)
    pic.circle(C + 13, C - 96, 6, fill=OUTLINE)
    pic.path(f"M{C - 14},{C - 82} C{C - 6},{C - 74} {C + 6},{C - 74} {C + 14},{C - 82}", stroke=OUTLINE,
             stroke_width=4.5, stroke_linecap="round")
    if color:
        light, base, dark, rim = PALETTE[COLORS[color - 1]]
        pic.path(f"M{C - 40},{C - 66} C{C - 14},{C - 56} {C + 14},{C - 56} {C + 40},{C - 66} L{C + 38},{C - 50} "
                 f"C{C + 14},{C - 40} {C - 14},{C - 40} {C - 38},{C - 50} Z", fill=base, stroke=rim, stroke_width=4.0,
                 stroke_linejoin="round")
        pic.polygon([(C + 14, C - 48), (C + 34, C - 46), (C + 30, C - 8), (C + 16, C - 12)], fill=base, stroke=rim,
                    stroke_width=4.0, stroke_linejoin="round")
        shape = SHAPES[COLORS[color - 1]][0]
        for y in (C - 10, C + 26):
            with pic.group(transform=f"translate({C} {y}) scale(0.13) translate({-C} {-C})"):
                pic.path(shape(1.0), fill=base, stroke=rim, stroke_width=30.0, stroke_linejoin="round")
    else:
        for y in (C - 14, C + 12, C + 38):
            pic.circle(C, y, 8, fill=icing, stroke="#e8d5c0", stroke_width=2.0)
    return pic


# --- collectibles ------------------------------------------------------------------

def _cherry(p):
    p.path(f"M{C - 40},{C + 20} C{C - 30},{C - 40} {C},{C - 80} {C + 20},{C - 100}", stroke="#3f6b1e",
           stroke_width=8.0, stroke_linecap="round")
    p.path(f"M{C + 40},{C + 30} C{C + 30},{C - 30} {C + 24},{C - 70} {C + 20},{C - 100}", stroke="#3f6b1e",
           stroke_width=8.0, stroke_linecap="round")
    p.path(f"M{C + 20},{C - 100} C{C + 50},{C - 120} {C + 90},{C - 100} {C + 96},{C - 80} C{C + 60},{C - 70} "
           f"{C + 36},{C - 80} {C + 20},{C - 100} Z", fill="#5fb43a", stroke="#2f6a17", stroke_width=4.0)
    for x, y in ((C - 44, C + 50), (C + 44, C + 58)):
        fill = p.radial([(0.0, "#ff8a8a"), (0.5, "#d8192c"), (1.0, "#7c0612")], x - 14, y - 16, 60)
        p.circle(x, y, 44, fill=fill, stroke="#5a0410", stroke_width=5.0)
        p.shine(x - 16, y - 18, 12, 7, -30)


def _acorn(p):
    nut = p.radial([(0.0, "#f0b060"), (0.6, "#b8702a"), (1.0, "#6e3a10")], C - 24, C + 10, 110)
    p.path(f"M{C - 70},{C - 20} C{C - 74},{C + 50} {C - 30},{C + 104} {C},{C + 112} C{C + 30},{C + 104} "
           f"{C + 74},{C + 50} {C + 70},{C - 20} Z", fill=nut, stroke="#5a2e0a", stroke_width=6.0)
    p.path(f"M{C - 88},{C - 14} C{C - 90},{C - 80} {C + 90},{C - 80} {C + 88},{C - 14} C{C + 40},{C} "
           f"{C - 40},{C} {C - 88},{C - 14} Z", fill="#7a4a22", stroke="#4a2a0e", stroke_width=6.0)
    for k in range(-3, 4):
        p.line(C + k * 22, C - 54, C + k * 22 + 10, C - 12, stroke="#5a3414", stroke_width=3.0, opacity=0.7)
    p.path(f"M{C},{C - 62} C{C + 4},{C - 84} {C + 14},{C - 96} {C + 24},{C - 104}", stroke="#4a2a0e",
           stroke_width=9.0, stroke_linecap="round")
    p.shine(C - 36, C + 20, 12, 24, 10)


def _key(p):
    gold = p.linear([(0.0, "#fff0a0"), (0.5, "#f0c030"), (1.0, "#a87a08")], C - 100, C - 100, C + 100, C + 100)
    p.circle(C - 50, C - 50, 50, fill=gold, stroke="#7a5600", stroke_width=6.0)
    p.circle(C - 50, C - 50, 22, fill="#5a3a20", stroke="#7a5600", stroke_width=5.0)
    with p.group(transform=f"rotate(45 {C} {C})"):
        p.rect(C - 14, C - 30, 28, 150, fill=gold, stroke="#7a5600", stroke_width=6.0, rx=6.0)
        p.rect(C + 12, C + 72, 34, 18, fill=gold, stroke="#7a5600", stroke_width=5.0)
        p.rect(C + 12, C + 100, 26, 16, fill=gold, stroke="#7a5600", stroke_width=5.0)
    p.shine(C - 70, C - 76, 14, 7, -30)


def _bell(p):
    gold = p.radial([(0.0, "#fff3a8"), (0.55, "#f3c236"), (1.0, "#a06e00")], C - 30, C - 40, 150)
    p.path(f"M{C},{C - 96} C{C + 50},{C - 96} {C + 62},{C - 40} {C + 64},{C + 10} C{C + 66},{C + 50} "
           f"{C + 96},{C + 60} {C + 96},{C + 76} L{C - 96},{C + 76} C{C - 96},{C + 60} {C - 66},{C + 50} "
           f"{C - 64},{C + 10} C{C - 62},{C - 40} {C - 50},{C - 96} {C},{C - 96} Z", fill=gold, stroke="#7a5200",
           stroke_width=6.0, stroke_linejoin="round")
    p.circle(C, C + 92, 20, fill="#c28a10", stroke="#7a5200", stroke_width=5.0)
    p.circle(C, C - 104, 14, fill="none", stroke="#7a5200", stroke_width=7.0)
    p.rect(C - 90, C + 62, 180, 14, fill="#d9a21c", stroke="#7a5200", stroke_width=4.0, rx=6.0)
    p.shine(C - 28, C - 40, 12, 30, 10)


def _crown(p):
    gold = p.linear([(0.0, "#fff2a0"), (1.0, "#d09a10")], C, C - 90, C, C + 80)
    p.polygon([(C - 100, C + 60), (C - 110, C - 60), (C - 50, C - 10), (C, C - 90), (C + 50, C - 10),
               (C + 110, C - 60), (C + 100, C + 60)], fill=gold, stroke="#7a5600", stroke_width=7.0,
              stroke_linejoin="round")
    p.rect(C - 104, C + 50, 208, 34, fill="#e8b422", stroke="#7a5600", stroke_width=6.0, rx=8.0)
    for x, color in ((C - 60, "#e33"), (C, "#3a8bff"), (C + 60, "#3c3")):
        p.circle(x, C + 67, 10, fill=color, stroke="#5a3a00", stroke_width=3.0)
    for x, y in ((C - 110, C - 60), (C, C - 90), (C + 110, C - 60)):
        p.circle(x, y, 12, fill="#ffffff", stroke="#7a5600", stroke_width=4.0)


def _gem(p):
    top, left, right = (C, C - 96), (C - 104, C - 30), (C + 104, C - 30)
    bottom = (C, C + 104)
    p.polygon([(C - 60, C - 96), (C + 60, C - 96), right, bottom, left], fill="#39c0e8", stroke="#0d5e80",
              stroke_width=7.0, stroke_linejoin="round")
    p.polygon([(C - 60, C - 96), top, (C - 30, C - 30), left], fill="#b8f0ff")
    p.polygon([(C + 60, C - 96), top, (C + 30, C - 30), right], fill="#6fd8f8")
    p.polygon([left, (C - 30, C - 30), bottom], fill="#7ee0fa")
    p.polygon([right, (C + 30, C - 30), bottom], fill="#1b8fc0")
    p.polygon([(C - 30, C - 30), (C + 30, C - 30), bottom], fill="#46c8ee")
    p.polygon([(C - 60, C - 96), (C + 60, C - 96), right, bottom, left], fill="none", stroke="#0d5e80",
              stroke_width=7.0, stroke_linejoin="round")


def _mushroom(p):
    p.path(f"M{C - 36},{C} L{C - 44},{C + 96} C{C - 20},{C + 110} {C + 20},{C + 110} {C + 44},{C + 96} L{C + 36},{C} Z",
           fill="#f6ead2", stroke="#9a7a50", stroke_width=6.0, stroke_linejoin="round")
    cap = p.radial([(0.0, "#ff8070"), (0.6, "#e02a22"), (1.0, "#8a0c08")], C - 30, C - 60, 150)
    p.path(f"M{C - 110},{C + 10} C{C - 110},{C - 80} {C - 50},{C - 110} {C},{C - 110} C{C + 50},{C - 110} "
           f"{C + 110},{C - 80} {C + 110},{C + 10} C{C + 60},{C + 24} {C - 60},{C + 24} {C - 110},{C + 10} Z",
           fill=cap, stroke="#6a0806", stroke_width=6.0)
    for x, y, r in ((C - 52, C - 44, 16), (C + 10, C - 76, 14), (C + 60, C - 30, 17), (C - 4, C - 20, 11)):
        p.circle(x, y, r, fill="#ffffff")


def _apple(p):
    fill = p.radial([(0.0, "#c6f27a"), (0.6, "#5cb82a"), (1.0, "#2c6a10")], C - 30, C - 20, 150)
    p.path(f"M{C},{C - 60} C{C + 40},{C - 90} {C + 110},{C - 70} {C + 104},{C + 10} C{C + 100},{C + 80} "
           f"{C + 40},{C + 118} {C},{C + 100} C{C - 40},{C + 118} {C - 100},{C + 80} {C - 104},{C + 10} "
           f"C{C - 110},{C - 70} {C - 40},{C - 90} {C},{C - 60} Z", fill=fill, stroke="#21540a", stroke_width=6.0)
    p.path(f"M{C},{C - 58} C{C - 2},{C - 80} {C + 4},{C - 100} {C + 14},{C - 110}", stroke="#5a3410",
           stroke_width=9.0, stroke_linecap="round")
    p.path(f"M{C + 10},{C - 84} C{C + 30},{C - 110} {C + 66},{C - 110} {C + 76},{C - 96} C{C + 56},{C - 76} "
           f"{C + 30},{C - 76} {C + 10},{C - 84} Z", fill="#7acb3a", stroke="#2f6a17", stroke_width=4.0)
    p.shine(C - 50, C - 20, 14, 26, 20)


def _strawberry(p):
    fill = p.radial([(0.0, "#ff8a8a"), (0.6, "#e8202e"), (1.0, "#8a0814")], C - 20, C - 30, 150)
    p.path(f"M{C},{C + 112} C{C - 60},{C + 80} {C - 104},{C + 10} {C - 96},{C - 40} C{C - 90},{C - 80} "
           f"{C - 40},{C - 76} {C},{C - 70} C{C + 40},{C - 76} {C + 90},{C - 80} {C + 96},{C - 40} "
           f"C{C + 104},{C + 10} {C + 60},{C + 80} {C},{C + 112} Z", fill=fill, stroke="#6a0610", stroke_width=6.0)
    for x, y in ((C - 50, C - 30), (C, C - 34), (C + 50, C - 30), (C - 60, C + 14), (C - 16, C + 4), (C + 28, C + 8),
                 (C + 66, C + 10), (C - 34, C + 48), (C + 16, C + 46), (C - 6, C + 84), (C + 44, C + 52)):
        p.ellipse(x, y, 4, 7, fill="#ffe680")
    p.polygon(star_points(C, C - 76, 54, 20, count=6), fill="#4fae2a", stroke="#25600f", stroke_width=4.0,
              stroke_linejoin="round")


def _candy_cane(p):
    cane = f"M{C + 30},{C + 110} L{C + 30},{C - 40} C{C + 30},{C - 110} {C - 70},{C - 110} {C - 70},{C - 40}"
    p.path(cane, stroke="#7a0a14", stroke_width=46.0, stroke_linecap="round")
    p.path(cane, stroke="#ffffff", stroke_width=36.0, stroke_linecap="round")
    p.path(cane, stroke="#e3202c", stroke_width=36.0, stroke_linecap="butt", stroke_dasharray="18,18")


def _lollipop(p):
    p.rect(C - 7, C + 10, 14, 110, fill="#f4ecdc", stroke="#a08a6a", stroke_width=4.0, rx=7.0)
    p.circle(C, C - 30, 84, fill="#ffffff", stroke="#9a2a8a", stroke_width=7.0)
    for k, color in enumerate(("#ff5aa0", "#ffd23a", "#5ac8ff", "#7ad65a")):
        r = 74 - k * 18
        p.circle(C + k * 4, C - 30 - k * 3, r, fill="none", stroke=color, stroke_width=10.0)
    p.shine(C - 40, C - 70, 16, 8, -30)


def _cupcake(p):
    p.path(f"M{C - 76},{C + 4} L{C - 56},{C + 108} L{C + 56},{C + 108} L{C + 76},{C + 4} Z", fill="#e97aa0",
           stroke="#8a2a50", stroke_width=6.0, stroke_linejoin="round")
    for x in range(-48, 60, 24):
        p.line(C + x, C + 12, C + x * 0.8, C + 104, stroke="#b84a74", stroke_width=4.0)
    cream = p.radial([(0.0, "#fffaf0"), (1.0, "#f1d9c0")], C - 20, C - 50, 120)
    p.path(f"M{C - 90},{C + 8} C{C - 110},{C - 30} {C - 70},{C - 50} {C - 50},{C - 44} C{C - 50},{C - 90} "
           f"{C + 50},{C - 90} {C + 50},{C - 44} C{C + 70},{C - 50} {C + 110},{C - 30} {C + 90},{C + 8} Z",
           fill=cream, stroke="#b89a7a", stroke_width=5.0)
    p.circle(C, C - 86, 20, fill="#e01e30", stroke="#7a0610", stroke_width=4.0)
    for x, y, color in ((C - 40, C - 20, "#5ac8ff"), (C + 30, C - 36, "#7ad65a"), (C + 50, C - 6, "#ffd23a")):
        p.rect(x - 9, y - 3, 18, 6, fill=color, rx=3.0, transform=f"rotate(30 {x} {y})")


def _moon(p):
    fill = p.radial([(0.0, "#fff8c8"), (1.0, "#f0c838")], C - 30, C - 30, 140)
    p.path(f"M{C + 20},{C - 110} C{C - 60},{C - 104} {C - 104},{C - 30} {C - 96},{C + 30} C{C - 84},{C + 100} "
           f"{C},{C + 126} {C + 70},{C + 84} C{C + 10},{C + 90} {C - 50},{C + 40} {C - 40},{C - 30} "
           f"C{C - 34},{C - 80} {C - 10},{C - 100} {C + 20},{C - 110} Z", fill=fill, stroke="#9a7200",
           stroke_width=6.0, stroke_linejoin="round")
    p.polygon(star_points(C + 56, C - 40, 30, 12), fill="#fff3a0", stroke="#9a7200", stroke_width=4.0,
              stroke_linejoin="round")


def _leaf(p):
    fill = p.linear([(0.0, "#ffb040"), (1.0, "#d8421a")], C - 80, C - 80, C + 80, C + 80)
    p.path(f"M{C - 90},{C + 90} C{C - 110},{C - 10} {C - 40},{C - 100} {C + 96},{C - 100} C{C + 100},{C + 30} "
           f"{C + 20},{C + 110} {C - 90},{C + 90} Z", fill=fill, stroke="#7a2a08", stroke_width=6.0)
    p.path(f"M{C - 100},{C + 100} C{C - 40},{C + 40} {C + 20},{C - 20} {C + 80},{C - 84}", stroke="#7a2a08",
           stroke_width=6.0, stroke_linecap="round")
    for t in (-40, 0, 40):
        p.line(C + t, C - t * 0.8 - 6, C + t - 30, C - t * 0.8 - 50, stroke="#7a2a08", stroke_width=3.0)


def _ice_cream(p):
    p.polygon([(C - 64, C - 10), (C + 64, C - 10), (C, C + 118)], fill="#e0a050", stroke="#7a4a14",
              stroke_width=6.0, stroke_linejoin="round")
    for k in range(-2, 3):
        p.line(C - 50 + (k + 2) * 25, C - 10, C + k * 6, C + 100, stroke="#a86a24", stroke_width=3.0)
    p.circle(C - 34, C - 34, 44, fill="#ffb0c8", stroke="#b04a6a", stroke_width=5.0)
    p.circle(C + 34, C - 34, 44, fill="#fff3d8", stroke="#b09a6a", stroke_width=5.0)
    p.circle(C, C - 80, 44, fill="#8a5030", stroke="#4a2410", stroke_width=5.0)
    p.circle(C + 6, C - 124 + 4, 12, fill="#e01e30")


def _gift(p):
    p.rect(C - 90, C - 30, 180, 130, fill="#3aa0e8", stroke="#124a80", stroke_width=6.0, rx=8.0)
    p.rect(C - 100, C - 60, 200, 40, fill="#52b4f4", stroke="#124a80", stroke_width=6.0, rx=8.0)
    p.rect(C - 16, C - 60, 32, 160, fill="#ffd23a", stroke="#9a7000", stroke_width=4.0)
    for side in (-1, 1):
        p.path(f"M{C},{C - 60} C{C + side * 20},{C - 110} {C + side * 80},{C - 110} {C + side * 60},{C - 70} "
               f"C{C + side * 50},{C - 56} {C + side * 20},{C - 58} {C},{C - 60} Z", fill="#ffd23a",
               stroke="#9a7000", stroke_width=5.0)


def _mug(p):
    p.path(f"M{C + 60},{C - 30} C{C + 120},{C - 30} {C + 120},{C + 60} {C + 60},{C + 56}", stroke="#b0401a",
           stroke_width=22.0, stroke_linecap="round")
    p.path(f"M{C - 80},{C - 60} L{C + 70},{C - 60} L{C + 60},{C + 96} C{C + 20},{C + 110} {C - 30},{C + 110} "
           f"{C - 70},{C + 96} Z", fill="#e8602a", stroke="#7a2808", stroke_width=6.0, stroke_linejoin="round")
    p.ellipse(C - 5, C - 60, 75, 16, fill="#6a3416", stroke="#7a2808", stroke_width=5.0)
    for x in (-30, 0, 30):
        p.path(f"M{C + x},{C - 84} C{C + x - 14},{C - 100} {C + x + 14},{C - 110} {C + x},{C - 124}", stroke="#ffffff",
               stroke_width=6.0, stroke_linecap="round", opacity=0.7)
    p.path(f"M{C - 40},{C + 20} C{C - 40},{C} {C - 10},{C} {C - 10},{C + 20} C{C - 10},{C} {C + 20},{C} {C + 20},{C + 20} "
           f"C{C + 20},{C + 44} {C - 10},{C + 56} {C - 10},{C + 64} C{C - 10},{C + 56} {C - 40},{C + 44} {C - 40},{C + 20} Z",
           fill="#ffffff", opacity=0.9)


def _horseshoe(p):
    shoe = f"M{C - 60},{C + 100} L{C - 70},{C} C{C - 80},{C - 110} {C + 80},{C - 110} {C + 70},{C} L{C + 60},{C + 100}"
    p.path(shoe, stroke="#4a5260", stroke_width=52.0, stroke_linecap="round")
    p.path(shoe, stroke="#b8c2d0", stroke_width=40.0, stroke_linecap="round")
    for x, y in ((C - 70, C + 40), (C - 70, C - 20), (C - 44, C - 66), (C + 44, C - 66), (C + 70, C - 20),
                 (C + 70, C + 40)):
        p.circle(x, y, 6, fill="#4a5260")


def _umbrella(p):
    p.path(f"M{C},{C - 20} L{C},{C + 90} C{C},{C + 120} {C - 40},{C + 120} {C - 40},{C + 92}", stroke="#4a2a14",
           stroke_width=10.0, stroke_linecap="round")
    p.path(f"M{C - 110},{C - 10} C{C - 110},{C - 100} {C + 110},{C - 100} {C + 110},{C - 10} C{C + 84},{C - 28} "
           f"{C + 58},{C - 28} {C + 36},{C - 10} C{C + 14},{C - 28} {C - 14},{C - 28} {C - 36},{C - 10} "
           f"C{C - 58},{C - 28} {C - 84},{C - 28} {C - 110},{C - 10} Z", fill="#8a4ae8", stroke="#3a1a7a",
           stroke_width=6.0, stroke_linejoin="round")
    p.path(f"M{C - 36},{C - 10} C{C - 36},{C - 60} {C - 10},{C - 90} {C},{C - 88} C{C + 10},{C - 90} {C + 36},{C - 60} "
           f"{C + 36},{C - 10}", stroke="#3a1a7a", stroke_width=4.0)
    p.circle(C, C - 90, 8, fill="#3a1a7a")


def _snowman(p):
    p.circle(C, C + 50, 62, fill="#ffffff", stroke="#7a92b0", stroke_width=6.0)
    p.circle(C, C - 40, 44, fill="#ffffff", stroke="#7a92b0", stroke_width=6.0)
    p.rect(C - 40, C - 120, 80, 50, fill="#2a2a38", rx=6.0)
    p.rect(C - 56, C - 80, 112, 14, fill="#2a2a38", rx=6.0)
    p.circle(C - 15, C - 46, 6, fill="#2a2a38")
    p.circle(C + 15, C - 46, 6, fill="#2a2a38")
    p.polygon([(C, C - 34), (C + 34, C - 26), (C, C - 22)], fill="#ff8a20")
    p.rect(C - 48, C - 4, 96, 16, fill="#e33030", rx=8.0)
    for y in (C + 30, C + 60, C + 90):
        p.circle(C, y, 6, fill="#2a2a38")


def _pinecone(p):
    p.path(f"M{C},{C - 110} C{C + 70},{C - 80} {C + 84},{C + 20} {C},{C + 112} C{C - 84},{C + 20} {C - 70},{C - 80} "
           f"{C},{C - 110} Z", fill="#8a5228", stroke="#4a2a0e", stroke_width=6.0)
    for row, y in enumerate(range(-70, 100, 30)):
        count = 3 if row % 2 else 2
        for k in range(count):
            x = (k - (count - 1) / 2) * 38
            p.path(f"M{C + x - 18},{C + y} C{C + x - 10},{C + y + 20} {C + x + 10},{C + y + 20} {C + x + 18},{C + y}",
                   fill="#b87438", stroke="#4a2a0e", stroke_width=4.0)


COLLECTIBLES = [_cherry, _acorn, _key, _bell, _crown, _gem, _mushroom, _apple, _strawberry, _candy_cane,
                _lollipop, _cupcake, _moon, _leaf, _ice_cream, _gift, _mug, _horseshoe, _umbrella, _snowman]
COLLECTIBLE_NAMES = ["cherry", "acorn", "key", "bell", "crown", "gem", "mushroom", "apple", "strawberry",
                     "candy cane", "lollipop", "cupcake", "moon", "leaf", "ice cream", "gift", "mug", "horseshoe",
                     "umbrella", "snowman"]


def collectible(kind):
    pic = Pic(256)
    # A pale halo keeps every collectible readable on both tile shades.
    pic.glow(C, C, 124, color="#fff6d8", opacity=0.7)
    with pic.group(transform=f"translate({C} {C}) scale(0.86) translate({-C} {-C})"):
        COLLECTIBLES[kind - 1](pic)
    return pic


def waffle(layers):
    """The waffle under a cell: a grid of pockets, darker with every layer."""
    pic = Pic(256)
    base = mix("#f2c27a", "#9a5a1e", (layers - 1) / 2)
    edge = mix(base, "#4a2408", 0.45)
    pic.rect(6, 6, 244, 244, fill=edge, rx=26.0)
    face = pic.linear([(0.0, mix(base, "#ffffff", 0.25)), (1.0, base)], 0, 0, 256, 256)
    pic.rect(14, 14, 228, 228, fill=face, rx=20.0)
    pockets = 4
    step = 228 / pockets
    for a in range(pockets):
        for b in range(pockets):
            x, y = 14 + a * step + 8, 14 + b * step + 8
            pic.rect(x, y, step - 16, step - 16, fill=mix(base, "#5a2c08", 0.35), rx=6.0)
            pic.rect(x + 4, y + 4, step - 20, step - 20, fill=mix(base, "#5a2c08", 0.18), rx=5.0)
    for k in range(1, layers):  # syrup drops show the extra layers
        pic.ellipse(50 + 70 * k, 40, 12, 8, fill="#7a3a08", opacity=0.55)
    return pic


def cage():
    pic = Pic(256)
    metal = pic.linear([(0.0, "#eef2f8"), (0.5, "#9aa6b8"), (1.0, "#5a6478")], 0, 0, 40, 0)
    pic.path(rounded_rect_path(14, 14, 228, 228, 30), fill="none", stroke="#3a4252", stroke_width=20.0)
    pic.path(rounded_rect_path(14, 14, 228, 228, 30), fill="none", stroke="#c8d0dc", stroke_width=11.0)
    for x in (72, 128, 184):
        pic.rect(x - 8, 18, 16, 220, fill="#3a4252", rx=7.0)
        pic.rect(x - 5, 20, 10, 216, fill="#c8d0dc", rx=5.0)
        pic.rect(x - 4, 20, 3, 216, fill="#ffffff", opacity=0.7)
    pic.rect(18, 120, 220, 16, fill="#3a4252", rx=7.0)
    pic.rect(20, 123, 216, 10, fill="#d4dae4", rx=5.0)
    for x in (72, 128, 184):
        pic.circle(x, 128, 10, fill=metal, stroke="#3a4252", stroke_width=3.0)
    return pic


def collectible_box():
    """The exit under a collectible column: a basket with a downward arrow."""
    pic = Pic(256, 128)
    pic.path(f"M20,36 L236,36 L214,118 L42,118 Z", fill="#c88a4a", stroke="#6a3a14", stroke_width=6.0,
             stroke_linejoin="round")
    for y in (60, 86):
        pic.line(30, y, 226, y, stroke="#8a5424", stroke_width=4.0)
    pic.rect(12, 24, 232, 20, fill="#e0a860", stroke="#6a3a14", stroke_width=5.0, rx=8.0)
    pic.polygon([(104, 4), (152, 4), (152, 30), (170, 30), (128, 66), (86, 30), (104, 30)], fill="#7ad65a",
                stroke="#2a6a14", stroke_width=5.0, stroke_linejoin="round")
    return pic


def pictures():
    out = {"Prefabs/Items/marshmallow": marshmallow(), "Prefabs/Items/cage_1": cage(),
           "Prefabs/Items/collectible_box": collectible_box(),
           "Prefabs/Items/rock_candy_generic": rock_candy(0),
           "Prefabs/Items/gingerbread_generic": gingerbread(0)}
    for n in range(1, 7):
        out[f"Prefabs/Items/chocolate_{n}"] = chocolate(n)
        out[f"Prefabs/Items/rock_candy_{n}"] = rock_candy(n)
        out[f"Prefabs/Items/gingerbread_{n}"] = gingerbread(n)
    for n in range(1, 21):
        out[f"Prefabs/Items/collectible_{n}"] = collectible(n)
    for n in range(1, 4):
        out[f"Prefabs/Items/waffle_{n}"] = waffle(n)
    return out
