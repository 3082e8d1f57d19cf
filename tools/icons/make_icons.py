#!/usr/bin/env python3
"""Draws the desktop icon (packaging/icons/<size>/apps/org.haulhero.HaulHero.png): a dumbbell on a cable, dragged over a
sunny rounded square, at each size the hicolor theme asks for. Each pixel is the mean of 4x4 samples of one vector
drawing, so every size is drawn, not scaled. Run from anywhere."""
import math
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
NAME = "org.haulhero.HaulHero.png"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "icons")
SAMPLES = 4


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


TOP, BOTTOM = rgb("#ffc93c"), rgb("#ff7a2f")
IRON, IRON_LIGHT = rgb("#2b2f3a"), rgb("#5a6172")
CABLE = rgb("#3b2a20")
GRASS = rgb("#5fbf4a")


def rounded_square(x, y, radius=0.2):
    """Inside the icon's tile: a square from 0.04 to 0.96 with rounded corners."""
    lo, hi = 0.04 + radius, 0.96 - radius
    dx = max(lo - x, 0.0, x - hi)
    dy = max(lo - y, 0.0, y - hi)
    return dx * dx + dy * dy <= radius * radius


def box(x, y, cx, cy, half_w, half_h, corner):
    dx = max(abs(x - cx) - (half_w - corner), 0.0)
    dy = max(abs(y - cy) - (half_h - corner), 0.0)
    return dx * dx + dy * dy <= corner * corner


def near_curve(x, y, width):
    """The cable: a sagging curve from the tile's top left to the dumbbell's bar."""
    best = 1.0
    for i in range(33):
        t = i / 32.0
        px = 0.12 + (0.42 - 0.12) * t
        py = 0.16 + (0.56 - 0.16) * t + 0.12 * math.sin(math.pi * t)
        best = min(best, (x - px) ** 2 + (y - py) ** 2)
    return best <= width * width


def colour(x, y):
    """The drawing in tile units (0..1, y down); None outside the tile."""
    if not rounded_square(x, y):
        return None
    if y > 0.78:
        base = GRASS
    else:
        t = y / 0.78
        base = tuple(TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3))
    cy = 0.6
    # Plates and the bar of the dumbbell, the left plate catching the light at its top.
    for cx in (0.3, 0.7):
        if box(x, y, cx, cy, 0.075, 0.2, 0.04):
            return IRON_LIGHT if y < cy - 0.12 and cx < 0.5 else IRON
    for cx in (0.2, 0.8):
        if box(x, y, cx, cy, 0.035, 0.13, 0.025):
            return IRON
    if box(x, y, 0.5, cy, 0.2, 0.03, 0.015):
        return IRON_LIGHT
    if near_curve(x, y, 0.022):
        return CABLE
    return base


def pixels(size):
    data = bytearray()
    for py in range(size):
        data.append(0)  # filter: none
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1.0
            n = SAMPLES * SAMPLES
            if a == 0.0:
                data += bytes(4)
            else:
                data += bytes((round(255 * r / a), round(255 * g / a), round(255 * b / a), round(255 * a / n)))
    return bytes(data)


def png(size):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels(size), 9)) +
            chunk(b"IEND", b""))


for size in SIZES:
    folder = os.path.join(OUT, "%dx%d" % (size, size), "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, NAME), "wb") as f:
        f.write(png(size))
