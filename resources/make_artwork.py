#!/usr/bin/env python3
"""Draws Tavrenn's artwork: the program icon (CardIcon, 32 and 48 pixels, and
an SVG of the same design for the desktop), the start-up picture IntroScr
(291 x 162) and the banner CopyRight (320 x 50).

Only the standard library is used: shapes are rendered from signed distance
functions with analytic anti-aliasing, text from a small stroke alphabet, and
the PNG files are written with zlib. Run it from anywhere; it writes next to
itself. The output is deterministic, so a rerun changes no committed byte.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The palette: a deep teal card, a gold chip, a green reconciled mark.
TEAL_DARK = (15, 61, 92)
TEAL_LIGHT = (33, 112, 145)
GOLD_LIGHT = (247, 214, 120)
GOLD_DARK = (214, 160, 56)
GREEN = (46, 158, 91)
WHITE = (255, 255, 255)
INK = (22, 50, 74)
GREY_TEXT = (96, 110, 122)
PAPER_LINE = (190, 214, 232)
MARGIN_RED = (214, 92, 92)


class Canvas:
    """An RGBA picture of floats 0..1; every shape is blended over it."""

    def __init__(self, width, height, background=None, scale=1):
        # Shapes are given in the picture's own units; scale is how many
        # pixels each unit gets (2 for the pictures of high-density screens),
        # so that one design gives both sizes, each drawn sharp.
        self.scale = scale
        self.width = width * scale
        self.height = height * scale
        fill = [0.0, 0.0, 0.0, 0.0] if background is None else [c / 255 for c in background] + [1.0]
        self.px = [list(fill) for _ in range(self.width * self.height)]

    def blend(self, x, y, colour, alpha):
        if alpha <= 0.0:
            return
        p = self.px[y * self.width + x]
        r, g, b = (c / 255 for c in colour)
        out_a = alpha + p[3] * (1 - alpha)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            p[i] = (c * alpha + p[i] * p[3] * (1 - alpha)) / out_a
        p[3] = out_a

    def shade(self, box, distance, colour, opacity=1.0, softness=0.0):
        """Fills where distance(x, y) < 0. colour is an RGB tuple or a function
        of (x, y). softness > 0 blurs the edge over that many pixels."""
        k = self.scale
        x0, y0, x1, y1 = (v * k for v in box)
        x0, y0 = max(0, int(math.floor(x0)) - 2 * k), max(0, int(math.floor(y0)) - 2 * k)
        x1, y1 = min(self.width, int(math.ceil(x1)) + 2 * k), min(self.height, int(math.ceil(y1)) + 2 * k)
        for y in range(y0, y1):
            for x in range(x0, x1):
                cx, cy = (x + 0.5) / k, (y + 0.5) / k
                d = distance(cx, cy) * k
                if softness > 0:
                    cover = min(1.0, max(0.0, 0.5 - d / (2 * softness * k)))
                else:
                    cover = min(1.0, max(0.0, 0.5 - d))
                if cover > 0:
                    col = colour(cx, cy) if callable(colour) else colour
                    self.blend(x, y, col, cover * opacity)

    def png(self):
        rows = []
        for y in range(self.height):
            row = bytearray([0])
            for x in range(self.width):
                p = self.px[y * self.width + x]
                row += bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in p)
            rows.append(bytes(row))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


# ---- Shapes -------------------------------------------------------------------

def rounded_rect(left, top, right, bottom, radius):
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - radius, (bottom - top) / 2 - radius

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - radius

    return (left, top, right, bottom), d


def circle(cx, cy, r):
    return (cx - r, cy - r, cx + r, cy + r), lambda x, y: math.hypot(x - cx, y - cy) - r


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def strokes(polylines, width):
    """Round-capped strokes along polylines of (x, y) points."""
    segs = []
    for line in polylines:
        if len(line) == 1:
            segs.append((line[0], line[0]))
        segs.extend(zip(line, line[1:]))
    xs = [p[0] for s in segs for p in s]
    ys = [p[1] for s in segs for p in s]
    box = (min(xs) - width, min(ys) - width, max(xs) + width, max(ys) + width)

    def d(x, y):
        return min(segment_distance(x, y, a[0], a[1], b[0], b[1]) for a, b in segs) - width / 2

    return box, d


def vertical_gradient(top, bottom, y0, y1):
    def colour(x, y):
        t = max(0.0, min(1.0, (y - y0) / max(1e-6, y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))

    return colour


def diagonal_gradient(start, end, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def colour(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return tuple(a + (b - a) * t for a, b in zip(start, end))

    return colour


# ---- Lettering --------------------------------------------------------------------
# Capitals, digits and a little punctuation on a grid 4 wide and 6 high (the
# baseline at 6). Each glyph is a list of polylines; a one-point line is a dot.

O_SHAPE = [(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]
P_SHAPE = [(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]
GLYPHS = {
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.7, 4), (3.3, 4)]],
    "B": [[(0, 3), (0, 0), (3, 0), (3.8, 0.8), (3.8, 2.2), (3, 3), (0, 3), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "D": [[(0, 0), (0, 6), (2.5, 6), (4, 4.5), (4, 1.5), (2.5, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.5), (2.5, 3.5)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(1, 0), (3, 0)], [(2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "J": [[(4, 0), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3.5)], [(1.3, 2.7), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3.5), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [O_SHAPE],
    "P": [P_SHAPE],
    "Q": [O_SHAPE, [(2.5, 4.5), (4, 6.2)]],
    "R": [P_SHAPE, [(2, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "W": [[(0, 0), (1, 6), (2, 2.5), (3, 6), (4, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
    "0": [O_SHAPE, [(0.6, 5), (3.4, 1)]],
    "1": [[(1, 1), (2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "2": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (0, 6), (4, 6)]],
    "3": [[(0, 0), (4, 0), (2, 2.5), (3, 2.5), (4, 3.5), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "4": [[(3, 6), (3, 0), (0, 4), (4, 4)]],
    "5": [[(4, 0), (0, 0), (0, 2.5), (3, 2.5), (4, 3.5), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "6": [[(3.5, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)]],
    "7": [[(0, 0), (4, 0), (1.5, 6)]],
    "8": [[(1, 0), (3, 0), (4, 1), (4, 2), (3, 3), (1, 3), (0, 2), (0, 1), (1, 0)],
          [(1, 3), (0, 4), (0, 5), (1, 6), (3, 6), (4, 5), (4, 4), (3, 3)]],
    "9": [[(4, 3), (1, 3), (0, 2), (0, 1), (1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (0.5, 6)]],
    ".": [[(0.5, 6)]],
    ",": [[(0.8, 5.6), (0.2, 7)]],
    "-": [[(0.5, 3.5), (3.5, 3.5)]],
    "(": [[(2, -0.4), (0.8, 1), (0.4, 3), (0.8, 5), (2, 6.4)]],
    ")": [[(0, -0.4), (1.2, 1), (1.6, 3), (1.2, 5), (0, 6.4)]],
    "/": [[(3.5, 0), (0.5, 6)]],
    " ": [],
}
NARROW = {".": 1.0, ",": 1.0, "(": 2.0, ")": 2.0, " ": 2.5}
GAP = 1.6


def text_width(text, height):
    unit = height / 6
    return sum((NARROW.get(ch, 4.0) + GAP) * unit for ch in text) - GAP * unit


def draw_text(canvas, text, left, top, height, width, colour, centre_x=None):
    """Draws text with its cap height `height` pixels and strokes `width`
    pixels wide; with centre_x the text is centred on it."""
    unit = height / 6
    if centre_x is not None:
        left = centre_x - text_width(text, height) / 2
    x = left
    for ch in text:
        lines = GLYPHS[ch]
        if lines:
            placed = [[(x + gx * unit, top + gy * unit) for gx, gy in line] for line in lines]
            box, d = strokes(placed, width)
            canvas.shade(box, d, colour)
        x += (NARROW.get(ch, 4.0) + GAP) * unit


# ---- The card, as the icon and the pictures show it -------------------------------

def draw_card(canvas, left, top, width, with_badge, face=False):
    """A bank card of the proportions 85.6 x 54: teal face and gold chip.
    The icon's card carries three ledger lines (the register it is kept in)
    and, with_badge, the green reconciled mark; face=True gives the front of
    a card instead: number groups and the holder's name bar."""
    height = width * 54 / 85.6
    s = width / 44.0  # the design is drawn for a card 44 pixels wide
    right, bottom = left + width, top + height
    box, d = rounded_rect(left, top, right, bottom, 4.5 * s)
    canvas.shade(box, d, diagonal_gradient(TEAL_LIGHT, TEAL_DARK, left, top, right, bottom))
    # A lighter band across the top edge gives the face some depth.
    box, d = rounded_rect(left + 1.2 * s, top + 1.2 * s, right - 1.2 * s, top + 5.5 * s, 2.2 * s)
    canvas.shade(box, d, WHITE, opacity=0.08)
    # The chip with its contact lines.
    cx, cy = left + 5 * s, top + 9 * s
    box, d = rounded_rect(cx, cy, cx + 9 * s, cy + 7 * s, 1.6 * s)
    canvas.shade(box, d, vertical_gradient(GOLD_LIGHT, GOLD_DARK, cy, cy + 7 * s))
    if s >= 0.9:
        box, d = strokes([[(cx + 0.5 * s, cy + 3.5 * s), (cx + 8.5 * s, cy + 3.5 * s)],
                          [(cx + 4.5 * s, cy + 0.5 * s), (cx + 4.5 * s, cy + 6.5 * s)]], 0.55 * s)
        canvas.shade(box, d, GOLD_DARK, opacity=0.8)
    if face:
        for g in range(4):
            for k in range(4):
                box, d = circle(left + (5.6 + g * 9.2 + k * 1.9) * s, top + 19.5 * s, 0.62 * s)
                canvas.shade(box, d, WHITE, opacity=0.92)
        box, d = strokes([[(left + 5.5 * s, top + 24 * s), (left + 20 * s, top + 24 * s)]], 1.3 * s)
        canvas.shade(box, d, WHITE, opacity=0.6)
        box, d = strokes([[(left + 29 * s, top + 24 * s), (left + 36 * s, top + 24 * s)]], 1.3 * s)
        canvas.shade(box, d, WHITE, opacity=0.6)
        box, d = circle(right - 8.5 * s, top + 8 * s, 3.2 * s)
        canvas.shade(box, d, GOLD_LIGHT, opacity=0.75)
        box, d = circle(right - 5.3 * s, top + 8 * s, 3.2 * s)
        canvas.shade(box, d, GOLD_DARK, opacity=0.75)
    else:
        for i, length in enumerate((26, 20, 23)):
            y = top + (19 + 4.2 * i) * s
            box, d = strokes([[(left + 5 * s, y), (left + (5 + length) * s, y)]], 1.7 * s)
            canvas.shade(box, d, WHITE, opacity=0.85 if i == 0 else 0.6)
    if with_badge:
        bx, by, r = right - 4 * s, bottom - 3 * s, 8.5 * s
        box, d = circle(bx, by, r + 1.4 * s)
        canvas.shade(box, d, WHITE)
        box, d = circle(bx, by, r)
        canvas.shade(box, d, GREEN)
        box, d = strokes([[(bx - 4.2 * s, by + 0.2 * s), (bx - 1.2 * s, by + 3.2 * s), (bx + 4.4 * s, by - 3.4 * s)]],
                         2.2 * s)
        canvas.shade(box, d, WHITE)


