#!/usr/bin/python3
"""Renders camera photos of a sheet lying on a desk, for measuring document detection against
the sheet's true corners.

    make_desk_photos.py OUT_DIR [--count N] [--size WIDTHxHEIGHT] [--seed S]

writes OUT_DIR/scene_NN.jpg and OUT_DIR/scene_NN.json for NN = 0 .. N - 1 (default 32 scenes of
1920x1080, seed 11). Scene NN is drawn from the seed and NN alone.

Each scene is a small physical set-up, not a picture composed in the image: a desk plane in
millimetres with its own surface (dark wood, granite, fabric or light oak, one in turn), a
printed sheet (A4, US Letter or A5) lying on it a little lifted by its curl, a lamp (a disc of
light at a height, warm, aimed near the sheet) beside the room's ambient light, an occluder held
between the lamp and the desk (an arm, a hand, a lamp head or a ruler) and a pinhole camera
above the desk, tilted, turned and rolled a little. Each pixel is the desk or the paper at the
ray through it: its albedo lit by the ambient light and by the lamp's share that reaches it
(irradiance from the lamp's distance and angle, the spot's cone, the occluder's soft shadow from
sampling the lamp's disc, and the drop shadow of the lifted sheet), then the lens (vignetting, a
little defocus), sensor noise, gamma and JPEG.

The JSON record beside each photo holds "frame" (width, height), "corners" (the sheet's four
corners in photo pixels, top-left, top-right, bottom-right, bottom-left as the camera sees them),
"desk", "paper" and "occluder" (what was drawn)."""

import argparse
import json
import math
import multiprocessing
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

DESKS = ("wood", "granite", "fabric", "light oak")
PAPERS = {"A4": (210.0, 297.0), "Letter": (215.9, 279.4), "A5": (148.0, 210.0)}
OCCLUDERS = ("arm", "hand", "lamp head", "ruler")

WORDS = ("the of and to in is for on that by with this as are from at be or an it was which "
         "order invoice account payment total amount delivery customer date number reference "
         "contract signed terms period notice review office budget meeting report quarter "
         "results sheet camera document scan page record summary balance tax net").split()


def font(path, size):
    try:
        return ImageFont.truetype(path, size)
    except OSError:
        return ImageFont.load_default()


# ----------------------------------------------------------------------------- noise


def value_noise(shape, cells, rng):
    """Smooth noise in [0, 1] of the given (rows, columns), `cells` (rows, columns) random values
    across it, interpolated bicubically."""
    rows, columns = shape
    grid = rng.random((max(2, int(cells[0])) + 3, max(2, int(cells[1])) + 3)).astype(np.float32)
    image = Image.fromarray(grid, "F").resize((columns, rows), Image.BICUBIC)
    return np.clip(np.asarray(image, dtype=np.float32), 0.0, 1.0)


def fractal_noise(shape, cells, rng, octaves=4):
    total = np.zeros(shape, np.float32)
    weight = 0.0
    for octave in range(octaves):
        amplitude = 0.5 ** octave
        factor = 2 ** octave
        total += amplitude * value_noise(shape, (cells[0] * factor, cells[1] * factor), rng)
        weight += amplitude
    return total / weight


# ----------------------------------------------------------------------------- desk surfaces
# Each returns a linear albedo (rows, columns, 3) for a patch of desk `size_mm` (height, width)
# at `ppm` pixels per millimetre, desk x along columns and desk y along rows.


def wood_albedo(shape, ppm, rng, base, contrast):
    rows, columns = shape
    plank = rng.uniform(90, 170) * ppm
    y = np.arange(rows, dtype=np.float32)[:, None]
    x = np.arange(columns, dtype=np.float32)[None, :]
    index = np.floor(y / plank)
    across = y - index * plank
    albedo = np.zeros(shape, np.float32)
    warp = fractal_noise(shape, (rows / (60 * ppm), columns / (200 * ppm)), rng, 3)
    fibres = value_noise(shape, (rows / (0.5 * ppm), columns / (30 * ppm)), rng)
    for k in range(int(rows / plank) + 2):
        # each plank its own tone, its rings' centre line and spacing
        tone = rng.uniform(0.85, 1.15)
        pith = rng.uniform(-2, 3) * plank
        spacing = rng.uniform(3.0, 7.0) * ppm
        slope = rng.uniform(-0.02, 0.02)
        band = index == k
        ring = np.abs(across - pith + slope * x + 30 * ppm * warp) / spacing
        rings = 0.5 + 0.5 * np.cos(2 * np.pi * (ring + 0.15 * np.sin(x / (23 * ppm))))
        value = tone * (1.0 - contrast * (0.55 * rings ** 3 + 0.45 * fibres))
        albedo = np.where(band, value, albedo)
    # the dark seams between planks
    seam = np.minimum(across, plank - across) < rng.uniform(0.4, 0.9) * ppm
    albedo = np.where(seam, albedo * 0.45, albedo)
    return albedo[:, :, None] * np.array(base, np.float32)[None, None, :]


