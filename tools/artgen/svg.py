"""A small SVG writer that keeps to what the game's rasteriser draws.

Only plain shapes, paths, linear and radial gradients, strokes, opacity and
group transforms are written: no CSS, no <use>, clip paths, masks, filters or
text, which the small rasteriser the game uses would ignore.
"""
import math
import re


def num(v):
    """A coordinate with at most two decimals and no trailing zeros."""
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def attrs(**kw):
    """Keyword attributes; a trailing underscore or inner underscore maps to '-'."""
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        out.append(f'{name}="{value}"')
    return " ".join(out)


class Pic:
    """One picture: gradient definitions and a body of elements."""

    def __init__(self, width, height=None):
        self.w = width
        self.h = width if height is None else height
        self.defs = []
        self.body = []
        self._ids = 0

    # --- gradients ----------------------------------------------------------
    def _id(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    @staticmethod
    def _stops(stops):
        out = []
        for stop in stops:
            offset, color = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else 1.0
            extra = f' stop-opacity="{num(opacity)}"' if opacity != 1.0 else ""
            out.append(f'<stop offset="{num(offset)}" stop-color="{color}"{extra}/>')
        return "".join(out)

    def radial(self, stops, cx, cy, r, fx=None, fy=None):
        """A radial gradient in picture coordinates. The game's rasteriser
        draws only user-space gradients: bounding-box fractions come out as
        the last stop's flat colour."""
        gid = self._id("r")
        focus = f' fx="{num(fx)}" fy="{num(fy)}"' if fx is not None else ""
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{num(cx)}" cy="{num(cy)}" '
                         f'r="{num(r)}"{focus}>{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def linear(self, stops, x1, y1, x2, y2):
        """A linear gradient in picture coordinates (see `radial`)."""
        gid = self._id("l")
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{num(x1)}" y1="{num(y1)}" '
                         f'x2="{num(x2)}" y2="{num(y2)}">{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def glow(self, cx, cy, r, color="#ffffff", opacity=1.0, **kw):
        """A soft round glow that fades to nothing at radius r."""
        fill = self.radial([(0.0, color, opacity), (1.0, color, 0.0)], cx, cy, r)
        self.circle(cx, cy, r, fill=fill, **kw)

    def shine(self, cx, cy, rx, ry, angle=0.0, opacity=0.8):
        """A glossy highlight: nested flat ellipses read as a soft spot."""
        transform = f"rotate({num(angle)} {num(cx)} {num(cy)})" if angle else None
        for scale, alpha in ((1.0, 0.25), (0.72, 0.35), (0.42, 0.6)):
            self.ellipse(cx - (1 - scale) * rx * 0.2, cy - (1 - scale) * ry * 0.3, rx * scale, ry * scale,
                         fill="#ffffff", opacity=alpha * opacity, transform=transform)

    # --- elements -----------------------------------------------------------
    def add(self, element):
        self.body.append(element)

    def path(self, d, fill="none", **kw):
        self.add(f'<path d="{d}" {attrs(fill=fill, **kw)}/>')

    def circle(self, cx, cy, r, fill="none", **kw):
        self.add(f'<circle {attrs(cx=float(cx), cy=float(cy), r=float(r), fill=fill, **kw)}/>')

    def ellipse(self, cx, cy, rx, ry, fill="none", **kw):
        self.add(f'<ellipse {attrs(cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill, **kw)}/>')

    def rect(self, x, y, w, h, fill="none", rx=None, **kw):
        self.add(f'<rect {attrs(x=float(x), y=float(y), width=float(w), height=float(h), rx=rx, fill=fill, **kw)}/>')

    def polygon(self, points, fill="none", **kw):
        self.add(f'<polygon points="{pts(points)}" {attrs(fill=fill, **kw)}/>')

    def line(self, x1, y1, x2, y2, stroke, **kw):
        self.add(f'<line {attrs(x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), stroke=stroke, **kw)}/>')

    def embed(self, other):
        """Draws another picture's elements here, its gradients renamed so
        they cannot clash with this picture's."""
        self._ids += 1
        prefix = f"e{self._ids}_"
        rename = lambda text: re.sub(r'(id="|url\(#)', lambda m: m.group(1) + prefix, text)
        self.defs.extend(rename(d) for d in other.defs)
        self.body.extend(rename(b) for b in other.body)

    def group(self, transform=None, opacity=None):
        return _Group(self, transform, opacity)

    def text(self):
        defs = f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else ""
        body = "\n".join(self.body)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.w)}" height="{num(self.h)}" '
                f'viewBox="0 0 {num(self.w)} {num(self.h)}">\n{defs}{body}\n</svg>\n')