def make_icon(size, scale=1):
    canvas = Canvas(size, size, scale=scale)
    width = size * 0.84
    draw_card(canvas, size * 0.03, size * 0.16, width, with_badge=True)
    return canvas


def make_icon_svg():
    """The 48-pixel design as vector paths, for the desktop's scalable icon."""
    size = 48.0
    s = size * 0.84 / 44.0
    left, top = size * 0.03, size * 0.16
    width = 44 * s
    height = width * 54 / 85.6
    right, bottom = left + width, top + height
    cx, cy = left + 5 * s, top + 9 * s
    bx, by, r = right - 4 * s, bottom - 3 * s, 8.5 * s

    def f(v):
        return f"{v:.2f}"

    lines = []
    for i, length in enumerate((26, 20, 23)):
        y = top + (19 + 4.2 * i) * s
        opacity = 0.85 if i == 0 else 0.6
        lines.append(f'  <line x1="{f(left + 5 * s)}" y1="{f(y)}" x2="{f(left + (5 + length) * s)}" y2="{f(y)}" '
                     f'stroke="#ffffff" stroke-opacity="{opacity}" stroke-width="{f(1.7 * s)}" '
                     f'stroke-linecap="round"/>')
    hexa = "#{:02x}{:02x}{:02x}".format
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">',
        '  <defs>',
        f'    <linearGradient id="face" x1="{f(left)}" y1="{f(top)}" x2="{f(right)}" y2="{f(bottom)}" '
        'gradientUnits="userSpaceOnUse">',
        f'      <stop offset="0" stop-color="{hexa(*TEAL_LIGHT)}"/>',
        f'      <stop offset="1" stop-color="{hexa(*TEAL_DARK)}"/>',
        '    </linearGradient>',
        f'    <linearGradient id="chip" x1="0" y1="{f(cy)}" x2="0" y2="{f(cy + 7 * s)}" '
        'gradientUnits="userSpaceOnUse">',
        f'      <stop offset="0" stop-color="{hexa(*GOLD_LIGHT)}"/>',
        f'      <stop offset="1" stop-color="{hexa(*GOLD_DARK)}"/>',
        '    </linearGradient>',
        '  </defs>',
        f'  <rect x="{f(left)}" y="{f(top)}" width="{f(width)}" height="{f(height)}" rx="{f(4.5 * s)}" '
        'fill="url(#face)"/>',
        f'  <rect x="{f(left + 1.2 * s)}" y="{f(top + 1.2 * s)}" width="{f(width - 2.4 * s)}" '
        f'height="{f(4.3 * s)}" rx="{f(2.2 * s)}" fill="#ffffff" fill-opacity="0.08"/>',
        f'  <rect x="{f(cx)}" y="{f(cy)}" width="{f(9 * s)}" height="{f(7 * s)}" rx="{f(1.6 * s)}" '
        'fill="url(#chip)"/>',
        f'  <path d="M{f(cx + 0.5 * s)} {f(cy + 3.5 * s)}H{f(cx + 8.5 * s)}M{f(cx + 4.5 * s)} {f(cy + 0.5 * s)}'
        f'V{f(cy + 6.5 * s)}" stroke="{hexa(*GOLD_DARK)}" stroke-opacity="0.8" stroke-width="{f(0.55 * s)}"/>',
        *lines,
        f'  <circle cx="{f(bx)}" cy="{f(by)}" r="{f(r + 1.4 * s)}" fill="#ffffff"/>',
        f'  <circle cx="{f(bx)}" cy="{f(by)}" r="{f(r)}" fill="{hexa(*GREEN)}"/>',
        f'  <path d="M{f(bx - 4.2 * s)} {f(by + 0.2 * s)}L{f(bx - 1.2 * s)} {f(by + 3.2 * s)}'
        f'L{f(bx + 4.4 * s)} {f(by - 3.4 * s)}" fill="none" stroke="#ffffff" stroke-width="{f(2.2 * s)}" '
        'stroke-linecap="round" stroke-linejoin="round"/>',
        '</svg>',
        '',
    ])


