#!/usr/bin/env python3
"""Builds the 8 x 14 code page 437 font of the screen layer.

Glyphs come from the freely licensed 14-pixel console fonts in
/usr/share/consolefonts (Debian package console-setup-linux), looked up by
the Unicode character each code page 437 byte stands for.  Characters those
fonts lack are drawn here by hand.  The result is written as a C++ include
file of 256 x 14 row bytes (bit 7 = leftmost pixel).

Run once; the output is committed:
    python3 tools/fontgen/make_font.py > common/screen/font_cp437.inc
"""
import glob
import gzip
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from cp437 import CP437  # noqa: E402

FONT_GLOBS = ["Uni2-Terminus14.psf.gz", "Lat15-Terminus14.psf.gz",
              "Uni3-Terminus14.psf.gz", "*-Terminus14.psf.gz"]


def read_psf(path):
    data = gzip.open(path).read()
    glyphs = {}
    if data[:2] == b"\x36\x04":  # PSF1
        mode, size = data[2], data[3]
        count = 512 if mode & 1 else 256
        bitmaps = [data[4 + i * size:4 + (i + 1) * size] for i in range(count)]
        table = data[4 + count * size:]
        i, pos = 0, 0
        while pos + 1 < len(table) and i < count:
            u = table[pos] | table[pos + 1] << 8
            pos += 2
            if u == 0xFFFF:
                i += 1
            elif u != 0xFFFE:
                glyphs.setdefault(u, bitmaps[i])
        return size, glyphs
    raise SystemExit(f"{path}: not a PSF1 font")


# Hand-drawn glyphs for characters the console fonts lack or draw as another
# character (they show the filled triangles as arrows).
# Each is 14 rows of 8 characters, '#' lit.
HAND = {
    0x25B2: ["........", "........", "........", "........", "...#....", "..###...", "..###...",
             ".#####..", ".#####..", "#######.", "#######.", "........", "........", "........"],
    0x25BC: ["........", "........", "........", "#######.", "#######.", ".#####..", ".#####..",
             "..###...", "..###...", "...#....", "........", "........", "........", "........"],
    0x25BA: ["........", "........", "#.......", "##......", "###.....", "####....", "#####...",
             "######..", "#####...", "####....", "###.....", "##......", "#.......", "........"],
    0x25C4: ["........", "........", "......#.", ".....##.", "....###.", "...####.", "..#####.",
             ".######.", "..#####.", "...####.", "....###.", ".....##.", "......#.", "........"],
    0x263A: ["........", "........", ".######.", "#......#", "#.#..#.#", "#......#", "#......#",
             "#.####.#", "#..##..#", "#......#", ".######.", "........", "........", "........"],
    0x263B: ["........", "........", ".######.", "########", "##.##.##", "########", "########",
             "##....##", "###..###", "########", ".######.", "........", "........", "........"],
    0x263C: ["........", "........", "...##...", "#..##..#", ".#.##.#.", "..####..", "###..###",
             "..####..", ".#.##.#.", "#..##..#", "...##...", "........", "........", "........"],
    0x2302: ["........", "........", "........", "...#....", "..#.#...", ".#...#..", "#.....#.",
             "#.....#.", "#.....#.", "#######.", "........", "........", "........", "........"],
    0x25D8: ["########", "########", "########", "########", "########", "###..###", "##....##",
             "##....##", "###..###", "########", "########", "########", "########", "########"],
    0x25D9: ["########", "########", "########", "########", "##....##", "#..##..#", "#.####.#",
             "#.####.#", "#..##..#", "##....##", "########", "########", "########", "########"],
    0x25CB: ["........", "........", "........", "........", "..####..", ".##..##.", ".#....#.",
             ".#....#.", ".##..##.", "..####..", "........", "........", "........", "........"],
    0x2642: ["........", "........", "...####.", ".....##.", "....#.#.", "..##..#.", ".#..#...",
             "#....#..", "#....#..", ".#..#...", "..##....", "........", "........", "........"],
    0x2640: ["........", "........", "..####..", ".#....#.", ".#....#.", ".#....#.", "..####..",
             "...##...", ".######.", "...##...", "...##...", "........", "........", "........"],
    0x266A: ["........", "........", "...####.", "...#..#.", "...####.", "...#....", "...#....",
             "...#....", ".###....", "####....", ".##.....", "........", "........", "........"],
    0x266B: ["........", "........", "..######", "..#....#", "..######", "..#....#", "..#....#",
             "..#...##", ".##..###", "###..##.", ".#......", "........", "........", "........"],
    0x25AC: ["........", "........", "........", "........", "........", "........", "........",
             "........", "#######.", "#######.", "#######.", "........", "........", "........"],
    0x21A8: ["........", "........", "...#....", "..###...", ".#.#.#..", "...#....", "...#....",
             ".#.#.#..", "..###...", "...#....", ".#####..", "........", "........", "........"],
    0x221F: ["........", "........", "........", "........", "........", "........", "#.......",
             "#.......", "#.......", "#######.", "........", "........", "........", "........"],
    0x2310: ["........", "........", "........", "........", "........", "#######.", "#.......",
             "#.......", "#.......", "........", "........", "........", "........", "........"],
}


