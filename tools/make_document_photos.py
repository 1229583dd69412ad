#!/usr/bin/python3
"""Renders camera photos of a document for the scripted camera: a printed A4 sheet lying on a
wooden desk, seen from slightly off-centre (a mild perspective), with a soft shadow.

    make_document_photos.py OUT_DIR [--count N] [--size WIDTHxHEIGHT] [--seed S]

writes OUT_DIR/document_NN.jpg (N photos, default 3, all of one sheet in one place, with a
little sensor noise each, so that the camera's frames change the way a real camera's do) and
OUT_DIR/sheet.json: the sheet's four corners in photo pixels (top-left, top-right,
bottom-right, bottom-left) and the lengths of its edges, which a cropped scan must match.
Point TAVISK_FAKE_CAMERA at OUT_DIR to try the application without a camera.

    make_document_photos.py OUT_DIR --tilt DEGREES [--turn DEGREES] [--size WIDTHxHEIGHT]

draws instead a US Letter sheet (215.9 x 279.4 mm) seen at an angle through a pinhole camera
whose axis leans DEGREES from the vertical towards the sheet's bottom edge (the top edge is
farther away), the sheet turned by --turn degrees on the desk, the principal point at the
frame's centre and a focal length of 0.8 x the frame's width; OUT_DIR/document_01.jpg and
OUT_DIR/sheet.json, which then also holds "aspect", the sheet's true width over its height.

    make_document_photos.py OUT_DIR --scenes N [--size WIDTHxHEIGHT] [--seed S]

writes instead N hard desk scenes for the detection benchmark, OUT_DIR/scene_NN.jpg with
OUT_DIR/scene_NN.json (frame size and the sheet's four corners, in the same order): each sheet
lies in its own place and perspective, under a soft shadow falling across it and a lamp whose
light falls off towards the frame's edges, with a second object (a book, a card, a phone) beside
it, and on every third desk a pale wood that leaves the sheet's edges little contrast."""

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


def desk(width, height, rng, base=(150.0, 100.0, 62.0)):
    """Wood: warm brown (or the given colour) with long wavy grain stripes and fine noise."""
    y, x = np.mgrid[0:height, 0:width].astype(np.float32)
    wave = np.sin(x / 37.0 + 3.0 * np.sin(y / 151.0)) * 0.5 + 0.5
    grain = np.sin((y + 18.0 * np.sin(x / 97.0)) / 5.5) * 0.5 + 0.5
    noise = rng.normal(0.0, 1.0, (height, width)).astype(np.float32)
    shade = 0.62 + 0.16 * wave + 0.10 * grain + 0.03 * noise
    base = np.array(base, dtype=np.float32)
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


def paste_sheet(photo, page, corners, shadow_offset, shadow_blur):
    """Lays the page on the photo at the given corners, with a drop shadow beneath it."""
    width, height = photo.size
    coefficients = perspective_coefficients(corners, page.size)
    warped = page.transform((width, height), Image.PERSPECTIVE, coefficients, Image.BICUBIC)
    mask = Image.new("L", (width, height), 0)
    ImageDraw.Draw(mask).polygon(corners, fill=255)
    shadow = mask.filter(ImageFilter.GaussianBlur(shadow_blur))
    photo.paste(Image.new("RGB", (width, height), (40, 26, 16)), shadow_offset, shadow)
    photo.paste(warped, (0, 0), mask.filter(ImageFilter.GaussianBlur(0.8)))