def granite_albedo(shape, ppm, rng):
    rows, columns = shape
    palette = [((0.30, 0.29, 0.29), (0.03, 0.03, 0.03), (0.62, 0.60, 0.58)),  # grey
               ((0.36, 0.24, 0.22), (0.04, 0.03, 0.03), (0.70, 0.55, 0.50)),  # red
               ((0.08, 0.08, 0.09), (0.02, 0.02, 0.02), (0.40, 0.40, 0.42))]  # black
    matrix, dark, light = (np.array(c, np.float32) for c in palette[rng.integers(0, 3)])
    mottle = fractal_noise(shape, (rows / (25 * ppm), columns / (25 * ppm)), rng, 4)
    albedo = matrix[None, None, :] * (0.75 + 0.5 * mottle)[:, :, None]
    for colour, size, share in ((dark, 1.6, 0.25), (light, 1.2, 0.18), (dark, 0.6, 0.15)):
        grains = value_noise(shape, (rows / (size * ppm), columns / (size * ppm)), rng)
        mask = grains > 1.0 - share * 0.5
        shade = rng.uniform(0.8, 1.2, 3).astype(np.float32)
        albedo = np.where(mask[:, :, None], colour * shade, albedo)
    return albedo


def fabric_albedo(shape, ppm, rng):
    rows, columns = shape
    colours = [(0.05, 0.07, 0.16), (0.10, 0.16, 0.10), (0.16, 0.15, 0.14), (0.30, 0.08, 0.06),
               (0.35, 0.33, 0.30)]
    colour = np.array(colours[rng.integers(0, len(colours))], np.float32)
    period = rng.uniform(1.5, 2.5) * ppm
    y = np.arange(rows, dtype=np.float32)[:, None]
    x = np.arange(columns, dtype=np.float32)[None, :]
    warp_threads = 0.5 + 0.5 * np.cos(2 * np.pi * x / period)
    weft_threads = 0.5 + 0.5 * np.cos(2 * np.pi * y / period)
    over = (np.floor(x / period) + np.floor(y / period)) % 2 == 0
    weave = np.where(over, warp_threads, weft_threads) * 0.35 + 0.65
    slub = value_noise(shape, (rows / (0.8 * ppm), columns / (12 * ppm)), rng)
    # folds: a height field shaded by its slope
    height = fractal_noise(shape, (rows / (120 * ppm), columns / (120 * ppm)), rng, 3)
    gy, gx = np.gradient(height * 20.0)  # a relief of up to 20 mm
    folds = np.clip(1.0 + 1.2 * (gx * 0.6 + gy * 0.8) * ppm, 0.75, 1.25)
    value = weave * (0.85 + 0.3 * slub) * folds
    return value[:, :, None] * colour[None, None, :]


def desk_albedo(kind, shape, ppm, rng):
    if kind == "wood":
        base = rng.uniform(0.9, 1.1) * np.array((0.28, 0.14, 0.06))
        return wood_albedo(shape, ppm, rng, base, 0.55)
    if kind == "light oak":
        base = rng.uniform(0.95, 1.05) * np.array((0.62, 0.47, 0.29))
        return wood_albedo(shape, ppm, rng, base, 0.25)
    if kind == "granite":
        return granite_albedo(shape, ppm, rng)
    return fabric_albedo(shape, ppm, rng)


# ----------------------------------------------------------------------------- the sheet


