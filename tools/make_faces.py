#!/usr/bin/env python3
# Draws the 31 expression sprites of the question master (the bald kid with the
# purple question-mark curl from assets/Sprites/loading_face.svg) into
# assets/Sprites/e_1.svg ... e_31.svg.
#
#   python3 tools/make_faces.py        # from the project root (or any directory)
#
# Every face shares the same head, ears, curl, nose, palette and outline weight;
# only the eyes, brows, mouth, cheeks and small extras change. The SVG uses only
# what nanosvg (SDL2_image) can draw: basic shapes, paths, fills, strokes,
# opacity, gradients and transforms. Plain arithmetic, no randomness, so every
# run writes byte-identical files.
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "Sprites")

INK = "#2b1d3a"
SKIN = "#ffc58d"
LID = "#f7b57c"
MOUTH = "#6b1238"
TONGUE = "#ff6f9f"
TONGUE_LINE = "#d94a7e"
BLUSH = "#ff5fa2"
CURL = "#8a5cff"
CURL_LIGHT = "#c7adff"
TEAR = "#6cc8ff"
RED = "#e8304a"
GOLD = "#ffd23f"
WHITE = "#ffffff"

# eye centres
LX, RX, EY = 132, 236, 172


def n(v):
    """Compact number formatting."""
    v = round(v, 1)
    return str(int(v)) if v == int(v) else str(v)


def pts(seq):
    return " ".join(f"{n(x)},{n(y)}" for x, y in seq)


# ---------------------------------------------------------------- primitives

def line_path(d, w=13, col=INK, cap="round"):
    return (f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{n(w)}" '
            f'stroke-linecap="{cap}" stroke-linejoin="round"/>')


def shape(d, fill, w=6, col=INK, extra=""):
    s = f' stroke="{col}" stroke-width="{n(w)}" stroke-linejoin="round"' if w else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def circle(cx, cy, r, fill, w=0, col=INK, extra=""):
    s = f' stroke="{col}" stroke-width="{n(w)}"' if w else ""
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{fill}"{s}{extra}/>'


def ellipse(cx, cy, rx, ry, fill, w=0, col=INK, extra=""):
    s = f' stroke="{col}" stroke-width="{n(w)}"' if w else ""
    return (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" '
            f'fill="{fill}"{s}{extra}/>')


def group(items, transform):
    return f'<g transform="{transform}">' + "".join(items) + "</g>"


def brow(d, w=13):
    return line_path(d, w)


def blush(op=0.45, lx=94, rx=278, y=234, rw=22, rh=13):
    return [ellipse(lx, y, rw, rh, BLUSH, extra=f' fill-opacity="{op}"'),
            ellipse(rx, y, rw, rh, BLUSH, extra=f' fill-opacity="{op}"')]


def eye(cx, cy, rx=28, ry=32, px=0, py=0, pr=13, shine=True, w=6):
    out = [ellipse(cx, cy, rx, ry, WHITE, w)]
    if pr:
        out.append(circle(cx + px, cy + py, pr, INK))
        if shine:
            out.append(circle(cx + px + pr * 0.36, cy + py - pr * 0.42, max(2.5, pr * 0.36), WHITE))
            out.append(circle(cx + px - pr * 0.38, cy + py + pr * 0.5, max(1.5, pr * 0.18), WHITE))
    return out


def chord(cx, cy, rx, ry, ly):
    t = max(-1.0, min(1.0, (ly - cy) / ry))
    return rx * math.sqrt(1 - t * t)


def upper_lid(cx, cy, rx, ry, ly, w=6):
    """Skin-coloured lid covering the eye above the line y = ly."""
    hw = chord(cx, cy, rx, ry, ly)
    large = 1 if ly > cy else 0
    d = f"M{n(cx - hw)} {n(ly)} A{n(rx)} {n(ry)} 0 {large} 1 {n(cx + hw)} {n(ly)} Z"
    return [shape(d, LID, w),
            line_path(f"M{n(cx - hw - 3)} {n(ly)} L{n(cx + hw + 3)} {n(ly)}", 7)]


def lower_lid(cx, cy, rx, ry, ly, w=6):
    """Skin-coloured lid covering the eye below the line y = ly."""
    hw = chord(cx, cy, rx, ry, ly)
    large = 1 if ly < cy else 0
    d = f"M{n(cx + hw)} {n(ly)} A{n(rx)} {n(ry)} 0 {large} 1 {n(cx - hw)} {n(ly)} Z"
    return [shape(d, LID, w),
            line_path(f"M{n(cx - hw - 2)} {n(ly)} L{n(cx + hw + 2)} {n(ly)}", 6)]


def lidded_eye(cx, cy, rx, ry, ly, px=0, py=0, pr=12, rot=0, low=None):
    items = eye(cx, cy, rx, ry, px, py, pr)
    if ly is not None:
        items += upper_lid(cx, cy, rx, ry, ly)
    if low is not None:
        items += lower_lid(cx, cy, rx, ry, low)
    if rot:
        return [group(items, f"rotate({n(rot)} {n(cx)} {n(cy)})")]
    return items


def arc_eye(cx, cy, up=True, r=25, h=26, w=10):
    """Closed eye: ^ when up, u when not."""
    dy = -h if up else h
    return [line_path(f"M{n(cx - r)} {n(cy)} Q{n(cx)} {n(cy + dy)} {n(cx + r)} {n(cy)}", w)]


def squeeze_eye(cx, cy, left_side, s=22, w=10):
    """Tightly squeezed eye: > for the left eye, < for the right one."""
    if left_side:
        p = [(cx - s, cy - s * 0.8), (cx + s * 0.8, cy), (cx - s, cy + s * 0.8)]
    else:
        p = [(cx + s, cy - s * 0.8), (cx - s * 0.8, cy), (cx + s, cy + s * 0.8)]
    return [f'<polyline points="{pts(p)}" fill="none" stroke="{INK}" stroke-width="{w}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>']


def x_eye(cx, cy, s=20, w=11):
    return [line_path(f"M{n(cx - s)} {n(cy - s)} L{n(cx + s)} {n(cy + s)} "
                      f"M{n(cx + s)} {n(cy - s)} L{n(cx - s)} {n(cy + s)}", w)]


def spiral_eye(cx, cy, r=30, turns=3.0, rot=0.0, rev=False):
    out = [circle(cx, cy, r, WHITE, 6)]
    p = []
    steps = int(turns * 28)
    for i in range(steps + 1):
        t = i / steps
        a = rot + (t * turns * 2 * math.pi) * (-1 if rev else 1)
        rr = 2 + (r - 7) * t
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    out.append(f'<polyline points="{pts(p)}" fill="none" stroke="{INK}" stroke-width="5" '
               f'stroke-linecap="round" stroke-linejoin="round"/>')
    return out


