#!/usr/bin/env python3
"""Draws the settings window's language flags (assets/Resources/Sprites/I18n/<code>.png): plain stripes and crosses,
96x64 pixels, one per language of the catalogue (the UI font bakes Latin-1 only, so every language shown is one
written in it), with a thin dark border so light flags stand out on a light panel. Run from anywhere."""
import os
import struct
import zlib

W, H = 96, 64
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources", "Sprites", "I18n")


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def horizontal(*colours):
    def pixel(x, y):
        return colours[min(y * len(colours) // H, len(colours) - 1)]
    return pixel


def vertical(*colours):
    def pixel(x, y):
        return colours[min(x * len(colours) // W, len(colours) - 1)]
    return pixel


def spain(x, y):
    return rgb("#c60b1e") if y < H // 4 or y >= H - H // 4 else rgb("#ffc400")


def portugal(x, y):
    if (x - 2 * W / 5) ** 2 + (y - H / 2) ** 2 < (H / 5) ** 2:
        return rgb("#ffe900")
    return rgb("#006600") if x < 2 * W / 5 else rgb("#ff0000")


def union(x, y):
    # Crosses over diagonals on blue: the picture people read as "English".
    blue, white, red = rgb("#012169"), rgb("#ffffff"), rgb("#c8102e")
    cx, cy = abs(x - W / 2 + 0.5), abs(y - H / 2 + 0.5)
    if cx < 5 or cy < 5:
        return red
    if cx < 10 or cy < 10:
        return white
    d = abs(x * H - y * W) / W, abs(x * H - (H - y) * W) / W
    if min(d) < 3:
        return red
    if min(d) < 6:
        return white
    return blue


FLAGS = {
    "EN": union,
    "FR": vertical(rgb("#0055a4"), rgb("#ffffff"), rgb("#ef4135")),
    "DE": horizontal(rgb("#000000"), rgb("#dd0000"), rgb("#ffce00")),
    "ES": spain,
    "IT": vertical(rgb("#009246"), rgb("#ffffff"), rgb("#ce2b37")),
    "PT": portugal,
}


def png(pixel):
    rows = b""
    for y in range(H):
        row = b"\x00"
        for x in range(W):
            border = x == 0 or y == 0 or x == W - 1 or y == H - 1
            r, g, b = (40, 40, 48) if border else pixel(x, y)
            row += bytes((r, g, b, 255))
        rows += row

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    header = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


os.makedirs(OUT, exist_ok=True)
for code, pixel in FLAGS.items():
    with open(os.path.join(OUT, code + ".png"), "wb") as f:
        f.write(png(pixel))