def printed_page(size_mm, ppm, rng):
    """A printed page at `ppm`: letterhead, paragraphs, sometimes a table or a grey photo."""
    width, height = (int(round(v * ppm)) for v in size_mm)
    paper = np.array((0.86, 0.86, 0.84), np.float32) * rng.uniform(0.95, 1.03, 3)
    page = Image.new("L", (width, height), 255)
    draw = ImageDraw.Draw(page)
    margin = int(rng.uniform(15, 25) * ppm)
    y = margin
    if rng.random() < 0.5:
        draw.rectangle((margin, y, width - margin, y + int(9 * ppm)), fill=int(rng.uniform(40, 120)))
        y += int(14 * ppm)
    draw.text((margin, y), "Quarterly statement", font=font(BOLD, int(7 * ppm)), fill=20)
    y += int(14 * ppm)
    body = font(FONT if rng.random() < 0.5 else SANS, int(rng.uniform(3.2, 4.2) * ppm))
    line = int(rng.uniform(5.5, 6.5) * ppm)
    while y < height - margin - line:
        kind = rng.random()
        if kind < 0.12 and y < height - margin - 50 * ppm:
            box = (margin, y, width - margin, y + int(40 * ppm))
            draw.rectangle(box, outline=30, width=max(1, int(0.4 * ppm)))
            for k in range(1, 5):
                yy = box[1] + k * (box[3] - box[1]) // 5
                draw.line((box[0], yy, box[2], yy), fill=60, width=max(1, int(0.3 * ppm)))
            y = box[3] + line
        elif kind < 0.2 and y < height - margin - 60 * ppm:
            w = int(rng.uniform(40, 80) * ppm)
            photo = (value_noise((int(45 * ppm), w), (6, 8), rng) * 140 + 30).astype(np.uint8)
            page.paste(Image.fromarray(photo, "L"), (margin, y))
            y += int(50 * ppm)
        else:
            for _ in range(int(rng.integers(3, 8))):
                if y >= height - margin - line:
                    break
                words = ""
                for i in rng.integers(0, len(WORDS), 30):
                    longer = (words + " " + WORDS[i]).strip()
                    if draw.textlength(longer, font=body) > width - 2 * margin:
                        break
                    words = longer
                draw.text((margin, y), words, font=body, fill=25)
                y += line
            y += line // 2
    ink = np.asarray(page, np.float32) / 255.0
    fibres = 1.0 + 0.02 * (value_noise(ink.shape, (height / 2, width / 2), rng) - 0.5)
    tone = 0.04 + 0.96 * ink
    return (tone * fibres)[:, :, None] * paper[None, None, :]


# ----------------------------------------------------------------------------- camera


def rotation(tilt, azimuth, roll):
    """World to camera. The camera looks down the world's -z; x right, y down in the photo."""
    look_down = np.array([[1, 0, 0], [0, -1, 0], [0, 0, -1]], float)
    ca, sa = math.cos(azimuth), math.sin(azimuth)
    turn = np.array([[ca, sa, 0], [-sa, ca, 0], [0, 0, 1]])
    ct, st = math.cos(tilt), math.sin(tilt)
    lean = np.array([[1, 0, 0], [0, ct, -st], [0, st, ct]])
    cr, sr = math.cos(roll), math.sin(roll)
    spin = np.array([[cr, -sr, 0], [sr, cr, 0], [0, 0, 1]])
    return spin @ lean @ look_down @ turn


class Camera:
    def __init__(self, width, height, focal, rot, centre):
        self.k = np.array([[focal, 0, width / 2.0], [0, focal, height / 2.0], [0, 0, 1]])
        self.r = rot
        self.c = np.asarray(centre, float)
        t = -rot @ self.c
        # the desk plane z = 0 to the photo
        self.h = self.k @ np.column_stack((rot[:, 0], rot[:, 1], t))
        self.h_inv = np.linalg.inv(self.h)

    def project(self, points):
        p = np.column_stack((points, np.ones(len(points)))) @ self.h.T
        return p[:, :2] / p[:, 2:3]

    def desk_of(self, xs, ys):
        """Desk coordinates (mm) of photo pixel centres."""
        px = self.h_inv[0, 0] * xs + self.h_inv[0, 1] * ys + self.h_inv[0, 2]
        py = self.h_inv[1, 0] * xs + self.h_inv[1, 1] * ys + self.h_inv[1, 2]
        pw = self.h_inv[2, 0] * xs + self.h_inv[2, 1] * ys + self.h_inv[2, 2]
        return px / pw, py / pw