def heart_d(cx, cy, s):
    return (f"M{n(cx)} {n(cy + s * 0.95)} "
            f"C{n(cx - s * 1.5)} {n(cy + s * 0.05)} {n(cx - s * 0.95)} {n(cy - s * 1.05)} {n(cx)} {n(cy - s * 0.38)} "
            f"C{n(cx + s * 0.95)} {n(cy - s * 1.05)} {n(cx + s * 1.5)} {n(cy + s * 0.05)} {n(cx)} {n(cy + s * 0.95)} Z")


def heart(cx, cy, s, fill="#ff3d6e", w=6, rot=0, shine=True):
    items = [shape(heart_d(cx, cy, s), fill, w)]
    if shine:
        items.append(ellipse(cx - s * 0.5, cy - s * 0.35, s * 0.2, s * 0.13, WHITE,
                             extra=f' fill-opacity="0.8" transform="rotate(-35 {n(cx - s * 0.5)} {n(cy - s * 0.35)})"'))
    if rot:
        return group(items, f"rotate({n(rot)} {n(cx)} {n(cy)})")
    return "".join(items)


def star_pts(cx, cy, R, r, k=5, rot=-90):
    p = []
    for i in range(k * 2):
        a = math.radians(rot + i * 180 / k)
        rr = R if i % 2 == 0 else r
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return p


def star(cx, cy, R, fill=GOLD, w=6, ratio=0.45, rot=-90):
    return (f'<polygon points="{pts(star_pts(cx, cy, R, R * ratio, 5, rot))}" fill="{fill}" '
            f'stroke="{INK}" stroke-width="{n(w)}" stroke-linejoin="round"/>')


def sparkle(cx, cy, s, fill=WHITE, w=4):
    d = (f"M{n(cx)} {n(cy - s)} Q{n(cx + s * 0.18)} {n(cy - s * 0.18)} {n(cx + s)} {n(cy)} "
         f"Q{n(cx + s * 0.18)} {n(cy + s * 0.18)} {n(cx)} {n(cy + s)} "
         f"Q{n(cx - s * 0.18)} {n(cy + s * 0.18)} {n(cx - s)} {n(cy)} "
         f"Q{n(cx - s * 0.18)} {n(cy - s * 0.18)} {n(cx)} {n(cy - s)} Z")
    return shape(d, fill, w)


def drop(cx, cy, s, fill=TEAR, w=5, rot=0):
    """Tear/sweat drop with its tip pointing up; (cx, cy) is the centre of the round part."""
    d = (f"M{n(cx)} {n(cy - s * 1.75)} "
         f"C{n(cx + s * 0.35)} {n(cy - s * 1.0)} {n(cx + s)} {n(cy - s * 0.55)} {n(cx + s)} {n(cy)} "
         f"A{n(s)} {n(s)} 0 0 1 {n(cx - s)} {n(cy)} "
         f"C{n(cx - s)} {n(cy - s * 0.55)} {n(cx - s * 0.35)} {n(cy - s * 1.0)} {n(cx)} {n(cy - s * 1.75)} Z")
    items = [shape(d, fill, w),
             ellipse(cx - s * 0.38, cy - s * 0.1, s * 0.2, s * 0.34, WHITE, extra=' fill-opacity="0.85"')]
    if rot:
        return group(items, f"rotate({n(rot)} {n(cx)} {n(cy)})")
    return "".join(items)


def puff(circles, fill=WHITE, w=6, col=INK):
    """Cloud made of overlapping circles with one shared outline."""
    out = [circle(x, y, r + w / 2, col) for x, y, r in circles]
    out += [circle(x, y, r, fill) for x, y, r in circles]
    return out


def qmark(x, y, s, fill=CURL):
    """Small question mark drawn with the curl's own shape."""
    d = "M180 84 C180 68 188 62 202 54 C222 43 232 30 226 18 C220 6 198 2 184 10 C174 16 170 25 174 34"
    k = s / 80.0
    tf = f"translate({n(x)} {n(y)}) scale({k:.4f}) translate(-200 -60)"
    items = [line_path(d, 24, INK), line_path(d, 12, fill),
             circle(180, 116, 15, fill, 7)]
    return group(items, tf)


def note(x, y, s=1.0, fill=CURL):
    """Eighth note; (x, y) is the note head."""
    items = [ellipse(0, 0, 11, 8, fill, 5, extra=' transform="rotate(-25)"'),
             line_path("M9 -3 L9 -44", 6),
             shape("M9 -44 Q26 -38 28 -20 Q20 -30 9 -32 Z", INK, 3)]
    return group(items, f"translate({n(x)} {n(y)}) scale({s})")