def second_object(photo, sheet_corners, rng):
    """A book, a card or a phone beside the sheet, not over it."""
    width, height = photo.size
    xs = [x for x, _ in sheet_corners]
    left_room, right_room = min(xs), width - max(xs)
    kind = rng.integers(0, 3)
    w = height * (0.30, 0.16, 0.09)[kind]
    h = height * (0.42, 0.10, 0.18)[kind]
    colour = [(120, 30, 30), (40, 90, 160), (25, 25, 28)][kind]
    room = max(left_room, right_room)
    w = min(w, 0.8 * room)
    if right_room >= left_room:
        cx = max(xs) + room / 2
    else:
        cx = room / 2
    cy = height * rng.uniform(0.3, 0.7)
    angle = rng.uniform(-0.5, 0.5)
    c, s = math.cos(angle), math.sin(angle)
    points = [(cx + c * dx - s * dy, cy + s * dx + c * dy)
              for dx, dy in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2))]
    draw = ImageDraw.Draw(photo)
    draw.polygon(points, fill=colour)
    if kind == 0:  # the pages' edge along one side of the book
        draw.line(points[1:3], fill=(225, 220, 205), width=max(3, int(w * 0.06)))


def shade_scene(photo, sheet_corners, rng):
    """A lamp's fall-off over the whole frame and a soft shadow falling across the sheet."""
    width, height = photo.size
    y, x = np.mgrid[0:height, 0:width].astype(np.float32)
    lamp_x, lamp_y = width * rng.uniform(0.2, 0.8), height * rng.uniform(0.1, 0.5)
    reach = np.hypot(x - lamp_x, y - lamp_y) / math.hypot(width, height)
    gain = 1.0 - rng.uniform(0.45, 0.75) * np.minimum(reach / 0.8, 1.0) ** 1.5
    # The shadow of an arm or a lamp head: a half-plane through the sheet with a soft edge.
    cx = sum(p[0] for p in sheet_corners) / 4 + rng.uniform(-0.15, 0.15) * height
    cy = sum(p[1] for p in sheet_corners) / 4 + rng.uniform(-0.15, 0.15) * height
    angle = rng.uniform(0, 2 * math.pi)
    side = (x - cx) * math.cos(angle) + (y - cy) * math.sin(angle)
    softness = height * rng.uniform(0.02, 0.08)
    depth = rng.uniform(0.35, 0.55)
    gain *= 1.0 - depth / (1.0 + np.exp(-side / softness))
    rgb = np.asarray(photo, dtype=np.float32) * gain[:, :, None]
    return Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB")


LETTER_MM = (215.9, 279.4)


def camera_corners(width, height, tilt_degrees, turn_degrees):
    """The photo corners of a Letter sheet flat on the desk (top-left, top-right, bottom-right,
    bottom-left), seen by a pinhole camera that leans tilt_degrees towards the sheet's bottom;
    the sheet fills about 70 % of the frame's height."""
    f = 0.8 * width
    t = math.radians(tilt_degrees)
    turn = math.radians(turn_degrees)
    w, h = LETTER_MM
    # World: the sheet in the plane z = 0, its top edge towards +y. Camera axes: x right, y down
    # the photo, z forward, looking at the sheet's centre from its bottom side.
    forward = np.array([0.0, math.sin(t), -math.cos(t)])
    right = np.array([1.0, 0.0, 0.0])
    down = np.cross(forward, right)
    sheet = []
    for dx, dy in ((-1, 1), (1, 1), (1, -1), (-1, -1)):
        x, y = dx * w / 2, dy * h / 2
        sheet.append(np.array([x * math.cos(turn) - y * math.sin(turn),
                               x * math.sin(turn) + y * math.cos(turn), 0.0]))

    def project(distance):
        centre = -distance * forward
        out = []
        for p in sheet:
            d = p - centre
            z = forward @ d
            out.append((width / 2 + f * (right @ d) / z, height / 2 + f * (down @ d) / z))
        return out

    distance = f * h / (0.7 * height)
    for _ in range(8):
        ys = [y for _, y in project(distance)]
        distance *= (max(ys) - min(ys)) / (0.7 * height)
    return project(distance)


