"""The online screens: the frame a friend's picture sits in on the map, the
face shown until a picture has arrived, the card of a leaderboard row, and the
more-games button's frame (listed in assets/Art/UI/README.md)."""
import screens
from svg import Pic, rounded_rect_path


def friend_frame():
    """96: a round white frame with a blue rim and a small pin at the foot;
    the picture (64 across) is drawn in its middle."""
    pic = Pic(96)
    pic.polygon([(38, 80), (58, 80), (48, 95)], fill="#1d4f9a")
    pic.circle(48, 46, 44, fill="#000000", opacity=0.25)
    pic.circle(48, 44, 42, fill="#1d4f9a")
    pic.circle(48, 44, 36, fill="#ffffff")
    return pic


def avatar():
    """128: a plain head and shoulders on a soft blue disc."""
    pic = Pic(128)
    pic.circle(64, 64, 64, fill=pic.linear([(0.0, "#cfe3ff"), (1.0, "#8fb6ec")], 0, 0, 0, 128))
    pic.circle(64, 50, 24, fill="#f4f8ff")
    pic.path("M 22 118 C 26 84 102 84 106 118 Z", fill="#f4f8ff")
    return pic


def row_card():
    """200 x 160: the cream card of one leaderboard row, with a darker place
    for the picture at the top."""
    pic = Pic(200, 160)
    pic.path(rounded_rect_path(4, 6, 192, 150, 22), fill="#000000", opacity=0.2)
    pic.path(rounded_rect_path(2, 2, 196, 150, 22), fill=screens.WOOD[1])
    pic.path(rounded_rect_path(8, 8, 184, 138, 18), fill="#fff4dc")
    pic.circle(100, 48, 36, fill="#ead2a8")
    return pic


def more_games():
    """128: a round purple frame for the other game's icon."""
    pic = Pic(128)
    pic.circle(64, 67, 60, fill="#000000", opacity=0.3)
    pic.circle(64, 64, 60, fill="#6a3aa8")
    pic.circle(64, 64, 52, fill="#ffffff")
    return pic


def pictures():
    return {
        "UI/Online/friend_frame": friend_frame(),
        "UI/Online/avatar": avatar(),
        "UI/Online/row_card": row_card(),
        "UI/Online/more_games": more_games(),
    }