def sample_texture(texture, origin, ppm, desk_x, desk_y):
    """Bilinear look-up of a (rows, columns, 3) texture at desk coordinates, edges clamped."""
    u = (desk_x - origin[0]) * ppm - 0.5
    v = (desk_y - origin[1]) * ppm - 0.5
    rows, columns = texture.shape[:2]
    u = np.clip(u, 0, columns - 1.001)
    v = np.clip(v, 0, rows - 1.001)
    u0 = np.floor(u).astype(np.int32)
    v0 = np.floor(v).astype(np.int32)
    fu = (u - u0)[:, :, None]
    fv = (v - v0)[:, :, None]
    top = texture[v0, u0] * (1 - fu) + texture[v0, u0 + 1] * fu
    bottom = texture[v0 + 1, u0] * (1 - fu) + texture[v0 + 1, u0 + 1] * fu
    return top * (1 - fv) + bottom * fv


def blurred(image, sigma):
    """Gaussian blur of the first two axes (reflected borders), a sum of shifted copies."""
    if sigma < 0.3:
        return image
    radius = int(math.ceil(3 * sigma))
    taps = np.exp(-np.arange(-radius, radius + 1) ** 2 / (2 * sigma * sigma))
    taps = (taps / taps.sum()).astype(np.float32)
    for axis in (0, 1):
        pad = [(0, 0)] * image.ndim
        pad[axis] = (radius, radius)
        padded = np.pad(image.astype(np.float32), pad, mode="reflect")
        out = np.zeros(image.shape, np.float32)
        length = image.shape[axis]
        for k, tap in enumerate(taps):
            out += tap * padded.take(range(k, k + length), axis=axis)
        image = out
    return image


# ----------------------------------------------------------------------------- occluders


def occluder_shapes(kind, lamp, sheet_size, rng):
    """The occluder as capsules (a, b, radius) and ellipses (centre, radii, angle), all in one
    horizontal plane at the returned height above the desk, held between the lamp and a point
    of the sheet (the sheet's centre at the origin) so that its shadow falls on part of it."""
    w, h = sheet_size
    side = rng.uniform(0, 2 * math.pi)
    reach = np.array((math.cos(side), math.sin(side)))
    normal = np.array((-reach[1], reach[0]))
    height = {"arm": rng.uniform(120, 250), "hand": rng.uniform(80, 180),
              "lamp head": rng.uniform(250, 330), "ruler": rng.uniform(100, 200)}[kind]
    height = min(height, 0.6 * lamp[2])
    # the shadow's centre on the desk, and the occluder's point on the ray to the lamp from it
    shadow = reach * rng.uniform(0.15, 0.45) * max(w, h)
    held = shadow + (lamp[:2] - shadow) * height / lamp[2]
    capsules, ellipses = [], []
    if kind == "arm":
        capsules.append((held, held + reach * 600, rng.uniform(35, 50)))
    elif kind == "hand":
        capsules.append((held, held + reach * 600, 32.0))
        ellipses.append((held, (55.0, 45.0), side))
        for k in range(4):
            base = held - reach * 35 + normal * (k - 1.5) * 19
            capsules.append((base, base - reach * rng.uniform(55, 75), 8.0))
    elif kind == "lamp head":
        ellipses.append((held, (rng.uniform(60, 90), rng.uniform(45, 70)), side))
        capsules.append((held, held + reach * 500, 12.0))
    else:  # a ruler or a book's edge held above: a long straight shadow with a soft edge
        a = held + reach * 250 - normal * 700
        capsules.append((a, a + normal * 1400, 250.0))
    return height, capsules, ellipses


def inside_shapes(px, py, capsules, ellipses):
    inside = np.zeros(px.shape, bool)
    for a, b, radius in capsules:
        d = b - a
        t = np.clip(((px - a[0]) * d[0] + (py - a[1]) * d[1]) / (d @ d), 0, 1)
        inside |= (px - a[0] - t * d[0]) ** 2 + (py - a[1] - t * d[1]) ** 2 < radius * radius
    for centre, (ra, rb), angle in ellipses:
        c, s = math.cos(angle), math.sin(angle)
        u = (px - centre[0]) * c + (py - centre[1]) * s
        v = -(px - centre[0]) * s + (py - centre[1]) * c
        inside |= (u / ra) ** 2 + (v / rb) ** 2 < 1
    return inside