def render_tilted(out_dir, width, height, seed, tilt, turn):
    rng = np.random.default_rng(seed)
    corners = camera_corners(width, height, tilt, turn)
    photo = desk(width, height, rng)
    paste_sheet(photo, sheet(1275, 1650), corners, (9, 12), 14)
    noisy = np.asarray(photo, dtype=np.int16) + rng.integers(-3, 4, (height, width, 3))
    Image.fromarray(np.clip(noisy, 0, 255).astype(np.uint8), "RGB").save(
        os.path.join(out_dir, "document_01.jpg"), quality=92)
    write_sheet_record(out_dir, width, height, corners, LETTER_MM[0] / LETTER_MM[1])


def write_sheet_record(out_dir, width, height, corners, aspect=None):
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
    if aspect is not None:
        record["aspect"] = round(aspect, 4)
    with open(os.path.join(out_dir, "sheet.json"), "w") as out:
        json.dump(record, out, indent=1)


def render_scenes(out_dir, count, width, height, seed):
    rng = np.random.default_rng(seed)
    page = sheet(1240, 1754)
    for n in range(count):
        pale = n % 3 == 2
        tint = (205.0, 180.0, 150.0) if pale else tuple(rng.uniform(0.8, 1.1) * np.array(
            [150.0, 100.0, 62.0]))
        photo = desk(width, height, rng, tint)
        sheet_h = rng.uniform(0.6, 0.8) * height
        sheet_w = sheet_h / math.sqrt(2.0)
        cx = width * rng.uniform(0.35, 0.6)
        cy = height / 2.0 + rng.uniform(-0.04, 0.04) * height
        tilt = rng.uniform(-0.2, 0.2)
        c, s = math.cos(tilt), math.sin(tilt)
        spread = 0.05 * sheet_h
        corners = []
        for dx, dy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            px, py = dx * sheet_w / 2, dy * sheet_h / 2
            corners.append((cx + c * px - s * py + rng.uniform(-1, 1) * spread,
                            cy + s * px + c * py + rng.uniform(-1, 1) * spread))
        second_object(photo, corners, rng)
        paste_sheet(photo, page, corners, (int(rng.integers(4, 16)), int(rng.integers(4, 16))),
                    rng.uniform(8, 20))
        photo = shade_scene(photo, corners, rng)
        noisy = np.asarray(photo, dtype=np.int16) + rng.integers(-3, 4, (height, width, 3))
        name = os.path.join(out_dir, f"scene_{n:02d}")
        Image.fromarray(np.clip(noisy, 0, 255).astype(np.uint8), "RGB").save(name + ".jpg",
                                                                             quality=92)
        with open(name + ".json", "w") as out:
            json.dump({"frame": [width, height],
                       "corners": [[round(x, 2), round(y, 2)] for x, y in corners]}, out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir")
    parser.add_argument("--count", type=int, default=3)
    parser.add_argument("--size", default="1600x1200")
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--scenes", type=int, default=0)
    parser.add_argument("--tilt", type=float, default=None)
    parser.add_argument("--turn", type=float, default=0.0)
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.lower().split("x"))
    if args.tilt is not None:
        os.makedirs(args.out_dir, exist_ok=True)
        render_tilted(args.out_dir, width, height, args.seed, args.tilt, args.turn)
        return
    if args.scenes > 0:
        os.makedirs(args.out_dir, exist_ok=True)
        render_scenes(args.out_dir, args.scenes, width, height, args.seed)
        return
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
    base = desk(width, height, rng)
    paste_sheet(base, sheet(1240, 1754), corners, (9, 12), 14)

    for n in range(args.count):
        noisy = np.asarray(base, dtype=np.int16) + rng.integers(-3, 4, (height, width, 3))
        Image.fromarray(np.clip(noisy, 0, 255).astype(np.uint8), "RGB").save(
            os.path.join(args.out_dir, f"document_{n + 1:02d}.jpg"), quality=92)

    write_sheet_record(args.out_dir, width, height, corners)


if __name__ == "__main__":
    main()