def zee(x, y, s, w=7):
    p = [(x, y), (x + s, y), (x, y + s), (x + s, y + s)]
    return (f'<polyline points="{pts(p)}" fill="none" stroke="{INK}" stroke-width="{n(w + 6)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<polyline points="{pts(p)}" fill="none" stroke="{CURL}" stroke-width="{n(w)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def teeth_lines(xs, y1, y2, w=3):
    return ('<g stroke="%s" stroke-width="%s" stroke-linecap="round">' % (INK, w)
            + "".join(f'<line x1="{n(x)}" y1="{n(y1)}" x2="{n(x)}" y2="{n(y2)}"/>' for x in xs)
            + "</g>")


def plaster(cx, cy, wdt, hgt, rot):
    items = [f'<rect x="{n(cx - wdt / 2)}" y="{n(cy - hgt / 2)}" width="{n(wdt)}" height="{n(hgt)}" '
             f'rx="{n(hgt / 2)}" fill="#ffe1b0" stroke="{INK}" stroke-width="5"/>',
             f'<rect x="{n(cx - hgt * 0.45)}" y="{n(cy - hgt * 0.32)}" width="{n(hgt * 0.9)}" '
             f'height="{n(hgt * 0.64)}" rx="4" fill="#f2c48a"/>']
    for dx in (-0.3, 0.3):
        for dy in (-0.12, 0.12):
            items.append(circle(cx + dx * hgt * 0.9, cy + dy * hgt * 1.2, 1.8, "#c98f55"))
    return group(items, f"rotate({n(rot)} {n(cx)} {n(cy)})")


def gloom(x0, x1, y0, y1, count):
    out = []
    for i in range(count):
        x = x0 + (x1 - x0) * i / (count - 1)
        out.append(line_path(f"M{n(x)} {n(y0)} L{n(x)} {n(y1 + (i % 2) * 10)}", 6, "#5a63c9"))
    return out


# ----------------------------------------------------------------- the head

HEAD_BACK = """  <!-- ears -->
  <ellipse cx="48" cy="212" rx="24" ry="32" fill="#ffc58d" stroke="#2b1d3a" stroke-width="8"/>
  <path d="M42 198 q-10 14 0 28" fill="none" stroke="#d9794a" stroke-width="6" stroke-linecap="round"/>
  <ellipse cx="312" cy="212" rx="24" ry="32" fill="#ffc58d" stroke="#2b1d3a" stroke-width="8"/>
  <path d="M318 198 q10 14 0 28" fill="none" stroke="#d9794a" stroke-width="6" stroke-linecap="round"/>

  <!-- head -->
  <circle cx="180" cy="210" r="130" fill="url(#skin)" stroke="#2b1d3a" stroke-width="8"/>
"""

HEAD_TOP = """  <ellipse cx="128" cy="128" rx="44" ry="22" fill="#ffffff" fill-opacity="0.35" transform="rotate(-28 128 128)"/>

  <!-- question-mark curl of hair -->
  <path d="M180 84 C180 68 188 62 202 54 C222 43 232 30 226 18 C220 6 198 2 184 10 C174 16 170 25 174 34" fill="none" stroke="#2b1d3a" stroke-width="22" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M180 84 C180 68 188 62 202 54 C222 43 232 30 226 18 C220 6 198 2 184 10 C174 16 170 25 174 34" fill="none" stroke="#8a5cff" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M200 14 C212 14 220 20 220 26" fill="none" stroke="#c7adff" stroke-width="4" stroke-linecap="round"/>
  <path d="M150 86 q-4 -16 10 -22" fill="none" stroke="#2b1d3a" stroke-width="8" stroke-linecap="round"/>
  <path d="M210 86 q6 -12 20 -12" fill="none" stroke="#2b1d3a" stroke-width="8" stroke-linecap="round"/>
"""

NOSE = """  <!-- nose -->
  <ellipse cx="188" cy="212" rx="17" ry="13" fill="#f59c5e" stroke="#2b1d3a" stroke-width="6"/>
  <ellipse cx="183" cy="207" rx="6" ry="3.5" fill="#ffffff" fill-opacity="0.7"/>
"""

SKIN_GRAD = """    <radialGradient id="skin" cx="150" cy="160" r="190" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#ffe2bd"/>
      <stop offset="0.7" stop-color="#ffc58d"/>
      <stop offset="1" stop-color="#f59c5e"/>
    </radialGradient>
"""


def tint_grad(gid, color, y0, y1, op0, op1):
    return (f'    <linearGradient id="{gid}" x1="0" y1="{y0}" x2="0" y2="{y1}" gradientUnits="userSpaceOnUse">\n'
            f'      <stop offset="0" stop-color="{color}" stop-opacity="{op0}"/>\n'
            f'      <stop offset="1" stop-color="{color}" stop-opacity="{op1}"/>\n'
            f'    </linearGradient>\n')


class Face:
    def __init__(self, name):
        self.name = name
        self.defs = []
        self.tint = []    # over the bare head, under the shine and curl
        self.back = []    # behind the ears and head
        self.under = []   # eyes, brows: under the nose
        self.over = []    # mouth, cheeks, extras: over the nose

    def shade(self, color, y0, y1, op0, op1):
        gid = "tint"
        self.defs.append(tint_grad(gid, color, y0, y1, op0, op1))
        self.tint.append(f'<circle cx="180" cy="210" r="126" fill="url(#{gid})"/>')

    def svg(self):
        def block(items):
            return "".join(f"  {it}\n" for it in items)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="360" height="360" viewBox="0 0 360 360">\n'
                f'  <!-- question master: {self.name} -->\n'
                "  <defs>\n" + SKIN_GRAD + "".join(self.defs) + "  </defs>\n"
                + block(self.back) + HEAD_BACK + block(self.tint) + HEAD_TOP
                + "\n  <!-- eyes and brows -->\n" + block(self.under)
                + "\n" + NOSE
                + "\n  <!-- mouth, cheeks, extras -->\n" + block(self.over)
                + "</svg>\n")


# --------------------------------------------------------------- expressions

def smug():
    f = Face("smug")
    f.under += [brow("M100 132 Q130 118 160 130"), brow("M208 130 Q238 116 268 128")]
    f.under += lidded_eye(LX, 178, 28, 24, 178, px=6, py=8, pr=11)
    f.under += lidded_eye(RX, 178, 28, 24, 178, px=6, py=8, pr=11)
    f.over += blush(0.4)
    # cat-like closed smile, curled up at both ends
    f.over.append(shape("M138 258 Q186 290 240 252 Q232 276 186 280 Q150 280 138 258 Z", MOUTH, 8))
    f.over.append(shape("M146 262 Q186 284 232 258 L230 266 Q186 282 150 270 Z", WHITE, 0))
    f.over.append(line_path("M132 254 Q138 262 146 262 M246 246 Q242 256 234 258", 6))
    f.over.append(sparkle(296, 108, 14, GOLD))
    return f


def laughing():
    f = Face("laughing")
    f.under += [brow("M98 124 Q128 102 160 120"), brow("M212 120 Q244 102 274 124")]
    f.under += arc_eye(LX, 180, True, 26, 30, 11) + arc_eye(RX, 180, True, 26, 30, 11)
    # tears of joy flying off the outer corners
    f.under.append(drop(92, 182, 9, rot=-60))
    f.under.append(drop(278, 182, 9, rot=60))
    f.over += blush(0.5, y=240)
    f.over.append(shape("M106 236 Q186 254 266 236 Q262 326 186 328 Q110 326 106 236 Z", MOUTH, 8))
    f.over.append(shape("M140 308 Q150 278 186 280 Q222 278 234 306 Q214 324 186 325 Q158 324 140 308 Z", TONGUE, 0))
    f.over.append(line_path("M186 286 L186 306", 4, TONGUE_LINE))
    f.over.append(shape("M112 240 Q186 258 260 240 L256 256 Q186 276 118 256 Z", WHITE, 4))
    f.over.append(teeth_lines([150, 186, 222], 252, 264))
    # laugh lines
    for d in ("M20 150 L34 158", "M14 180 L32 182", "M340 150 L326 158", "M346 180 L328 182"):
        f.over.append(line_path(d, 7))
    return f


def winking():
    f = Face("winking")
    f.under += [brow("M100 128 Q130 108 160 124"), brow("M210 146 Q238 136 266 148")]
    f.under += eye(LX, EY, 28, 32, 4, 4, 14)
    f.under += arc_eye(RX, 178, True, 26, 22, 11)
    f.under.append(line_path("M262 174 L274 166 M260 184 L274 184", 6))
    f.over += blush(0.45)
    f.over.append(shape("M124 246 Q186 262 250 240 Q240 300 184 302 Q132 300 124 246 Z", MOUTH, 8))
    f.over.append(shape("M152 290 Q164 272 190 274 Q214 274 226 286 Q206 300 184 300 Q164 300 152 290 Z", TONGUE, 0))
    f.over.append(shape("M130 250 Q186 266 244 244 L240 258 Q186 278 136 264 Z", WHITE, 4))
    f.over.append(teeth_lines([164, 192, 218], 262, 270))
    f.over.append(sparkle(292, 120, 16, GOLD))
    f.over.append(sparkle(312, 150, 8, GOLD, 3))
    return f