def lamp_samples(lamp, radius, count):
    """Offsets of points on the lamp's disc (a sunflower pattern), the disc facing down."""
    return [(radius * math.sqrt((i + 0.5) / count) * math.cos(i * 2.399963),
             radius * math.sqrt((i + 0.5) / count) * math.sin(i * 2.399963)) for i in range(count)]


def lamp_visibility(desk_x, desk_y, lamp, radius, height, capsules, ellipses, rng, count):
    """The share of the lamp's disc that a desk point sees past shapes at `height`. The disc's
    sample pattern is turned at random from point to point, so a wide penumbra comes out as
    fine grain instead of as bands."""
    spin = rng.uniform(0, 2 * math.pi, desk_x.shape)
    cos_spin, sin_spin = np.cos(spin), np.sin(spin)
    f = height / lamp[2]
    seen = np.zeros(desk_x.shape)
    for dx, dy in lamp_samples(lamp, radius, count):
        sx = lamp[0] + dx * cos_spin - dy * sin_spin
        sy = lamp[1] + dx * sin_spin + dy * cos_spin
        seen += ~inside_shapes(desk_x + (sx - desk_x) * f, desk_y + (sy - desk_y) * f, capsules,
                               ellipses)
    return seen / count


# ----------------------------------------------------------------------------- a scene