def make_intro(scale=1):
    """The start-up picture: a card laid on a register page over a pale
    sky-blue ground, with the program's name under them."""
    w, h = 291, 162
    canvas = Canvas(w, h, background=WHITE, scale=scale)
    box, d = rounded_rect(0, 0, w, h, 10)
    canvas.shade(box, d, vertical_gradient((232, 241, 248), (176, 204, 226), 0, h))
    # The register page, with a soft shadow.
    px0, py0, px1, py1 = 138, 12, 274, 118
    box, d = rounded_rect(px0 + 3, py0 + 4, px1 + 3, py1 + 4, 3)
    canvas.shade(box, d, (20, 50, 80), opacity=0.28, softness=3)
    box, d = rounded_rect(px0, py0, px1, py1, 3)
    canvas.shade(box, d, (252, 252, 248))
    for i in range(9):
        y = py0 + 14 + i * 11
        box, d = strokes([[(px0 + 4, y), (px1 - 4, y)]], 1.0)
        canvas.shade(box, d, PAPER_LINE)
    box, d = strokes([[(px0 + 17, py0 + 3), (px0 + 17, py1 - 3)]], 1.0)
    canvas.shade(box, d, MARGIN_RED)
    # Entries: a description bar on the left, an amount bar on the right, and
    # the reconciled mark in the margin of the older ones.
    for i, (desc, amount, reconciled) in enumerate(
            [(44, 16, True), (30, 20, True), (52, 14, True), (36, 18, True), (40, 22, False), (24, 12, False),
             (48, 16, False), (28, 20, False)]):
        y = py0 + 9.5 + i * 11
        box, d = strokes([[(px0 + 22, y), (px0 + 22 + desc, y)]], 2.2)
        canvas.shade(box, d, INK, opacity=0.45)
        box, d = strokes([[(px1 - 7 - amount, y), (px1 - 7, y)]], 2.2)
        canvas.shade(box, d, INK, opacity=0.7)
        if reconciled:
            box, d = strokes([[(px0 + 6, y - 0.2), (px0 + 8.5, y + 2.2), (px0 + 13, y - 2.8)]], 1.4)
            canvas.shade(box, d, GREEN)
    # The card, overlapping the page, with its shadow.
    cl, ct, cw = 16, 36, 140
    ch = cw * 54 / 85.6
    box, d = rounded_rect(cl + 4, ct + 6, cl + cw + 4, ct + ch + 6, 14)
    canvas.shade(box, d, (20, 50, 80), opacity=0.35, softness=5)
    draw_card(canvas, cl, ct, cw, with_badge=False, face=True)
    draw_text(canvas, "TAVRENN", 0, 137, 16, 2.6, INK, centre_x=w / 2)
    return canvas


