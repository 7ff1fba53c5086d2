"""House ads: the full-screen cards of an interstitial and a rewarded video,
their close button and progress bar, and the banner strip at the bottom of the
map (listed in assets/Art/Ads/README.md). The words are texts the game draws
over them; the spots left for them are noted where they are drawn.
"""
import pieces
import screens
from pieces import C
from svg import Pic, mix, rounded_rect_path, star_points

CARD_W, CARD_H = 600, 900


def _tag(pic, x, y):
    """The dark tab the "Ad" label sits on, so an ad always says it is one."""
    pic.path(rounded_rect_path(x - 34, y - 18, 68, 36, 12), fill="#2a1a10", opacity=0.85)


def _sparkle(pic, x, y, r, color="#fff6c0"):
    pic.polygon(star_points(x, y, r, r * 0.3, count=4, turn=-90.0), fill=color, opacity=0.9)


def _cookie_at(pic, color, x, y, scale):
    with pic.group(transform=f"translate({x} {y}) scale({scale}) translate({-C} {-C})"):
        pieces.cookie(pic, color)


def card(top, bottom, rim, video):
    """A portrait card: a glowing picture of the game above a cream panel for
    the words (title band at y 100..180, words from y 620)."""
    pic = Pic(CARD_W, CARD_H)
    pic.path(rounded_rect_path(6, 12, CARD_W - 12, CARD_H - 14, 44), fill="#000000", opacity=0.3)
    pic.path(rounded_rect_path(6, 4, CARD_W - 12, CARD_H - 14, 44), fill=rim)
    pic.path(rounded_rect_path(18, 16, CARD_W - 36, CARD_H - 38, 36),
             fill=pic.linear([(0.0, top), (1.0, bottom)], 0, 16, 0, 600))
    pic.glow(300, 400, 260, color="#fff6e0", opacity=0.7)
    # The title band.
    pic.path("M40,100 L560,100 L540,140 L560,180 L40,180 L60,140 Z", fill="#e0403a", stroke="#7a1010",
             stroke_width=6.0, stroke_linejoin="round")
    pic.path(rounded_rect_path(84, 108, 432, 64, 10), fill="#f25a4a")
    _tag(pic, 54, 40)
    # The game in a picture: a cake among cookies of every colour.
    with pic.group(transform="translate(300 405) scale(1.2) translate(-128 -128)"):
        pic.embed(screens.cake(2, 4))
    spots = [(96, 260, 0.42), (504, 250, 0.42), (90, 500, 0.36), (510, 510, 0.36), (200, 560, 0.3),
             (400, 565, 0.3)]
    for (x, y, s), color in zip(spots, pieces.COLORS):
        _cookie_at(pic, color, x, y, s)
    for x, y, r in ((170, 210, 16), (430, 200, 20), (300, 230, 12), (60, 390, 12), (540, 390, 14)):
        _sparkle(pic, x, y, r)
    if video:
        # A play badge: this card is a video.
        pic.circle(300, 410, 70, fill="#000000", opacity=0.35)
        pic.circle(300, 406, 66, fill="#ffffff", opacity=0.92)
        pic.polygon([(278, 370), (278, 442), (340, 406)], fill=screens.BLUE[2], stroke=screens.BLUE[2],
                    stroke_width=8.0, stroke_linejoin="round")
    # The panel for the words.
    pic.path(rounded_rect_path(40, 610, 520, 262, 28), fill="#fff8ea", stroke=mix(rim, "#ffffff", 0.2),
             stroke_width=5.0)
    pic.path(rounded_rect_path(56, 620, 488, 40, 16), fill="#ffffff", opacity=0.5)
    return pic


def close_button():
    pic = Pic(96)
    pic.circle(48, 50, 44, fill="#000000", opacity=0.3)
    pic.circle(48, 48, 42, fill="#2a1a10", opacity=0.88)
    pic.circle(48, 48, 42, fill="none", stroke="#ffffff", stroke_width=4.0)
    pic.line(32, 32, 64, 64, stroke="#ffffff", stroke_width=9.0, stroke_linecap="round")
    pic.line(64, 32, 32, 64, stroke="#ffffff", stroke_width=9.0, stroke_linecap="round")
    return pic


def progress(fill):
    pic = Pic(480, 32)
    if fill:
        grad = pic.linear([(0.0, "#fff3a8"), (0.5, "#ffc820"), (1.0, "#e09000")], 0, 4, 0, 28)
        pic.path(rounded_rect_path(4, 5, 472, 22, 11), fill=grad)
        pic.path(rounded_rect_path(10, 7, 460, 7, 4), fill="#ffffff", opacity=0.45)
    else:
        pic.path(rounded_rect_path(0, 1, 480, 30, 15), fill="#5a2e10")
        pic.path(rounded_rect_path(4, 5, 472, 22, 11), fill="#2e1606")
    return pic


def banner():
    """720 x 112: a cream strip with a cookie at the left, a play button at the
    right, the "Ad" tab at the top left; the words go in between."""
    pic = Pic(720, 112)
    pic.rect(0, 0, 720, 112, fill=screens.WOOD[1])
    pic.rect(0, 6, 720, 106, fill=pic.linear([(0.0, "#fff8ea"), (1.0, "#f6e2bd")], 0, 6, 0, 112))
    pic.rect(0, 6, 720, 20, fill="#ffffff", opacity=0.35)
    _tag(pic, 38, 26)
    _cookie_at(pic, "red", 96, 62, 0.3)
    pic.circle(676, 60, 34, fill=screens.GREEN[3])
    pic.circle(676, 58, 30, fill=pic.radial([(0.0, screens.GREEN[0]), (0.6, screens.GREEN[1]),
                                              (1.0, screens.GREEN[2])], 666, 46, 44))
    pic.polygon([(666, 44), (666, 72), (690, 58)], fill="#ffffff", stroke="#ffffff", stroke_width=4.0,
                stroke_linejoin="round")
    return pic


def pictures():
    return {
        "Ads/card_interstitial": card("#ffd9a8", "#f0a060", "#7a4218", video=False),
        "Ads/card_video": card("#b8dcff", "#6aa8f0", "#143f8a", video=True),
        "Ads/close": close_button(),
        "Ads/progress_back": progress(False),
        "Ads/progress_fill": progress(True),
        "Ads/banner": banner(),
    }
