"""Effects: single pictures that the effect pool shows, scales and fades."""
import math

from pieces import COLORS, PALETTE, SHAPES, C, R
from svg import Pic, mix, star_points

WORDS = {c: c.capitalize() for c in COLORS}


def crumb_burst(color):
    """A cookie breaking: a flash and crumbs of its colour flying out."""
    light, base, dark, rim = PALETTE[color]
    pic = Pic(256)
    pic.glow(C, C, 90, color=light, opacity=0.8)
    pic.glow(C, C, 44, color="#ffffff", opacity=0.9)
    for k in range(12):
        angle = math.radians(k * 30 + (k % 3) * 7)
        dist = 70 + (k * 37) % 40
        x, y = C + dist * math.cos(angle), C + dist * math.sin(angle)
        size = 10 + (k * 13) % 9
        shard = [(x + size * math.cos(angle + a), y + size * math.sin(angle + a)) for a in (0, 2.2, 3.6, 4.9)]
        pic.polygon(shard, fill=base if k % 3 else "#4a2814", stroke=rim, stroke_width=2.5, stroke_linejoin="round")
    for k in range(10):
        angle = math.radians(k * 36 + 18)
        pic.circle(C + 48 * math.cos(angle), C + 48 * math.sin(angle), 5, fill=light)
    return pic


def breaker_blast(color):
    """A breaker going off: a bright star burst ringed with its colour."""
    light, base, dark, rim = PALETTE[color]
    pic = Pic(256)
    pic.glow(C, C, 126, color=base, opacity=0.7)
    pic.polygon(star_points(C, C, 124, 46, count=12), fill=light, opacity=0.85)
    pic.polygon(star_points(C, C, 90, 40, count=8, turn=-67.5), fill="#ffffff", opacity=0.9)
    pic.glow(C, C, 50, color="#ffffff", opacity=1.0)
    pic.circle(C, C, 104, fill="none", stroke="#ffffff", stroke_width=6.0, opacity=0.7)
    return pic


def striped(color):
    """The line a column or row breaker sweeps: a glowing cross of beams."""
    light, base, dark, rim = PALETTE[color]
    pic = Pic(256)
    for turn in (0, 90):
        with pic.group(transform=f"rotate({turn} {C} {C})" if turn else None):
            beam = pic.linear([(0.0, base, 0.0), (0.3, base, 0.8), (0.5, "#ffffff"), (0.7, base, 0.8),
                               (1.0, base, 0.0)], C - 30, 0, C + 30, 0)
            pic.rect(C - 30, 0, 60, 256, fill=beam)
    pic.glow(C, C, 60, color="#ffffff", opacity=1.0)
    return pic


def stripe_anim(color, big):
    """The beam that runs along a column; tall, so it can be stretched."""
    light, base, dark, rim = PALETTE[color]
    width = 192 if big else 64
    pic = Pic(width, 512)
    mid = width / 2
    beam = pic.linear([(0.0, base, 0.0), (0.25, base, 0.75), (0.5, "#ffffff"), (0.75, base, 0.75),
                       (1.0, base, 0.0)], 0, 0, width, 0)
    pic.rect(0, 40, width, 472, fill=beam)
    # The leading tip: an arrow of light.
    pic.polygon([(mid, 0), (width, 60), (mid, 40), (0, 60)], fill=light, opacity=0.9)
    for k in range(6):
        y = 90 + k * 70
        pic.circle(mid + ((k % 2) * 2 - 1) * width * 0.22, y, width * 0.06, fill="#ffffff", opacity=0.8)
    # The colour's silhouette rides in the beam, for colour-blind play.
    shape = SHAPES[color][0]
    scale = width * 0.5 / 256
    with pic.group(transform=f"translate({mid:.1f} 120) scale({scale:.3f}) translate({-C} {-C})"):
        pic.path(shape(1.0), fill="#ffffff", opacity=0.85)
    return pic


