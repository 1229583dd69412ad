#!/usr/bin/python3
"""Draws a mixed book page (text beside a picture) bowed by a known field, with its truth, for the
spread engine's mixed-page checks and benchmarks.

    make_mixed_pages.py OUT_DIR [--seed S]

writes OUT_DIR/mixed_page.png (the bowed page, 2000 x 2800, the left page of a spread),
OUT_DIR/mixed_page_flat.png (the same page lying flat) and OUT_DIR/mixed_page.json.

The page holds rows of ideographs of GB 2312 level 1 in AR PL UMing above and below a dark framed
picture, and along its outer (left) side the page block's band: the stacked paper edges, their
shadow and the thin dark line where the top sheet ends. The bowed page shows the flat page's point
(x, y) at (x, y + D(x, y)): D(x, y) = A(y) (1 - u^2), u = (x - c) / h over the text block's centre
c and half width h, with A(y) = 6.4 + 10 sin(pi (y - y0) / (y1 - y0)) between the first and last
row's centre lines y0 and y1. So every text row bows between 6 and 14 pixels from its ends to its
middle, the picture's top and bottom borders between 5 and 9, and the x positions stay.

The JSON record, in pixels of the bowed page (x right, y down):
  width, height, seed
  em           the glyph size
  rows         per text row: "flat_y" (its centre line on the flat page) and "points" (its centre
               line on the bowed page at its glyphs' centres)
  picture      "flat_box" [left, top, width, height] of the picture with its frame on the flat
               page; "quad" its four corners on the bowed page (top-left, top-right, bottom-right,
               bottom-left); "top" and "bottom" its printed border on the bowed page (65 points
               each, corner to corner)
  sheet_edge   per row of the bowed page, the x where the top sheet's paper begins; everything
               left of it is the page block's band
  field        the parameters of D: "centre", "half_width", "first_row", "last_row"
"""

import argparse
import json
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

WIDTH, HEIGHT = 2000, 2800
CJK_FONT = "/usr/share/fonts/truetype/arphic/uming.ttc"
CJK_IDEOGRAPHS = [c for c in (bytes([row, cell]).decode("gb2312")
                              for row in range(0xB0, 0xD8) for cell in range(0xA1, 0xFF)
                              if not (row == 0xD7 and cell > 0xF9))]
PAPER = 232
INK = 30
BLOCK_LEFT, BLOCK_RIGHT = 360, 1800
PICTURE = (560, 1090, 1040, 640)  # left, top, width, height, frame included
FRAME = 10


class BowField:
    """D(x, y) = A(y) (1 - u^2), vertical only."""

    def __init__(self, centre, half_width, first_row, last_row):
        self.c, self.h, self.y0, self.y1 = centre, half_width, first_row, last_row

    def depth(self, y):
        return 6.4 + 10 * np.sin(np.pi * (np.asarray(y, float) - self.y0) / (self.y1 - self.y0))

    def __call__(self, x, y):
        u = (np.asarray(x, float) - self.c) / self.h
        return self.depth(y) * (1 - u * u)

    def bowed(self, x, y):
        return y + self(x, y)

    def flat(self, x, y):
        """The flat height that shows at bowed height y: y = f + D(x, f), by fixed point."""
        f = np.asarray(y, float)
        for _ in range(8):
            f = y - self(x, f)
        return f


def sheet_edge_flat(y):
    """The top sheet's edge on the flat page, slowly wandering."""
    return 62 + 5 * np.sin(2 * np.pi * np.asarray(y, float) / 2100 + 0.4)


def draw_band(pixels, rng):
    """The page block's band left of the sheet's edge: stacked paper edges, shadow, edge line."""
    ys = np.arange(HEIGHT)
    edge = sheet_edge_flat(ys)
    stripes = 105 + 30 * np.sin(np.arange(WIDTH) * 2.1 + rng.uniform(0, 6)) \
        + rng.normal(0, 10, WIDTH)
    for y in range(HEIGHT):
        e = edge[y]
        xs = np.arange(int(math.ceil(e)))
        row = stripes[xs].copy()
        shadow = np.clip((xs - (e - 14)) / 10, 0, 1)  # darker towards the sheet
        row = row * (1 - 0.35 * shadow)
        row[xs >= e - 3] = 55  # the top sheet's edge line
        pixels[y, xs] = row
    return edge


