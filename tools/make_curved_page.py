#!/usr/bin/python3
"""Photographs a flat 300-dpi text page bent over a cylinder, for the automatic dewarping test.

    make_curved_page.py OUT_DIR

writes OUT_DIR/curved_page.png (8-bit grey photo, 300 dpi, the sheet on a dark desk) and
OUT_DIR/curved_page_lines.png (8-bit, the same size: 0 off the text, 8 x k on the x-height band
of text line k, k = 1, 2, ...), OUT_DIR/curved_page_text.txt (the text lines, one a line) and
OUT_DIR/curved_page_curves.txt (the true centre line of every text line's x-height band in
photo pixels: one line of text a line, "x y" pairs from its left end to its right end).
The sheet lies on a circular cylinder whose axis runs down the page, and a pinhole camera looks
straight down from above a point beyond its top edge, so that every text line bows the same way,
the lower ones more. Every photo pixel is ray-cast onto the cylinder and sampled from the flat
page, independently of any dewarping model."""

import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
WORDS = ("the page of a bound book curls towards its spine so that every line of text bends "
         "across the photo while the camera keeps the sheet in focus and the light stays even "
         "over the paper which leaves the curved lines for the dewarping model to find").split()

PAGE_W, PAGE_H = 2480, 3508          # A4 at 300 dpi
MARGIN_X, TOP, PITCH = 260, 330, 84  # text block
FONT_PX = 46
PHOTO_W, PHOTO_H = 2400, 3500
LABEL_STEP = 8


def flat_page():
    page = Image.new("L", (PAGE_W, PAGE_H), 236)
    mask = Image.new("L", (PAGE_W, PAGE_H), 0)
    draw = ImageDraw.Draw(page)
    mask_draw = ImageDraw.Draw(mask)
    font = ImageFont.truetype(FONT, FONT_PX)
    x_height = font.getbbox("x")[3] - font.getbbox("x")[1]
    ascent = font.getmetrics()[0]
    line = 0
    word = 0
    lines = []
    bands = []  # (left u, right u, centre v) of every x-height band
    y = TOP
    while y + PITCH < PAGE_H - TOP:
        line += 1
        text = ""
        while True:
            candidate = (text + " " + WORDS[word % len(WORDS)]).strip()
            if font.getlength(candidate) > PAGE_W - 2 * MARGIN_X:
                break
            text = candidate
            word += 1
        draw.text((MARGIN_X, y), text, font=font, fill=25)
        lines.append(text)
        baseline = y + ascent
        width = font.getlength(text)
        mask_draw.rectangle([MARGIN_X, baseline - x_height, MARGIN_X + width, baseline - 1],
                            fill=LABEL_STEP * line)
        bands.append((MARGIN_X, MARGIN_X + width, baseline - (x_height + 1) / 2))
        y += PITCH
    return np.asarray(page, dtype=np.float32), np.asarray(mask, dtype=np.uint8), lines, bands


def band_curve(left, right, centre):
    """Photo points along a band's centre line, about 10 page pixels apart."""
    steps = max(1, int(math.ceil((right - left) / 10.0)))
    points = (photo_point(left + (right - left) * i / steps, centre) for i in range(steps + 1))
    return " ".join("%.3f %.3f" % point for point in points)


ALPHA = math.radians(55.0)           # half the arc the sheet covers
RADIUS = PAGE_W / (2 * ALPHA)
AXIS_Z = -RADIUS * math.cos(ALPHA)   # the sheet's side edges lie on the desk (z = 0)
HEIGHT, FOCAL = 3600.0, 2600.0       # camera above the desk, in page pixels
CAMERA_Y = -0.6 * PAGE_H             # above a point beyond the top edge
FRAME_TOP = 1420.0                   # the sheet's top edge near the top of the frame


def photo_point(u, v):
    """The photo position of page point (u, v): the forward projection of cast_rays."""
    theta = u / RADIUS - ALPHA
    x = RADIUS * math.sin(theta)
    z = AXIS_Z + RADIUS * math.cos(theta)
    t = HEIGHT - z
    return x * FOCAL / t + PHOTO_W / 2 - 0.5, (v - CAMERA_Y) * FOCAL / t - FRAME_TOP - 0.5


def cast_rays():
    """Page coordinates (u, v) of every photo pixel, NaN where the ray misses the sheet."""
    alpha, radius, axis_z = ALPHA, RADIUS, AXIS_Z
    height, focal, camera_y = HEIGHT, FOCAL, CAMERA_Y
    py, px = np.mgrid[0:PHOTO_H, 0:PHOTO_W].astype(np.float64)
    dx = (px + 0.5 - PHOTO_W / 2) / focal
    dy = (py + 0.5 + FRAME_TOP) / focal
    # The ray (t dx, camera_y + t dy, height - t) meets x^2 + (z - axis_z)^2 = radius^2.
    a = dx * dx + 1.0
    b = -2.0 * (height - axis_z)
    c = (height - axis_z) ** 2 - radius * radius
    disc = b * b - 4 * a * c
    t = (-b - np.sqrt(np.maximum(disc, 0))) / (2 * a)
    x = t * dx
    z = height - t
    theta = np.arctan2(x, z - axis_z)
    u = radius * (theta + alpha)
    v = camera_y + t * dy
    miss = (disc < 0) | (z < 0) | (u < 0) | (u >= PAGE_W - 1) | (v < 0) | (v >= PAGE_H - 1)
    u[miss] = np.nan
    v[miss] = np.nan
    return u, v


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    page, mask, lines, bands = flat_page()
    u, v = cast_rays()
    hit = ~np.isnan(u)
    uu = np.where(hit, u, 0)
    vv = np.where(hit, v, 0)
    x0 = np.floor(uu).astype(np.int64)
    y0 = np.floor(vv).astype(np.int64)
    fx = uu - x0
    fy = vv - y0
    photo = (page[y0, x0] * (1 - fx) * (1 - fy) + page[y0, x0 + 1] * fx * (1 - fy) +
             page[y0 + 1, x0] * (1 - fx) * fy + page[y0 + 1, x0 + 1] * fx * fy)
    photo = np.where(hit, photo, 45.0)
    labels = np.where(hit, mask[np.rint(vv).astype(np.int64), np.rint(uu).astype(np.int64)], 0)
    photo_image = Image.fromarray(np.clip(photo + 0.5, 0, 255).astype(np.uint8), "L")
    photo_image.save(os.path.join(out_dir, "curved_page.png"), dpi=(300, 300))
    Image.fromarray(labels.astype(np.uint8), "L").save(
        os.path.join(out_dir, "curved_page_lines.png"), dpi=(300, 300))
    with open(os.path.join(out_dir, "curved_page_text.txt"), "w") as text:
        text.write("\n".join(lines) + "\n")
    with open(os.path.join(out_dir, "curved_page_curves.txt"), "w") as curves:
        curves.write("\n".join(band_curve(*band) for band in bands) + "\n")


if __name__ == "__main__":
    main()