def teasing():
    f = Face("teasing, tongue out")
    f.under += [brow("M100 150 Q128 140 158 152"), brow("M206 118 Q238 92 270 114")]
    f.under += squeeze_eye(LX, 176, True, 22, 11)
    f.under += eye(RX, EY, 28, 32, -4, 4, 14)
    f.over += blush(0.5)
    f.over.append(line_path("M124 256 Q186 284 252 248", 8))
    # tongue sticking out, a little to the left
    f.over.append(shape("M150 266 Q150 320 180 322 Q212 322 210 270 Q180 280 150 266 Z", TONGUE, 7))
    f.over.append(line_path("M180 282 L180 306", 5, TONGUE_LINE))
    f.over.append(line_path("M124 256 Q186 284 252 248", 8))
    f.over.append(line_path("M118 250 L128 262 M256 242 L248 254", 6))
    return f


def smirking():
    f = Face("smirking")
    f.under += [brow("M98 150 L160 146"), brow("M206 124 Q238 100 272 118")]
    f.under += lidded_eye(LX, 176, 28, 26, 172, px=10, py=6, pr=11)
    f.under += eye(RX, 172, 28, 30, 10, 4, 13)
    f.over += blush(0.3)
    f.over.append(line_path("M146 268 Q200 274 248 244", 9))
    f.over.append(line_path("M244 236 Q256 244 254 256", 6))
    f.over.append(line_path("M268 226 q14 8 10 24", 6))
    return f


def surprised():
    f = Face("surprised")
    f.under += [brow("M100 118 Q130 94 160 112"), brow("M210 112 Q240 94 270 118")]
    f.under += eye(LX, EY, 28, 34, 0, 2, 10) + eye(RX, EY, 28, 34, 0, 2, 10)
    f.over.append(ellipse(186, 274, 18, 24, MOUTH, 8))
    f.over.append(ellipse(186, 286, 10, 7, TONGUE))
    f.over += blush(0.3)
    # exclamation mark
    f.over.append(shape("M288 40 L312 44 L300 92 L290 92 Z", GOLD, 6))
    f.over.append(circle(292, 112, 9, GOLD, 6))
    return f


def shocked():
    f = Face("shocked")
    f.shade("#6a7bff", 84, 190, 0.55, 0.0)
    f.under += gloom(134, 234, 90, 106, 5)
    f.under += [brow("M104 116 Q130 100 156 112", 11), brow("M214 112 Q240 100 266 116", 11)]
    f.under += eye(LX, 174, 32, 40, 0, 0, 6, shine=False)
    f.under += eye(RX, 174, 32, 40, 0, 0, 6, shine=False)
    f.over.append(shape("M150 244 Q186 232 222 244 Q238 334 186 336 Q134 334 150 244 Z", MOUTH, 8))
    f.over.append(shape("M156 318 Q170 300 186 302 Q204 300 218 318 Q204 332 186 333 Q168 332 156 318 Z", TONGUE))
    f.over.append(shape("M154 248 Q186 238 218 248 L220 258 Q186 250 152 258 Z", WHITE, 4))
    # shock zigzags
    for sx in (1, -1):
        p = [(180 + sx * 150, 110), (180 + sx * 164, 124), (180 + sx * 150, 136), (180 + sx * 164, 150)]
        f.over.append(f'<polyline points="{pts(p)}" fill="none" stroke="{INK}" stroke-width="6" '
                      f'stroke-linecap="round" stroke-linejoin="round"/>')
    return f


def scared():
    f = Face("scared")
    f.shade("#6a7bff", 84, 200, 0.45, 0.0)
    f.under += [brow("M102 140 Q130 134 158 114"), brow("M214 114 Q242 134 270 140")]
    f.under += eye(LX, 176, 28, 30, -6, 2, 8) + eye(RX, 176, 28, 30, -6, 2, 8)
    f.under.append(drop(286, 138, 10, "#9fe0ff"))
    # chattering teeth
    f.over.append(shape("M128 266 Q136 250 150 262 Q164 250 178 262 Q192 250 206 262 Q220 250 234 262 "
                        "Q248 250 250 270 Q248 298 234 292 Q220 302 206 292 Q192 302 178 292 Q164 302 150 292 "
                        "Q136 302 128 290 Q122 278 128 266 Z", WHITE, 7))
    f.over.append(line_path("M130 278 Q144 272 158 278 T186 278 T214 278 T244 278", 4))
    f.over.append(teeth_lines([158, 186, 214], 262, 293))
    # trembling
    for sx in (1, -1):
        for i, r in enumerate((150, 162)):
            a0, a1 = math.radians(-25), math.radians(25)
            x0 = 180 + sx * r * math.cos(a0)
            y0 = 230 + r * math.sin(a0)
            x1 = 180 + sx * r * math.cos(a1)
            y1 = 230 + r * math.sin(a1)
            f.over.append(line_path(f"M{n(x0)} {n(y0)} A{r} {r} 0 0 {1 if sx > 0 else 0} {n(x1)} {n(y1)}", 5))
    return f


def crying():
    f = Face("crying")
    f.under += [brow("M104 142 Q132 136 156 116"), brow("M216 116 Q240 136 268 142")]
    f.under += eye(LX, 176, 28, 30, 0, 4, 15) + eye(RX, 176, 28, 30, 0, 4, 15)
    # welling tears along the lower lids
    f.under.append(shape("M106 184 Q132 214 158 184 Q132 198 106 184 Z", TEAR, 4, extra=' fill-opacity="0.9"'))
    f.under.append(shape("M210 184 Q236 214 262 184 Q236 198 210 184 Z", TEAR, 4, extra=' fill-opacity="0.9"'))
    f.over.append(drop(114, 236, 11))
    f.over.append(drop(256, 252, 9))
    f.over += blush(0.35, y=238)
    f.over.append(line_path("M142 290 Q152 268 166 276 Q178 282 186 272 Q194 262 206 276 Q218 284 230 290", 9))
    return f