# Box-drawing characters are drawn from their line weights (0 none, 1 single,
# 2 double) towards up, down, left and right, since the console fonts show
# several of the mixed single/double forms with one shared glyph.
BOX = {
    179: (1, 1, 0, 0), 180: (1, 1, 1, 0), 181: (1, 1, 2, 0), 182: (2, 2, 1, 0), 183: (0, 2, 1, 0),
    184: (0, 1, 2, 0), 185: (2, 2, 2, 0), 186: (2, 2, 0, 0), 187: (0, 2, 2, 0), 188: (2, 0, 2, 0),
    189: (2, 0, 1, 0), 190: (1, 0, 2, 0), 191: (0, 1, 1, 0), 192: (1, 0, 0, 1), 193: (1, 0, 1, 1),
    194: (0, 1, 1, 1), 195: (1, 1, 0, 1), 196: (0, 0, 1, 1), 197: (1, 1, 1, 1), 198: (1, 1, 0, 2),
    199: (2, 2, 0, 1), 200: (2, 0, 0, 2), 201: (0, 2, 0, 2), 202: (2, 0, 2, 2), 203: (0, 2, 2, 2),
    204: (2, 2, 0, 2), 205: (0, 0, 2, 2), 206: (2, 2, 2, 2), 207: (1, 0, 2, 2), 208: (2, 0, 1, 1),
    209: (0, 1, 2, 2), 210: (0, 2, 1, 1), 211: (2, 0, 0, 1), 212: (1, 0, 0, 2), 213: (0, 1, 0, 2),
    214: (0, 2, 0, 1), 215: (2, 2, 1, 1), 216: (1, 1, 2, 2), 217: (1, 0, 1, 0), 218: (0, 1, 0, 1),
}
LINE_X = {1: [3], 2: [2, 5]}
LINE_Y = {1: [6], 2: [5, 8]}


def box_rows(up, down, left, right):
    lit = [[False] * 8 for _ in range(14)]
    ys = LINE_Y.get(left, []) + LINE_Y.get(right, []) or [6]
    xs = LINE_X.get(up, []) + LINE_X.get(down, []) or [3]
    for x in LINE_X.get(up, []):
        for y in range(0, max(ys) + 1):
            lit[y][x] = True
    for x in LINE_X.get(down, []):
        for y in range(min(ys), 14):
            lit[y][x] = True
    for y in LINE_Y.get(left, []):
        for x in range(0, max(xs) + 1):
            lit[y][x] = True
    for y in LINE_Y.get(right, []):
        for x in range(min(xs), 8):
            lit[y][x] = True
    return bytes(sum(0x80 >> x for x in range(8) if row[x]) for row in lit)


def hand_rows(pattern):
    return bytes(int(row.replace("#", "1").replace(".", "0"), 2) for row in pattern)


def main():
    merged = {}
    names = []
    for pattern in FONT_GLOBS:
        for path in sorted(glob.glob(os.path.join("/usr/share/consolefonts", pattern))):
            if path in names:
                continue
            names.append(path)
            size, glyphs = read_psf(path)
            if size != 14:
                continue
            for u, bitmap in glyphs.items():
                merged.setdefault(u, bitmap)
    out = []
    missing = []
    for code in range(256):
        u = CP437[code]
        if code in (0, 32, 255):
            rows = bytes(14)
        elif code in BOX:
            rows = box_rows(*BOX[code])
        elif u in HAND:
            rows = hand_rows(HAND[u])
        elif u in merged:
            rows = merged[u]
        else:
            missing.append(f"{code}:U+{u:04X}")
            rows = bytes(14)
        out.append(rows)
    if missing:
        raise SystemExit("no glyph for " + " ".join(missing))
    seen = {}
    for code, rows in enumerate(out):
        if code in (0, 32, 255):
            continue
        if not any(rows):
            raise SystemExit(f"glyph {code} is blank")
        if rows in seen:
            raise SystemExit(f"glyphs {seen[rows]} and {code} are identical")
        seen[rows] = code
    print("// 8 x 14 code page 437 font, generated by tools/fontgen/make_font.py.")
    print("// Glyphs from the Terminus Font (SIL Open Font License 1.1, see FONT-LICENSE.txt),")
    print("// with a few drawn by hand. 14 bytes per character, bit 7 = leftmost pixel.")
    for code, rows in enumerate(out):
        print("    {" + ", ".join(f"0x{b:02X}" for b in rows) + f"}},  // {code}")


if __name__ == "__main__":
    main()