def render_scene(width, height, seed, index):
    rng = np.random.default_rng([seed, index])
    desk = DESKS[index % len(DESKS)]
    paper = list(PAPERS)[int(rng.integers(0, len(PAPERS)))]
    occluder = OCCLUDERS[(index // len(DESKS)) % len(OCCLUDERS)]
    size = np.array(PAPERS[paper])

    # The camera: its axis through a point near the sheet, leaning up to 22 degrees, the sheet
    # filling 50-80 % of the photo's height.
    azimuth = rng.uniform(0, 2 * math.pi)
    tilt = math.radians(rng.uniform(0, 22))
    roll = math.radians(rng.uniform(-4, 4))
    rot = rotation(tilt, azimuth, roll)
    focal = width * rng.uniform(0.75, 1.1)
    fill = rng.uniform(0.5, 0.8)
    distance = focal * size[1] / (fill * height)
    axis = rot[2]  # the camera's forward direction in the world
    target = np.array((rng.uniform(-0.08, 0.08) * size[0], rng.uniform(-0.05, 0.05) * size[1], 0))
    camera = Camera(width, height, focal, rot, target - distance * axis)

    # The sheet at the origin, turned with the camera so that it stands nearly upright in the
    # photo, turned a little further by hand.
    turn = azimuth + math.radians(rng.uniform(-12, 12))
    c, s = math.cos(turn), math.sin(turn)
    local = np.array([(-1, 1), (1, 1), (1, -1), (-1, -1)], float) * size / 2
    sheet = local @ np.array([[c, s], [-s, c]])
    corners = camera.project(sheet)
    # keep the sheet inside the photo with a margin, moving the camera sideways if need be
    for _ in range(20):
        low = corners.min(axis=0)
        high = corners.max(axis=0)
        margin = 0.04 * height
        shift = np.zeros(2)
        for k, limit in enumerate((width, height)):
            if low[k] < margin:
                shift[k] = margin - low[k]
            elif high[k] > limit - margin:
                shift[k] = limit - margin - high[k]
        if not shift.any():
            break
        # move the target (and so the camera) by the desk shift under the photo's shift
        centre_photo = corners.mean(axis=0)
        moved = np.array(camera.desk_of(centre_photo[0] - shift[0], centre_photo[1] - shift[1]))
        target[:2] += moved - sheet.mean(axis=0)
        camera = Camera(width, height, focal, rot, target - distance * axis)
        corners = camera.project(sheet)
    order = int(np.argmin(corners.sum(axis=1)))  # the photo's top-left corner first
    corners = np.roll(corners, -order, axis=0)
    if np.cross(corners[1] - corners[0], corners[3] - corners[0]) < 0:
        corners = np.roll(corners[::-1], 1, axis=0)

    ys, xs = np.mgrid[0:height, 0:width].astype(np.float64)
    desk_x, desk_y = camera.desk_of(xs + 0.5, ys + 0.5)
    ppm_photo = focal / distance  # photo pixels per millimetre near the sheet
    ppm = 1.5 * ppm_photo

    # Desk surface, rendered over the part of the desk the photo shows.
    low = np.array((desk_x.min(), desk_y.min()))
    high = np.array((desk_x.max(), desk_y.max()))
    low = np.maximum(low, -1250)
    span = np.minimum(high, 1250) - low
    shape = (int(span[1] * ppm) + 2, int(span[0] * ppm) + 2)
    texture = blurred(desk_albedo(desk, shape, ppm, rng), 1.0)
    albedo = sample_texture(texture, low, ppm, desk_x, desk_y)

    # The sheet: where a pixel's desk point lies inside it, its page's albedo; the coverage of
    # its edge pixels from their distance to the edge in the photo.
    page = blurred(printed_page(size, ppm, rng), 1.0)
    u = desk_x * c + desk_y * s  # sheet-local coordinates
    v = -desk_x * s + desk_y * c
    local_x = u + size[0] / 2
    local_y = size[1] / 2 - v
    paper_albedo = sample_texture(page, (0.0, 0.0), ppm, local_x, local_y)
    coverage = np.ones((height, width), np.float64)
    for k in range(4):
        a, b = corners[k], corners[(k + 1) % 4]
        d = b - a
        inward = np.array((-d[1], d[0])) / np.hypot(*d)
        distance_in = (xs + 0.5 - a[0]) * inward[0] + (ys + 0.5 - a[1]) * inward[1]
        coverage = np.minimum(coverage, np.clip(distance_in + 0.5, 0, 1))
    albedo = albedo * (1 - coverage[:, :, None]) + paper_albedo * coverage[:, :, None]

    # The lamp: above the desk beside the sheet, aimed near it, with a disc of 20-45 mm.
    lamp_angle = rng.uniform(0, 2 * math.pi)
    lamp_reach = rng.uniform(150, 450)
    lamp = np.array((math.cos(lamp_angle) * lamp_reach, math.sin(lamp_angle) * lamp_reach,
                     rng.uniform(350, 650)))
    aim = np.array((rng.uniform(-80, 80), rng.uniform(-80, 80), 0.0))
    beam = (aim - lamp) / np.linalg.norm(aim - lamp)
    cone = math.cos(math.radians(rng.uniform(35, 60)))
    lx, ly, lz = desk_x - lamp[0], desk_y - lamp[1], -lamp[2]
    r = np.sqrt(lx * lx + ly * ly + lz * lz)
    cos_beam = (lx * beam[0] + ly * beam[1] + lz * beam[2]) / r
    spot = np.clip((cos_beam - cone) / (1 - cone), 0, 1) ** 0.7 * 0.85 + 0.15
    irradiance = lamp[2] / r ** 3 * spot
    irradiance /= irradiance.max()

    # Visibility of the lamp: the occluder's shadow (at half resolution: it is soft) and the
    # drop shadow of the lifted sheet (in full), each lamp sample's ray from the desk point
    # tested against the shapes in their planes.
    lift = rng.uniform(1.5, 4.0)
    lamp_radius = rng.uniform(20, 45)
    occluder_height, capsules, ellipses = occluder_shapes(occluder, lamp, size, rng)
    half = lamp_visibility(desk_x[::2, ::2], desk_y[::2, ::2], lamp, lamp_radius,
                           occluder_height, capsules, ellipses, rng, 32)
    lit = np.asarray(Image.fromarray(half.astype(np.float32), "F").resize(
        (width, height), Image.BILINEAR), np.float64)
    # the sheet seen from the desk below its edge: a rectangle in the plane at its lift
    extent = np.linalg.norm(size) / 2 + 30
    near = np.hypot(desk_x, desk_y) < extent
    drop = np.zeros((height, width))
    for dx, dy in lamp_samples(lamp, lamp_radius, 16):
        g = lift / lamp[2]
        qx = desk_x[near] + (lamp[0] + dx - desk_x[near]) * g
        qy = desk_y[near] + (lamp[1] + dy - desk_y[near]) * g
        qu = qx * c + qy * s
        qv = -qx * s + qy * c
        drop[near] += (np.abs(qu) < size[0] / 2) & (np.abs(qv) < size[1] / 2)
    drop = drop / 16 * (1 - coverage)  # only the desk around the sheet lies below it

    # Ambient light from the room: a broad gradient (a window on one side), darkened in the
    # corner between the desk and the sheet's raised edge.
    window = rng.uniform(0, 2 * math.pi)
    gradient = 0.5 + 0.5 * np.tanh((desk_x * math.cos(window) + desk_y * math.sin(window)) / 400)
    ambient = rng.uniform(0.12, 0.3) * (0.6 + 0.4 * gradient)
    lamp_colour = np.array((1.0, 0.9, 0.74)) if rng.random() < 0.7 else np.array((1, 0.97, 0.93))
    sky_colour = np.array((0.9, 0.95, 1.05))
    # the desk in the corner under the sheet's raised edge sees less of the room
    nook = blurred(coverage, lift * ppm_photo) * (1 - coverage)
    light = (ambient[:, :, None] * sky_colour * (1 - 0.6 * nook[:, :, None])
             + (irradiance * lit * (1 - drop))[:, :, None] * lamp_colour)
    radiance = albedo * light

    # Glossy granite shows the lamp's reflection as a broad highlight.
    if desk == "granite":
        mirror = camera.c * np.array((1, 1, -1))
        mx = lamp[0] + (mirror[0] - lamp[0]) * lamp[2] / (lamp[2] + camera.c[2])
        my = lamp[1] + (mirror[1] - lamp[1]) * lamp[2] / (lamp[2] + camera.c[2])
        glint = np.exp(-((desk_x - mx) ** 2 + (desk_y - my) ** 2) / (2 * 120.0 ** 2))
        radiance += (0.25 * glint * lit * (1 - coverage))[:, :, None] * lamp_colour

    # The lens and the sensor: vignetting, exposure for the paper, defocus, noise, gamma, JPEG.
    rx = (xs - width / 2) / focal
    ry = (ys - height / 2) / focal
    radiance *= (1 / (1 + rx * rx + ry * ry) ** 2)[:, :, None]
    paper_level = np.percentile(radiance[coverage > 0.99].max(axis=1), 97)
    radiance *= rng.uniform(0.85, 0.97) / paper_level
    image = np.clip(radiance, 0, 1).astype(np.float32)
    image = blurred(image * 255, rng.uniform(0.5, 1.0)) / 255
    shot = rng.normal(0, 1, image.shape).astype(np.float32)
    image = image + shot * np.sqrt(image * 0.0004 + 0.00002)
    encoded = 255 * np.clip(image, 0, 1) ** (1 / 2.2)
    photo = Image.fromarray(np.clip(encoded + 0.5, 0, 255).astype(np.uint8), "RGB")
    record = {"frame": [width, height],
              "corners": [[round(float(x), 2), round(float(y), 2)] for x, y in corners],
              "desk": desk, "paper": paper, "occluder": occluder}
    return photo, record


def write_scene(out_dir, width, height, seed, index):
    photo, record = render_scene(width, height, seed, index)
    name = os.path.join(out_dir, f"scene_{index:02d}")
    photo.save(name + ".jpg", quality=90)
    with open(name + ".json", "w") as out:
        json.dump(record, out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir")
    parser.add_argument("--count", type=int, default=32)
    parser.add_argument("--size", default="1920x1080")
    parser.add_argument("--seed", type=int, default=11)
    parser.add_argument("--only", type=int, default=None, help="render scene ONLY alone")
    parser.add_argument("--jobs", type=int, default=1, help="scenes rendered at once")
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.lower().split("x"))
    os.makedirs(args.out_dir, exist_ok=True)
    indices = [args.only] if args.only is not None else list(range(args.count))
    jobs = [(args.out_dir, width, height, args.seed, n) for n in indices]
    if args.jobs > 1:
        with multiprocessing.Pool(args.jobs) as pool:
            pool.starmap(write_scene, jobs)
    else:
        for job in jobs:
            write_scene(*job)


if __name__ == "__main__":
    main()