def sobbing():
    f = Face("sobbing")
    f.under += [brow("M100 144 Q130 140 156 116", 14), brow("M216 116 Q242 140 272 144", 14)]
    # tear streams
    f.under.append(shape("M112 182 L150 182 Q152 260 142 338 L118 338 Q110 260 112 182 Z", TEAR, 6))
    f.under.append(shape("M222 182 L260 182 Q264 260 256 338 L232 338 Q222 260 222 182 Z", TEAR, 6))
    f.under.append(line_path("M124 200 Q122 250 126 300", 4, WHITE))
    f.under.append(line_path("M234 200 Q232 250 236 300", 4, WHITE))
    f.under += arc_eye(LX, 172, False, 28, 20, 12) + arc_eye(RX, 172, False, 28, 20, 12)
    # wailing mouth
    f.over.append(shape("M128 296 Q132 236 186 236 Q240 236 244 296 Q186 282 128 296 Z", MOUTH, 8))
    f.over.append(shape("M148 290 Q160 270 186 270 Q212 270 224 290 Q186 282 148 290 Z", TONGUE))
    f.over.append(shape("M150 244 Q186 236 222 244 L218 254 Q186 248 154 254 Z", WHITE, 4))
    # splashes
    f.over.append(drop(104, 330, 7, rot=-40))
    f.over.append(drop(270, 332, 7, rot=40))
    return f


def angry():
    f = Face("angry")
    f.shade("#ff2a2a", 80, 340, 0.55, 0.25)
    f.under += lidded_eye(LX, 180, 28, 26, 176, px=6, py=8, pr=9, rot=20)
    f.under += lidded_eye(RX, 180, 28, 26, 176, px=-6, py=8, pr=9, rot=-20)
    f.under += [brow("M98 126 L164 156", 16), brow("M208 156 L274 126", 16)]
    f.under.append(line_path("M178 132 L180 150 M194 132 L192 150", 5))
    # gritted teeth
    f.over.append(shape("M122 262 Q186 246 250 262 L246 300 Q186 290 126 300 Z", WHITE, 8))
    f.over.append(line_path("M124 281 Q186 268 248 281", 4))
    f.over.append(teeth_lines([146, 166, 186, 206, 226], 256, 296))
    # anger vein
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        cx, cy = 268 + sx * 9, 112 + sy * 9
        d = f"M{n(cx + sx * 10)} {n(cy)} Q{n(cx)} {n(cy)} {n(cx)} {n(cy + sy * 10)}"
        f.over.append(line_path(d, 12, INK))
        f.over.append(line_path(d, 6, "#ff3355"))
    # steam
    f.over += puff([(40, 70, 18), (62, 52, 22), (30, 44, 14), (84, 72, 12)], WHITE, 6)
    f.over += puff([(320, 70, 18), (298, 52, 22), (330, 44, 14), (276, 72, 12)], WHITE, 6)
    return f


