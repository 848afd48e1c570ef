#!/usr/bin/env python3
"""Imports the glyphs of a BDF bitmap font as glyph text (tools/fnt/glyph_text.h).

Used once, by hand, to start a font of ours from a freely licensed bitmap font
(the X11 fonts Debian ships; pcf2bdf turns their .pcf files into BDF). The build
never runs it: the glyph text it writes is the source, edited from then on.

  import_bdf.py FONT.bdf --height 12 --ascent 10 --first 32 --last 255 \
      [--cell 8] [--encoding cp1252] [--header FILE] > FACE.glyphs

Every code first..last is looked up through the encoding (Windows-1252 by
default) in the BDF's Unicode glyphs. A glyph is as wide as its advance, or as
--cell for a fixed font; its pixels are placed on a baseline --ascent rows from
the top and cut to --height rows. Codes without a glyph are left out (the
header's `fill` gives them one). The header file, if given, is copied in first.
With --box, code 127 gets a hollow box as tall and wide as the capital H: a glyph
for the font's `fill` and `default` that shows something is missing.
"""
import argparse
import sys


def read_bdf(path):
    glyphs = {}
    with open(path, encoding="latin-1") as f:
        lines = iter(f.read().splitlines())
    for line in lines:
        if not line.startswith("STARTCHAR"):
            continue
        code, advance, bbx, rows = None, 0, (0, 0, 0, 0), []
        for line in lines:
            key, _, rest = line.partition(" ")
            if key == "ENCODING":
                code = int(rest.split()[0])
            elif key == "DWIDTH":
                advance = int(rest.split()[0])
            elif key == "BBX":
                bbx = tuple(int(v) for v in rest.split())
            elif key == "BITMAP":
                for line in lines:
                    if line == "ENDCHAR":
                        break
                    rows.append(int(line, 16) if line else 0)
                break
        if code is not None and code >= 0:
            glyphs[code] = (advance, bbx, rows)
    return glyphs


def grid(glyph, height, ascent, cell):
    advance, (w, h, xoff, yoff), rows = glyph
    width = cell or advance
    shift = (width - advance) // 2 if cell else 0
    pixels = [["."] * width for _ in range(height)]
    row_bits = ((w + 7) // 8) * 8
    for r, bits in enumerate(rows):
        y = ascent - (yoff + h) + r
        for c in range(w):
            x = xoff + c + shift
            if 0 <= y < height and 0 <= x < width and bits >> (row_bits - 1 - c) & 1:
                pixels[y][x] = "#"
    return ["".join(row) for row in pixels]


def box(h_glyph, height, ascent, cell):
    advance, (w, h, xoff, yoff), _ = h_glyph
    width = cell or advance
    shift = (width - advance) // 2 if cell else 0
    left, right, top = xoff + shift, xoff + shift + w - 1, ascent - h
    rows = []
    for y in range(height):
        inside = top <= y < ascent
        edge = y in (top, ascent - 1)
        rows.append("".join("#" if inside and left <= x <= right and (edge or x in (left, right)) else "."
                            for x in range(width)))
    return rows


def main():
    p = argparse.ArgumentParser()
    p.add_argument("bdf")
    p.add_argument("--height", type=int, required=True)
    p.add_argument("--ascent", type=int, required=True)
    p.add_argument("--first", type=int, default=32)
    p.add_argument("--last", type=int, default=255)
    p.add_argument("--cell", type=int, default=0)
    p.add_argument("--encoding", default="cp1252")
    p.add_argument("--header")
    p.add_argument("--box", action="store_true")
    a = p.parse_args()

    glyphs = read_bdf(a.bdf)
    out = sys.stdout
    if a.header:
        with open(a.header) as f:
            out.write(f.read())
    for code in range(a.first, a.last + 1):
        try:
            uni = ord(bytes([code]).decode(a.encoding))
        except UnicodeDecodeError:
            continue
        if code == 127 and a.box:
            out.write("\nchar 127 box\n" + "\n".join(box(glyphs[ord("H")], a.height, a.ascent, a.cell)) + "\n")
            continue
        if uni < 32 or uni == 127 or uni not in glyphs:
            continue
        note = chr(uni) if uni > 32 and uni != 0xA0 and uni != 0xAD else ""
        out.write(f"\nchar {code} {note}".rstrip() + "\n")
        for row in grid(glyphs[uni], a.height, a.ascent, a.cell):
            out.write(row + "\n")


if __name__ == "__main__":
    main()