def draw_picture(pixels, rng):
    left, top, w, h = PICTURE
    yy, xx = np.mgrid[0:h, 0:w].astype(float)
    scene = 70 + 50 * (xx / w) + 25 * np.sin(yy / 37.0) * np.cos(xx / 53.0)
    for _ in range(12):
        cx, cy, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(20, 90)
        scene[(xx - cx) ** 2 + (yy - cy) ** 2 < r * r] = rng.uniform(40, 140)
    scene[:FRAME, :] = INK
    scene[-FRAME:, :] = INK
    scene[:, :FRAME] = INK
    scene[:, -FRAME:] = INK
    pixels[top:top + h, left:left + w] = scene


def draw_rows(image, rng):
    draw = ImageDraw.Draw(image)
    size = 48
    body = ImageFont.truetype(CJK_FONT, size)
    advance = int(size * 1.08)
    line = int(size * 1.75)
    per_row = (BLOCK_RIGHT - BLOCK_LEFT - size) // advance + 1
    tops = list(range(200, PICTURE[1] - 90 - size, line))
    below = PICTURE[1] + PICTURE[3] + 90
    tops += list(range(below, HEIGHT - 200 - size, line))
    rows = []
    for y in tops:
        text = [CJK_IDEOGRAPHS[int(k)] for k in rng.integers(0, len(CJK_IDEOGRAPHS), per_row)]
        centres = []
        for k, character in enumerate(text):
            x = BLOCK_LEFT + k * advance
            draw.text((x, y), character, font=body, fill=INK)
            centres.append(x + size / 2)
        box = draw.textbbox((BLOCK_LEFT, y), "".join(text), font=body)
        rows.append({"flat_y": (box[1] + box[3]) / 2, "xs": centres})
    return rows, size


def bow(flat, field):
    """The bowed page: each column resampled at the flat heights its rows show."""
    out = np.empty_like(flat)
    ys = np.arange(HEIGHT, dtype=float)
    for x in range(WIDTH):
        out[:, x] = np.interp(field.flat(x, ys), ys, flat[:, x])
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out_dir")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = np.random.default_rng(args.seed)

    page = Image.new("L", (WIDTH, HEIGHT), PAPER)
    rows, em = draw_rows(page, rng)
    pixels = np.asarray(page, np.float32).copy()
    draw_picture(pixels, rng)
    draw_band(pixels, rng)
    pixels += rng.normal(0, 2.0, pixels.shape)
    flat = np.asarray(Image.fromarray(np.clip(pixels, 0, 255).astype(np.uint8), "L")
                      .filter(ImageFilter.GaussianBlur(0.6)), np.float32)

    field = BowField((BLOCK_LEFT + BLOCK_RIGHT) / 2, (BLOCK_RIGHT - BLOCK_LEFT) / 2,
                     rows[0]["flat_y"], rows[-1]["flat_y"])
    bowed = bow(flat, field)

    left, top, w, h = PICTURE
    right, bottom = left + w - 1, top + h - 1
    border = np.linspace(left, right, 65)
    ys = np.arange(HEIGHT, dtype=float)
    record = {
        "width": WIDTH, "height": HEIGHT, "seed": args.seed, "em": em,
        "rows": [{"flat_y": r["flat_y"],
                  "points": [[x, float(field.bowed(x, r["flat_y"]))] for x in r["xs"]]}
                 for r in rows],
        "picture": {
            "flat_box": [left, top, w, h],
            "quad": [[x, float(field.bowed(x, y))]
                     for x, y in ((left, top), (right, top), (right, bottom), (left, bottom))],
            "top": [[float(x), float(field.bowed(x, top))] for x in border],
            "bottom": [[float(x), float(field.bowed(x, bottom))] for x in border],
        },
        # x stays, so the band's edge on a bowed row is the flat edge at the height it shows.
        "sheet_edge": [float(v) for v in sheet_edge_flat(field.flat(60.0, ys))],
        "field": {"centre": field.c, "half_width": field.h, "first_row": field.y0,
                  "last_row": field.y1},
    }
    os.makedirs(args.out_dir, exist_ok=True)
    for name, plane in (("mixed_page.png", bowed), ("mixed_page_flat.png", flat)):
        path = os.path.join(args.out_dir, name)
        Image.fromarray(np.clip(np.rint(plane), 0, 255).astype(np.uint8), "L").convert("RGB") \
            .save(path + ".tmp", "PNG")
        os.replace(path + ".tmp", path)
    path = os.path.join(args.out_dir, "mixed_page.json")
    with open(path + ".tmp", "w") as f:
        json.dump(record, f)
    os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
