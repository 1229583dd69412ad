#!/usr/bin/python3
"""Renders camera photos of a document for the scripted camera: a printed A4 sheet lying on a
wooden desk, seen from slightly off-centre (a mild perspective), with a soft shadow.

    make_document_photos.py OUT_DIR [--count N] [--size WIDTHxHEIGHT] [--seed S]

writes OUT_DIR/document_NN.jpg (N photos, default 3, all of one sheet in one place, with a
little sensor noise each, so that the camera's frames change the way a real camera's do) and
OUT_DIR/sheet.json: the sheet's four corners in photo pixels (top-left, top-right,
bottom-right, bottom-left) and the lengths of its edges, which a cropped scan must match.
Point TAVISK_FAKE_CAMERA at OUT_DIR to try the application without a camera."""

import argparse
import json
import math
import os
import random

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"

LINES = [
    "Document cameras turn sheets, books and cards into clean images.",
    "Each page is found on the desk, cropped, flattened and saved.",
    "Invoice 2041 was paid on 12 March 2025 by bank transfer.",
    "Please return the signed contract within fourteen days.",
    "The quick brown fox jumps over the lazy dog near the river.",
    "Meeting notes: budget review, hiring plan, office move.",
]


def font(path, size):
    try:
        return ImageFont.truetype(path, size)
    except OSError:
        return ImageFont.load_default()


def desk(width, height, rng):
    """Wood: warm brown with long wavy grain stripes and fine noise."""
    y, x = np.mgrid[0:height, 0:width].astype(np.float32)
    wave = np.sin(x / 37.0 + 3.0 * np.sin(y / 151.0)) * 0.5 + 0.5
    grain = np.sin((y + 18.0 * np.sin(x / 97.0)) / 5.5) * 0.5 + 0.5
    noise = rng.normal(0.0, 1.0, (height, width)).astype(np.float32)
    shade = 0.62 + 0.16 * wave + 0.10 * grain + 0.03 * noise
    base = np.array([150.0, 100.0, 62.0], dtype=np.float32)
    rgb = np.clip(base[None, None, :] * shade[:, :, None], 0, 255).astype(np.uint8)
    return Image.fromarray(rgb, "RGB")


def sheet(width, height):
    """A printed page: a title, a table-like block and paragraphs of text with margins."""
    page = Image.new("RGB", (width, height), (246, 245, 240))
    draw = ImageDraw.Draw(page)
    margin = width // 10
    draw.text((margin, margin), "Quarterly Report", font=font(BOLD, width // 16), fill=(20, 20, 28))
    body = font(FONT, width // 42)
    y = margin + width // 9
    for block in range(4):
        for i, line in enumerate(LINES):
            draw.text((margin, y), LINES[(i + block) % len(LINES)], font=body, fill=(35, 35, 40))
            y += width // 30
        y += width // 40
        if block == 1:
            box = (margin, y, width - margin, y + width // 4)
            draw.rectangle(box, outline=(40, 40, 60), width=3)
            for k in range(1, 4):
                yy = box[1] + k * (box[3] - box[1]) // 4
                draw.line((box[0], yy, box[2], yy), fill=(60, 60, 80), width=2)
            y = box[3] + width // 30
    return page


def perspective_coefficients(photo_corners, sheet_size):
    """Coefficients of the map from photo pixels to sheet pixels, as PIL's transform wants."""
    w, h = sheet_size
    sheet_corners = [(0, 0), (w, 0), (w, h), (0, h)]
    rows, rhs = [], []
    for (x, y), (u, v) in zip(photo_corners, sheet_corners):
        rows.append([x, y, 1, 0, 0, 0, -u * x, -u * y])
        rows.append([0, 0, 0, x, y, 1, -v * x, -v * y])
        rhs += [u, v]
    return np.linalg.solve(np.array(rows, float), np.array(rhs, float)).tolist()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir")
    parser.add_argument("--count", type=int, default=3)
    parser.add_argument("--size", default="1600x1200")
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.lower().split("x"))
    rng = np.random.default_rng(args.seed)
    jitter = random.Random(args.seed)
    os.makedirs(args.out_dir, exist_ok=True)

    # An A4 sheet filling about 60 % of the frame's height, its corners pushed a few per cent
    # apart the way a camera a little off the sheet's axis sees them.
    sheet_h = 0.72 * height
    sheet_w = sheet_h / math.sqrt(2.0)
    cx, cy = width / 2.0, height / 2.0
    spread = 0.035 * sheet_h
    corners = [
        (cx - sheet_w / 2 + jitter.uniform(-1, 1) * spread, cy - sheet_h / 2 + jitter.uniform(-1, 1) * spread),
        (cx + sheet_w / 2 + jitter.uniform(-1, 1) * spread, cy - sheet_h / 2 + jitter.uniform(-1, 1) * spread),
        (cx + sheet_w / 2 + 0.6 * spread, cy + sheet_h / 2 + jitter.uniform(-1, 1) * spread),
        (cx - sheet_w / 2 - 0.6 * spread, cy + sheet_h / 2 + jitter.uniform(-1, 1) * spread),
    ]
    page = sheet(1240, 1754)
    coefficients = perspective_coefficients(corners, page.size)
    warped = page.transform((width, height), Image.PERSPECTIVE, coefficients, Image.BICUBIC)
    mask = Image.new("L", (width, height), 0)
    ImageDraw.Draw(mask).polygon(corners, fill=255)
    shadow = mask.filter(ImageFilter.GaussianBlur(14))

    base = desk(width, height, rng)
    shade = Image.new("RGB", (width, height), (40, 26, 16))
    base.paste(shade, (9, 12), shadow)
    base.paste(warped, (0, 0), mask.filter(ImageFilter.GaussianBlur(0.8)))

    for n in range(args.count):
        noisy = np.asarray(base, dtype=np.int16) + rng.integers(-3, 4, (height, width, 3))
        Image.fromarray(np.clip(noisy, 0, 255).astype(np.uint8), "RGB").save(
            os.path.join(args.out_dir, f"document_{n + 1:02d}.jpg"), quality=92)

    def length(a, b):
        return math.hypot(a[0] - b[0], a[1] - b[1])

    record = {
        "frame": [width, height],
        "corners": [[round(x, 1), round(y, 1)] for x, y in corners],
        "top": round(length(corners[0], corners[1]), 1),
        "right": round(length(corners[1], corners[2]), 1),
        "bottom": round(length(corners[2], corners[3]), 1),
        "left": round(length(corners[3], corners[0]), 1),
    }
    with open(os.path.join(args.out_dir, "sheet.json"), "w") as out:
        json.dump(record, out, indent=1)


if __name__ == "__main__":
    main()