def grumpy():
    f = Face("grumpy")
    f.under += lidded_eye(LX, 180, 28, 26, 178, px=0, py=10, pr=11)
    f.under += lidded_eye(RX, 180, 28, 26, 178, px=0, py=10, pr=11)
    f.under += [brow("M100 150 Q130 144 162 156", 16), brow("M210 156 Q242 144 272 150", 16)]
    f.under.append(line_path("M112 210 Q132 218 152 210 M216 210 Q236 218 256 210", 5, "#b8734a"))
    f.over.append(line_path("M144 290 Q186 258 228 290", 10))
    f.over.append(line_path("M160 312 Q186 304 212 312", 5, "#b8734a"))
    # little storm cloud
    f.over += puff([(52, 50, 18), (78, 38, 22), (104, 52, 16), (74, 60, 16)], "#8d8aa3", 6)
    f.over.append(f'<polyline points="{pts([(80, 72), (72, 90), (84, 90), (74, 108)])}" fill="none" '
                  f'stroke="{INK}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>')
    f.over.append(f'<polyline points="{pts([(80, 72), (72, 90), (84, 90), (74, 108)])}" fill="none" '
                  f'stroke="{GOLD}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
    return f


def sulking():
    f = Face("sulking")
    f.under += [brow("M102 148 Q130 140 156 126"), brow("M214 138 Q244 132 270 142")]
    f.under += lidded_eye(LX, 178, 28, 28, 166, px=-13, py=4, pr=11)
    f.under += lidded_eye(RX, 178, 28, 28, 166, px=-13, py=4, pr=11)
    # puffed cheeks
    f.over.append(ellipse(98, 240, 30, 24, BLUSH, extra=' fill-opacity="0.5"'))
    f.over.append(ellipse(274, 240, 30, 24, BLUSH, extra=' fill-opacity="0.5"'))
    f.over.append(line_path("M76 222 Q66 240 78 258", 5))
    f.over.append(line_path("M296 222 Q306 240 294 258", 5))
    # pout
    f.over.append(shape("M166 280 Q186 270 206 280 Q204 294 186 294 Q168 294 166 280 Z", "#f59c5e", 6))
    f.over.append(line_path("M154 286 Q186 258 218 286", 9))
    f.over += puff([(238, 300, 8), (252, 308, 10), (266, 300, 7)], WHITE, 4)
    # scribble above
    p = []
    for i in range(161):
        t = i / 160 * 4 * math.pi
        p.append((76 + 30 * math.cos(t) + 8 * math.cos(4.3 * t), 50 + 16 * math.sin(t) + 8 * math.sin(4.3 * t)))
    f.over.append(f'<polyline points="{pts(p)}" fill="none" stroke="{INK}" stroke-width="6" '
                  f'stroke-linecap="round" stroke-linejoin="round"/>')
    return f


def dizzy():
    f = Face("dizzy")
    f.under += [brow("M100 130 Q116 118 130 130 T160 128"), brow("M210 128 Q226 118 240 130 T270 130")]
    f.under += spiral_eye(LX, 176, 30, 3.0, 0.0) + spiral_eye(RX, 176, 30, 3.0, math.pi, True)
    f.over.append(shape("M138 266 Q152 250 166 266 Q180 282 194 266 Q208 250 222 266 Q236 282 246 268 "
                        "Q236 300 196 300 Q146 302 138 266 Z", MOUTH, 7))
    f.over.append(shape("M196 300 Q222 298 234 286 Q232 318 214 318 Q198 318 196 300 Z", TONGUE, 5))
    f.over += blush(0.35)
    # orbit with stars
    f.over.append(ellipse(180, 64, 120, 28, "none", 4))
    f.over.append(star(68, 70, 18, GOLD, 5))
    f.over.append(star(290, 56, 16, GOLD, 5, rot=-70))
    f.over.append(star(130, 38, 12, GOLD, 4, rot=-110))
    return f


def knocked_out():
    f = Face("knocked out")
    # bump on the head
    f.over.append(circle(258, 98, 32, "#ff8f72", 8))
    f.over.append(ellipse(248, 86, 11, 7, WHITE, extra=' fill-opacity="0.75" transform="rotate(-30 248 86)"'))
    for d in ("M296 58 L310 46", "M302 80 L320 76", "M276 50 L282 34"):
        f.over.append(line_path(d, 6))
    f.over.append(plaster(108, 112, 60, 22, -40))
    f.over.append(plaster(108, 112, 60, 22, 40))
    f.under += x_eye(LX, 178, 20, 12) + x_eye(RX, 178, 20, 12)
    f.under += [brow("M104 134 Q130 126 156 134", 10), brow("M214 134 Q240 126 266 134", 10)]
    # slack mouth with tongue hanging
    f.over.append(shape("M140 266 Q186 252 236 270 Q220 292 186 290 Q152 290 140 266 Z", MOUTH, 8))
    f.over.append(shape("M176 280 Q176 330 200 330 Q224 330 222 282 Q200 290 176 280 Z", TONGUE, 7))
    f.over.append(line_path("M199 292 L199 316", 4, TONGUE_LINE))
    return f


def black_eye():
    f = Face("black eye")
    f.under.append(ellipse(LX, 180, 44, 42, "#6b4a9e", extra=' fill-opacity="0.75"'))
    f.under.append(ellipse(LX, 180, 36, 34, "#3c2a66", extra=' fill-opacity="0.55"'))
    f.under += lidded_eye(LX, 182, 26, 24, 184, px=4, py=8, pr=10)
    f.under += eye(RX, 174, 28, 32, -4, 4, 14)
    f.under.append(shape("M210 186 Q236 210 262 186 Q236 198 210 186 Z", TEAR, 4))
    f.under += [brow("M94 138 Q128 146 160 138", 14), brow("M212 128 Q240 116 268 130")]
    f.over.append(plaster(268, 250, 56, 20, -30))
    # wincing crooked mouth, one tooth knocked out
    f.over.append(shape("M134 272 Q160 256 186 266 Q214 256 240 270 Q232 296 188 294 Q142 296 134 272 Z", MOUTH, 8))
    f.over.append(shape("M142 272 Q162 262 176 268 L176 280 L142 280 Z", WHITE, 0))
    f.over.append(shape("M198 268 Q214 262 232 272 L230 280 L198 280 Z", WHITE, 0))
    f.over.append(line_path("M142 280 L176 280 M198 280 L230 280", 3))
    f.over.append(teeth_lines([160, 214], 266, 280))
    f.over.append(shape("M134 272 Q160 256 186 266 Q214 256 240 270 Q232 296 188 294 Q142 296 134 272 Z", "none", 8))
    f.over.append(star(80, 120, 13, GOLD, 4))
    return f


def nervous():
    f = Face("sweating nervously")
    f.under += [brow("M102 132 Q130 128 156 110"), brow("M216 110 Q242 128 270 132")]
    f.under += eye(LX, 176, 28, 30, 12, 0, 9) + eye(RX, 176, 28, 30, 12, 0, 9)
    f.over.append(shape("M122 256 Q186 272 250 256 Q246 294 186 296 Q126 294 122 256 Z", WHITE, 8))
    f.over.append(line_path("M126 274 Q186 284 246 274", 4))
    f.over.append(teeth_lines([144, 166, 186, 206, 228], 262, 292))
    f.over.append(shape("M122 256 Q186 272 250 256 Q246 294 186 296 Q126 294 122 256 Z", "none", 8))
    f.over += blush(0.3, y=238)
    f.over.append(drop(92, 120, 16, "#9fe0ff", 6))
    f.over.append(drop(284, 160, 12, "#9fe0ff", 5))
    f.over.append(drop(110, 82, 8, "#9fe0ff", 4))
    return f


def thinking():
    f = Face("thinking")
    f.under += [brow("M100 146 L160 144"), brow("M208 120 Q238 96 270 114")]
    f.under += eye(LX, 174, 28, 32, 10, -12, 12) + eye(RX, 174, 28, 32, 10, -12, 12)
    f.over.append(line_path("M158 276 Q176 266 194 274 Q212 282 226 266", 9))
    f.over.append(line_path("M226 266 L234 262", 6))
    # thought bubble
    f.over.append(circle(266, 98, 6, WHITE, 5))
    f.over.append(circle(284, 80, 9, WHITE, 5))
    f.over += puff([(300, 42, 20), (326, 40, 18), (318, 58, 16), (284, 54, 14), (340, 56, 12)], WHITE, 6)
    for x in (298, 314, 330):
        f.over.append(circle(x, 48, 4, INK))
    return f


def confused():
    f = Face("confused")
    f.under += [brow("M98 118 Q128 94 160 114"), brow("M210 146 Q240 140 270 152")]
    f.under += eye(LX, 170, 30, 36, -6, -2, 12) + eye(RX, 180, 22, 22, 4, 2, 8)
    f.over.append(line_path("M146 278 L162 268 L178 280 L194 268 L210 280 L226 270", 8))
    f.over.append(qmark(300, 70, 50, CURL))
    f.over.append(qmark(60, 62, 36, "#ff5fa2"))
    return f


def sleepy():
    f = Face("sleepy, yawning")
    f.under += [brow("M104 148 Q130 144 156 150", 11), brow("M216 150 Q242 144 268 148", 11)]
    f.under += lidded_eye(LX, 182, 28, 24, 196, px=0, py=14, pr=10)
    f.under += lidded_eye(RX, 182, 28, 24, 196, px=0, py=14, pr=10)
    f.under.append(line_path("M110 214 Q132 222 154 214 M214 214 Q236 222 258 214", 5, "#b07ab8"))
    f.under.append(drop(270, 200, 6, TEAR, 4))
    f.over.append(ellipse(186, 282, 26, 34, MOUTH, 8))
    f.over.append(shape("M166 300 Q176 288 186 290 Q198 288 206 300 Q198 314 186 314 Q174 314 166 300 Z", TONGUE))
    f.over.append(zee(262, 80, 22, 6))
    f.over.append(zee(298, 46, 30, 7))
    return f


def in_love():
    f = Face("in love")
    f.under += [brow("M102 120 Q130 104 158 118", 11), brow("M214 118 Q242 104 270 120", 11)]
    f.under.append(heart(LX, 174, 30))
    f.under.append(heart(RX, 174, 30))
    f.over += blush(0.6, y=238, rw=26, rh=15)
    f.over.append(shape("M144 256 Q186 268 228 256 Q222 298 186 298 Q150 298 144 256 Z", MOUTH, 8))
    f.over.append(shape("M160 286 Q172 272 186 274 Q202 272 214 286 Q202 296 186 296 Q170 296 160 286 Z", TONGUE))
    f.over.append(heart(62, 66, 18, rot=-20))
    f.over.append(heart(300, 52, 22, rot=15))
    f.over.append(heart(326, 110, 11, rot=25))
    return f


def star_struck():
    f = Face("star-struck")
    f.under += [brow("M100 118 Q130 98 160 114"), brow("M212 114 Q242 98 272 118")]
    f.under += [ellipse(LX, 174, 30, 32, WHITE, 6), ellipse(RX, 174, 30, 32, WHITE, 6)]
    f.under.append(star(LX, 177, 27, GOLD, 6, 0.48))
    f.under.append(star(RX, 177, 27, GOLD, 6, 0.48))
    f.under.append(circle(LX - 6, 170, 4, WHITE))
    f.under.append(circle(RX - 6, 170, 4, WHITE))
    f.over.append(shape("M114 240 Q186 256 258 240 Q252 316 186 318 Q120 316 114 240 Z", MOUTH, 8))
    f.over.append(shape("M146 302 Q156 280 186 282 Q216 280 226 300 Q208 316 186 316 Q164 316 146 302 Z", TONGUE))
    f.over.append(shape("M120 244 Q186 260 252 244 L248 258 Q186 276 126 258 Z", WHITE, 4))
    f.over.append(teeth_lines([156, 186, 216], 254, 266))
    f.over += blush(0.45, y=238)
    f.over.append(sparkle(56, 84, 18, GOLD))
    f.over.append(sparkle(310, 78, 22, GOLD))
    f.over.append(sparkle(322, 134, 10, GOLD, 3))
    f.over.append(sparkle(36, 130, 10, GOLD, 3))
    return f


def cool():
    f = Face("cool, sunglasses")
    f.under.append(brow("M208 118 Q240 94 272 112"))
    f.under.append(brow("M98 136 Q130 130 162 138"))
    lens_l = "M92 156 L170 156 Q172 200 142 204 Q100 206 92 156 Z"
    lens_r = "M200 156 L280 156 Q276 206 234 204 Q202 200 200 156 Z"
    f.under.append(line_path("M66 176 L92 160 M306 176 L280 160", 8))
    f.under.append(shape(lens_l, "#1c1428", 8))
    f.under.append(shape(lens_r, "#1c1428", 8))
    f.under.append(line_path("M166 160 Q186 150 204 160", 8))
    f.under.append(line_path("M88 156 L284 156", 10))
    for x in (104, 212):
        f.under.append(shape(f"M{x} 164 L{x + 20} 164 L{x + 6} 192 L{x - 6} 190 Z", WHITE, 0, extra=' fill-opacity="0.45"'))
        f.under.append(shape(f"M{x + 30} 164 L{x + 38} 164 L{x + 22} 196 L{x + 16} 196 Z", WHITE, 0, extra=' fill-opacity="0.3"'))
    f.over.append(line_path("M146 270 Q200 280 246 252", 9))
    f.over.append(shape("M196 272 Q222 268 240 258 Q236 274 214 278 Z", WHITE, 4))
    f.over.append(sparkle(272, 150, 14, WHITE, 4))
    return f


def nerd():
    f = Face("nerd, glasses")
    f.under += [brow("M98 120 Q130 104 160 116"), brow("M212 116 Q244 104 274 120")]
    f.under += eye(LX, 176, 24, 26, 0, 2, 12) + eye(RX, 176, 24, 26, 0, 2, 12)
    f.under.append(circle(LX, 176, 40, "#bfe6ff", 9, extra=' fill-opacity="0.25"'))
    f.under.append(circle(RX, 176, 40, "#bfe6ff", 9, extra=' fill-opacity="0.25"'))
    f.under.append(line_path("M170 170 Q184 160 198 170", 8))
    f.under.append(line_path("M92 170 L70 180 M276 170 L298 180", 8))
    f.under.append(line_path("M112 152 Q120 146 128 148", 5, WHITE))
    f.under.append(line_path("M216 152 Q224 146 232 148", 5, WHITE))
    # freckles
    for x, y in ((100, 236), (112, 246), (92, 250), (272, 236), (260, 246), (280, 250)):
        f.over.append(circle(x, y, 3.5, "#c9794a"))
    f.over.append(line_path("M140 262 Q186 290 232 262", 8))
    f.over.append(f'<rect x="168" y="270" width="17" height="22" rx="3" fill="{WHITE}" stroke="{INK}" stroke-width="5"/>')
    f.over.append(f'<rect x="187" y="270" width="17" height="22" rx="3" fill="{WHITE}" stroke="{INK}" stroke-width="5"/>')
    f.over.append(line_path("M140 262 Q186 290 232 262", 8))
    return f


def cross_eyed():
    f = Face("silly, cross-eyed")
    f.under += [brow("M100 120 Q130 100 160 122"), brow("M210 140 Q240 148 270 136")]
    f.under += eye(LX, 172, 30, 34, 17, 8, 12) + eye(RX, 176, 26, 28, -14, 6, 11)
    f.over.append(shape("M118 250 Q186 262 258 236 Q250 310 196 314 Q132 314 118 250 Z", MOUTH, 8))
    f.over.append(shape("M150 300 Q166 280 196 282 Q226 280 238 292 Q222 312 196 312 Q168 312 150 300 Z", TONGUE))
    f.over.append(f'<rect x="172" y="251" width="24" height="22" rx="4" fill="{WHITE}" stroke="{INK}" stroke-width="5"/>')
    f.over.append(shape("M118 250 Q186 262 258 236 Q250 310 196 314 Q132 314 118 250 Z", "none", 8))
    f.over.append(drop(138, 322, 7, "#bfe6ff", 4, rot=180))
    f.over += blush(0.45)
    return f


def whistling():
    f = Face("whistling innocently")
    f.under += [brow("M100 124 Q130 108 160 120"), brow("M212 118 Q242 104 272 122")]
    f.under += eye(LX, 174, 28, 32, -10, -12, 12) + eye(RX, 174, 28, 32, -10, -12, 12)
    f.over += blush(0.4)
    f.over.append(ellipse(214, 274, 18, 17, "#ff7fa6", 8))
    f.over.append(ellipse(214, 274, 7, 6, MOUTH))
    f.over.append(line_path("M176 262 Q188 254 194 268", 6))
    f.over.append(line_path("M240 266 Q252 262 262 268 M242 282 Q254 286 262 280", 5))
    f.over.append(note(276, 314, 1.1))
    f.over.append(note(318, 292, 0.85))
    f.over.append(note(312, 346, 0.6))
    return f


def evil():
    f = Face("evil grin")
    f.shade("#5a2a8a", 80, 210, 0.5, 0.0)
    f.under += lidded_eye(LX, 182, 28, 24, 180, px=4, py=6, pr=7, rot=22, low=196)
    f.under += lidded_eye(RX, 182, 28, 24, 180, px=-4, py=6, pr=7, rot=-22, low=196)
    f.under += [brow("M96 130 Q132 136 166 162", 16), brow("M206 162 Q240 136 276 130", 16)]
    mouth = "M100 232 Q186 290 272 232 Q250 330 186 330 Q122 330 100 232 Z"
    f.over.append(shape(mouth, MOUTH, 8))
    top = [(106, 240)]
    xs = [118, 134, 152, 170, 188, 206, 224, 242, 258]
    for i, x in enumerate(xs):
        t = (x - 100) / 172
        yb = 232 + 4 * 58 * t * (1 - t) * 0.5 + 2
        top.append((x, yb + (18 if i % 2 == 0 else 0)))
    top.append((266, 240))
    f.over.append(f'<polygon points="{pts(top)}" fill="{WHITE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    bot = [(140, 316), (150, 298), (164, 320), (182, 300), (198, 322), (214, 300), (228, 318), (236, 302), (240, 318)]
    f.over.append(f'<polygon points="{pts(bot)}" fill="{WHITE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    f.over.append(shape(mouth, "none", 8))
    f.over.append(line_path("M94 222 Q98 236 108 238 M278 222 Q274 236 264 238", 6))
    return f


def pleading():
    f = Face("pleading puppy eyes")
    f.under += [brow("M104 140 Q132 134 154 112", 11), brow("M218 112 Q240 134 268 140", 11)]
    for cx in (LX, RX):
        f.under.append(ellipse(cx, 176, 32, 38, WHITE, 6))
        f.under.append(circle(cx, 182, 24, INK))
        f.under.append(circle(cx + 8, 170, 9, WHITE))
        f.under.append(circle(cx - 9, 192, 5, WHITE))
        f.under.append(circle(cx + 10, 194, 3, WHITE))
        f.under.append(shape(f"M{cx - 28} 196 Q{cx} 226 {cx + 28} 196 Q{cx} 208 {cx - 28} 196 Z",
                             TEAR, 3, extra=' fill-opacity="0.85"'))
    f.over += blush(0.5, y=240)
    f.over.append(line_path("M162 282 Q174 270 186 280 Q198 270 210 282", 7))
    f.over.append(sparkle(70, 130, 12, WHITE, 4))
    f.over.append(sparkle(302, 130, 12, WHITE, 4))
    return f


def embarrassed():
    f = Face("embarrassed, blushing")
    f.under += [brow("M104 138 Q130 132 156 120", 11), brow("M216 120 Q242 132 268 138", 11)]
    f.under += lidded_eye(LX, 178, 26, 28, None, px=8, py=12, pr=10, low=192)
    f.under += lidded_eye(RX, 178, 26, 28, None, px=8, py=12, pr=10, low=192)
    f.under.append(ellipse(186, 232, 124, 28, "#ff3d6e", extra=' fill-opacity="0.45"'))
    for x in (80, 100, 120, 248, 268, 288):
        f.under.append(line_path(f"M{x} 246 L{x + 12} 222", 5, "#d92b5c"))
    f.over.append(line_path("M152 282 Q162 272 172 282 T192 282 T212 282 T230 280", 7))
    f.over.append(drop(282, 136, 11, "#9fe0ff", 5))
    for x in (40, 62):
        f.over.append(line_path(f"M{x} 110 q-8 -10 0 -20 q8 -10 0 -20", 6))
    for x in (298, 320):
        f.over.append(line_path(f"M{x} 110 q8 -10 0 -20 q-8 -10 0 -20", 6))
    return f


def sneezing():
    f = Face("sneezing")
    f.under += [brow("M104 146 Q130 130 158 150", 13), brow("M214 150 Q242 130 268 146", 13)]
    f.under += squeeze_eye(LX, 176, True, 22, 11) + squeeze_eye(RX, 176, False, 22, 11)
    f.under.append(line_path("M100 200 Q110 206 120 200 M252 200 Q262 206 272 200", 4))
    # red, tickly nose (drawn over the nose)
    f.over.append(ellipse(188, 214, 16, 11, "#ff3b3b", extra=' fill-opacity="0.45"'))
    f.over.append(shape("M130 252 Q186 244 242 252 Q250 306 186 312 Q122 306 130 252 Z", MOUTH, 8))
    f.over.append(shape("M150 298 Q166 282 186 284 Q206 282 222 298 Q206 310 186 310 Q166 310 150 298 Z", TONGUE))
    f.over.append(shape("M136 254 Q186 246 236 254 L234 264 Q186 258 138 264 Z", WHITE, 4))
    # spray
    f.over += puff([(288, 288, 18), (312, 270, 14), (312, 304, 15), (334, 288, 11)], "#e6f6ff", 6)
    for x, y, s in ((270, 256, 7), (336, 252, 6), (340, 322, 6), (276, 324, 6), (300, 336, 5)):
        f.over.append(circle(x, y, s, "#9fe0ff", 4))
    for d in ("M250 246 L278 236", "M256 320 L280 334"):
        f.over.append(line_path(d, 6))
    return f


def proud():
    f = Face("proud, victorious")
    f.under += [brow("M98 130 Q128 112 160 126", 14), brow("M212 126 Q244 112 274 130", 14)]
    f.under += arc_eye(LX, 178, True, 24, 18, 11) + arc_eye(RX, 178, True, 24, 18, 11)
    f.over += blush(0.45)
    f.over.append(shape("M118 248 Q186 264 254 248 Q246 294 186 296 Q126 294 118 248 Z", WHITE, 8))
    f.over.append(line_path("M124 268 Q186 282 248 268", 4))
    f.over.append(teeth_lines([150, 172, 194, 216, 236], 254, 290))
    f.over.append(shape("M118 248 Q186 264 254 248 Q246 294 186 296 Q126 294 118 248 Z", "none", 8))
    # crown, tilted on the side of the head
    crown = [(-40, 20), (-46, -26), (-22, -4), (0, -36), (22, -4), (46, -26), (40, 20)]
    items = [f'<polygon points="{pts(crown)}" fill="{GOLD}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>',
             f'<rect x="-42" y="8" width="84" height="14" rx="4" fill="#ffb020" stroke="{INK}" stroke-width="6"/>',
             circle(0, -4, 6, RED, 4), circle(-46, -28, 5, GOLD, 4), circle(0, -38, 5, GOLD, 4),
             circle(46, -28, 5, GOLD, 4)]
    f.over.append(group(items, "translate(108 78) rotate(-22)"))
    f.over.append(sparkle(300, 96, 18, GOLD))
    f.over.append(sparkle(330, 140, 10, GOLD, 3))
    f.over.append(sparkle(44, 140, 10, GOLD, 3))
    return f


FACES = [smug, laughing, winking, teasing, smirking, surprised, shocked, scared,
         crying, sobbing, angry, grumpy, sulking, dizzy, knocked_out, black_eye,
         nervous, thinking, confused, sleepy, in_love, star_struck, cool, nerd,
         cross_eyed, whistling, evil, pleading, embarrassed, sneezing, proud]


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, make in enumerate(FACES, 1):
        face = make()
        path = os.path.join(OUT, f"e_{i}.svg")
        with open(path, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(face.svg())
        print(f"e_{i}.svg  {face.name}")


if __name__ == "__main__":
    main()