class _Group:
    def __init__(self, pic, transform, opacity):
        self.pic, self.transform, self.opacity = pic, transform, opacity

    def __enter__(self):
        self.pic.add(f"<g {attrs(transform=self.transform, opacity=self.opacity)}>")
        return self.pic

    def __exit__(self, *exc):
        self.pic.add("</g>")


# --- path helpers ---------------------------------------------------------------

K = 0.5523  # cubic handle length of a quarter circle


def circle_path(cx, cy, r):
    k = K * r
    return (f"M{num(cx)},{num(cy - r)} C{num(cx + k)},{num(cy - r)} {num(cx + r)},{num(cy - k)} {num(cx + r)},{num(cy)} "
            f"C{num(cx + r)},{num(cy + k)} {num(cx + k)},{num(cy + r)} {num(cx)},{num(cy + r)} "
            f"C{num(cx - k)},{num(cy + r)} {num(cx - r)},{num(cy + k)} {num(cx - r)},{num(cy)} "
            f"C{num(cx - r)},{num(cy - k)} {num(cx - k)},{num(cy - r)} {num(cx)},{num(cy - r)} Z")


def rounded_rect_path(x, y, w, h, r):
    k = (1 - K) * r
    return (f"M{num(x + r)},{num(y)} L{num(x + w - r)},{num(y)} "
            f"C{num(x + w - k)},{num(y)} {num(x + w)},{num(y + k)} {num(x + w)},{num(y + r)} "
            f"L{num(x + w)},{num(y + h - r)} "
            f"C{num(x + w)},{num(y + h - k)} {num(x + w - k)},{num(y + h)} {num(x + w - r)},{num(y + h)} "
            f"L{num(x + r)},{num(y + h)} "
            f"C{num(x + k)},{num(y + h)} {num(x)},{num(y + h - k)} {num(x)},{num(y + h - r)} "
            f"L{num(x)},{num(y + r)} C{num(x)},{num(y + k)} {num(x + k)},{num(y)} {num(x + r)},{num(y)} Z")


def polygon_path(points):
    head, *rest = points
    return f"M{num(head[0])},{num(head[1])} " + " ".join(f"L{num(x)},{num(y)}" for x, y in rest) + " Z"


def star_points(cx, cy, outer, inner, count=5, turn=-90.0):
    points = []
    for k in range(count * 2):
        radius = outer if k % 2 == 0 else inner
        angle = math.radians(turn + k * 180.0 / count)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def regular_points(cx, cy, r, count, turn=-90.0):
    return [(cx + r * math.cos(math.radians(turn + k * 360.0 / count)),
             cy + r * math.sin(math.radians(turn + k * 360.0 / count))) for k in range(count)]


def scaled_path(commands, cx, cy, r):
    """Builds a path from commands in unit coordinates around the centre:
    [("M", x, y), ("C", x1, y1, x2, y2, x, y), ("L", x, y), ("Z",)]."""
    out = []
    for cmd in commands:
        letter, *values = cmd
        coords = []
        for k in range(0, len(values), 2):
            coords.append(f"{num(cx + values[k] * r)},{num(cy + values[k + 1] * r)}")
        out.append(letter + " ".join(coords))
    return " ".join(out)


def mix(a, b, t):
    """Mixes two #rrggbb colours; t = 0 gives a."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))