def make_copyright(scale=1):
    """The banner under the start-up picture: the name and the rights notice
    beside a small card, on the dialog's white."""
    w, h = 320, 50
    canvas = Canvas(w, h, background=WHITE, scale=scale)
    draw_card(canvas, 6, 9, 46, with_badge=True)
    draw_text(canvas, "TAVRENN CREDIT CARD REGISTER", 64, 10, 10, 1.7, INK)
    draw_text(canvas, "COPYRIGHT (C) 2026 THE TAVRENN DEVELOPERS", 64, 30, 7, 1.15, GREY_TEXT)
    box, d = strokes([[(64, 24.5), (312, 24.5)]], 0.8)
    canvas.shade(box, d, PAPER_LINE)
    return canvas


def main():
    outputs = {
        "CardIcon32.png": make_icon(32).png(),
        "CardIcon48.png": make_icon(48).png(),
        "IntroScr.png": make_intro().png(),
        "CopyRight.png": make_copyright().png(),
        "CardIcon.svg": make_icon_svg().encode("ascii"),
        # Twice the pixels of the same design, for a device pixel ratio of 2.
        "CardIcon32@2x.png": make_icon(32, 2).png(),
        "CardIcon48@2x.png": make_icon(48, 2).png(),
        "IntroScr@2x.png": make_intro(2).png(),
        "CopyRight@2x.png": make_copyright(2).png(),
    }
    for name, data in outputs.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