def rainbow_burst():
    pic = Pic(256)
    for k, color in enumerate(COLORS):
        pic.circle(C, C, 118 - k * 15, fill="none", stroke=PALETTE[color][1], stroke_width=13.0, opacity=0.85)
    pic.glow(C, C, 40, opacity=1.0)
    pic.polygon(star_points(C, C, 36, 14), fill="#ffffff")
    return pic


def moves_ring():
    pic = Pic(256)
    pic.circle(C, C, 100, fill="none", stroke="#ffe27a", stroke_width=18.0, opacity=0.6)
    pic.circle(C, C, 100, fill="none", stroke="#ffffff", stroke_width=6.0)
    for k in range(8):
        angle = math.radians(k * 45)
        pic.polygon(star_points(C + 100 * math.cos(angle), C + 100 * math.sin(angle), 16, 6, count=4),
                    fill="#ffffff")
    return pic


def marshmallow_puff():
    pic = Pic(256)
    for k in range(9):
        angle = math.radians(k * 40)
        x, y = C + 70 * math.cos(angle), C + 70 * math.sin(angle)
        pic.circle(x, y, 26 + (k % 3) * 6, fill="#fff0f5" if k % 2 else "#f6bfd2", stroke="#e59ab4",
                   stroke_width=3.0, opacity=0.9)
    pic.glow(C, C, 60, opacity=0.9)
    return pic


def chocolate_chunks():
    pic = Pic(256)
    pic.glow(C, C, 80, color="#e6b080", opacity=0.6)
    for k in range(10):
        angle = math.radians(k * 36 + 10)
        dist = 60 + (k * 29) % 50
        x, y = C + dist * math.cos(angle), C + dist * math.sin(angle)
        s = 14 + (k * 7) % 10
        with pic.group(transform=f"rotate({k * 23} {x:.1f} {y:.1f})"):
            pic.rect(x - s, y - s * 0.8, 2 * s, 1.6 * s, fill=mix("#6a3a1a", "#2a1206", (k % 3) / 3), rx=3.0,
                     stroke="#1a0a03", stroke_width=2.5)
    return pic


def booster_active():
    pic = Pic(256)
    pic.glow(C, C, 124, color="#ffd84a", opacity=0.75)
    pic.circle(C, C, 106, fill="none", stroke="#fff6c0", stroke_width=8.0)
    pic.circle(C, C, 92, fill="none", stroke="#ffb020", stroke_width=4.0, stroke_dasharray="14,10")
    return pic


def star_explode():
    pic = Pic(256)
    pic.glow(C, C, 100, color="#ffe27a", opacity=0.8)
    for k in range(8):
        angle = math.radians(k * 45 + 22)
        x, y = C + 90 * math.cos(angle), C + 90 * math.sin(angle)
        pic.polygon(star_points(x, y, 20, 8), fill="#ffd23a", stroke="#b07800", stroke_width=3.0,
                    stroke_linejoin="round")
    pic.polygon(star_points(C, C, 54, 24), fill="#fff3a8", stroke="#c89000", stroke_width=4.0,
                stroke_linejoin="round")
    return pic


def pictures():
    out = {}
    for n, color in enumerate(COLORS, start=1):
        word = WORDS[color]
        out[f"Effects/Cookie Explosion ({word})"] = crumb_burst(color)
        out[f"Effects/Explosion ({word})"] = breaker_blast(color)
        out[f"Effects/Striped ({word})"] = striped(color)
        out[f"StripeAnim/StripeAnim{n}"] = stripe_anim(color, big=False)
        out[f"StripeAnim/BigStripeAnim{n}"] = stripe_anim(color, big=True)
    out["Effects/Rainbow"] = rainbow_burst()
    out["Effects/Moves Ring"] = moves_ring()
    out["Effects/Marshmallow Explosion"] = marshmallow_puff()
    out["Effects/Chocolate Explosion"] = chocolate_chunks()
    out["Effects/Booster Active"] = booster_active()
    out["Effects/StarExplode"] = star_explode()
    return out
