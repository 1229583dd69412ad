#!/usr/bin/python3
"""Renders camera photos of open books with their known geometry, for the book pipeline's tests
and benchmarks.

    make_book_spreads.py OUT_DIR [--count N] [--seed S] [--size WIDTHxHEIGHT] [--first K]
                         [--flat-pages] [--rolled-gutter] [--cut-by-border] [--cjk] [--camera]
                         [--edge-pictures] [--dark-object] [--tilt DEGREES]

writes OUT_DIR/spread_NN.jpg and OUT_DIR/spread_NN.json for NN = K .. K + N - 1 (default 20
spreads from 0, seed 1, 1600x1200 before the quarter turn). Spread NN is drawn from the seed
and NN alone, so any one of them can be rendered again by itself.

Each photo shows a two-page spread lying on a textured table (wood, cloth or a painted desk),
sometimes on a darker cover: the pages curve (their top and bottom edges bow and dip into the
gutter), the gutter is shaded with a dark crease at the spine, the light falls off unevenly,
the camera looks at it in perspective, the whole photo may be turned by quarter turns, and it
carries sensor noise and a little blur. With --rolled-gutter the gutter is not drawn as a
shading and a crease but lit from the pages' cross-section as they roll into the fold (see
RolledGutter); everything else about a spread stays as it is without the flag. With --cjk the
pages are set in Chinese: rows of ideographs of GB 2312 level 1 in AR PL UMing, each glyph about
1/40 of the page width, without headings or pictures.

With --edge-pictures one page carries a dark photograph printed to its outer edge (see
edge_picture), 40-65 % of the page's height, and the spread has no cover and no page stack;
about seven spreads in ten lie on a table darkened to about the photograph's shadow, along
which the paper's edge disappears. The picture and the table's tone are drawn from their own
generator: the rest of the spread is the one rendered without the flag.

With --dark-object a dark flat object (a closed notebook, a phone case) lies across both pages'
bottom edges: its upper edge runs straight across both pages below their lowest text row, and it
reaches past the pages' bottom and sides onto the table, so their bottom edges lie under it. It
is drawn from its own generator (the rest of the spread is the one rendered without the flag),
in the spread's plane, or with --camera as a slab resting on the paper in space; the record then
holds "dark_object", its four corners (its top face with --camera), the upper edge first from
the left.

With --camera the pages are instead drawn as paper surfaces in space photographed through a
pinhole camera (tools/book_camera_spreads.py): eight scenes in turn, each with its own desk,
quarter turn and curl, one with a picture on a page, one with a thumb over a margin and one
whose pages' bottom edge lies outside the photo; the record then also holds "model": "camera",
"scene", each page's "edges" (the four edge curves of its outline) and "curl_depth" (the
paper's lift at the top and bottom edge, in page pixels), and "cut": "bottom" for the cut one.
With --camera --cjk the pages are set in Chinese with a few Latin words and numbers among the
ideographs, in four scenes in turn: a plain one, one with a picture on the left page, one whose
pages' bottom edges lie under a dark object ("covered": "bottom", its outline in "dark_object")
and one with a thumb over the right page's outer margin. --tilt DEGREES (with --camera) holds
the camera in front of the book, its axis that far (within 2 degrees) from the vertical, leaning
toward the pages' bottom edge and a side, instead of looking down from nearly straight above.

The JSON record beside each photo holds, in pixels of the photo (x right, y down):
  width, height, seed, index, quarter_turns
  pages: two pages in reading order (left page first), each with
    quad       its physical corners: top-left, top-right, bottom-right, bottom-left as seen in
               the book's own frame (upright spread), mapped into the photo
    outline    its paper boundary, clockwise from the top-left corner (64 points per edge)
    text_rows  the centre line of every text row, left to right (16 points each)
    true_grid  45 rows of 31 points: where the flat page's position (column / 30, row / 44)
               (0 left and top, 1 right and bottom) lies in the photo
    text       the printed text, one string per text row
    flat_image (with --flat-pages) spread_NN_page_P.png: the same page lying flat, square to the
               camera at about the photo's scale, with the photo's noise and blur but no shading;
               what reading the page could be at best
  spine        the fold from the top end to the bottom end (32 points)
  gutter       {"centre": the spine line, "half_width": the shading's 1/e half width in photo
               pixels, "depth": how much darker the paper is at the crease (0..1),
                "crease_half_width": the 1/e half width of the dark crease core in photo pixels
                (with --rolled-gutter: the half width of the paper rolling into the fold)}
  cover        whether a cover shows around the pages
  table        what the spread lies on: "wood" (long wavy grain), "cloth" (a fine weave) or
               "painted" (a plain desk with a broad gradient)
  pictures     (with --edge-pictures) one entry: "page" (0 left, 1 right), "corners" (the
               picture's four corners as the page quad's) and "outline" (its boundary, 64 points
               per edge)
  cut          (with --cut-by-border) the spread is moved toward the photo's left edge until
               the left page's outer edge lies outside the photo by about 6 % of a page's
               width, as when the camera was aimed too far right; its corners then lie outside
"""

import argparse
import json
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
LETTERS = "etaoinshrdlucmfwypvbgkqjxz"
CJK_FONT = "/usr/share/fonts/truetype/arphic/uming.ttc"
# The GB 2312 level-1 ideographs (rows 16 to 55) but the eight the recognition model cannot read.
MISSING_FROM_MODEL = {0x6BD6, 0x606B, 0x523D, 0x8C62, 0x802A, 0x8A8A, 0x6A84, 0x8BCC}
CJK_IDEOGRAPHS = [c for c in (bytes([row, cell]).decode("gb2312")
                              for row in range(0xB0, 0xD8) for cell in range(0xA1, 0xFF)
                              if not (row == 0xD7 and cell > 0xF9))
                  if ord(c) not in MISSING_FROM_MODEL]


def font(path, size):
    try:
        return ImageFont.truetype(path, size)
    except OSError:
        return ImageFont.load_default()


# ---------------------------------------------------------------------------------------------
# The spread in its own frame: spine at u = 0, pages from u = -page_width to +page_width; the
# top and bottom edges are functions of u.


class Spread:
    def __init__(self, rng, page_width, page_height):
        self.w = page_width
        self.h = page_height
        self.top_dip = rng.uniform(0.004, 0.014) * page_height
        self.bottom_dip = rng.uniform(0.003, 0.012) * page_height
        self.top_bow = rng.uniform(0.0, 0.011) * page_height
        self.bottom_bow = rng.uniform(0.0, 0.011) * page_height
        self.dip_reach = rng.uniform(0.03, 0.07)

    def top(self, u):
        s = np.minimum(np.abs(u) / self.w, 1.0)
        return self.top_dip * np.exp(-s / self.dip_reach) - self.top_bow * np.sin(math.pi * s)

    def bottom(self, u):
        s = np.minimum(np.abs(u) / self.w, 1.0)
        return (self.h - self.bottom_dip * np.exp(-s / self.dip_reach)
                + self.bottom_bow * np.sin(math.pi * s))

    def point(self, u, t):
        """The spread-frame point of page column u at height fraction t (0 top, 1 bottom)."""
        top, bottom = self.top(u), self.bottom(u)
        return u, top + t * (bottom - top)


class RolledGutter:
    """The light on the paper across a rolled gutter, worked out from the pages' cross-section.

    Each page lifts from the spine in a broad curve and, next to the fold, rolls down into it
    over a quarter ellipse, deeper than it is wide, that stands upright at the fold. The paper is
    matt, so the camera sees the light that falls on it: from two lamps, one either side of the
    spine as on a copy stand (each a few degrees wide, of unequal strength), and from the room (a
    uniform sky), each cut off where the facing page hides it, plus what the facing page throws
    back. The gutter runs long and straight along the spine, so a cross section suffices;
    distances are spread-frame pixels from the spine. The roll lies inside the inner margin, so
    its foreshortening of the blank paper is not drawn."""

    LAMP_HALF_WIDTH = math.radians(4.0)

    def __init__(self, rng, page_w):
        self.roll = rng.uniform(0.006, 0.014) * page_w   # the quarter ellipse's width ...
        self.sink = rng.uniform(1.5, 3.0)                # ... and its depth in widths
        self.rise = rng.uniform(0.06, 0.14) * page_w     # the broad curve's lift ...
        self.reach = rng.uniform(0.08, 0.16) * page_w    # ... and its 1/e distance from the spine
        # Lamp angles from the vertical (positive: over the second page) and strengths.
        self.lamps = [(math.radians(rng.uniform(20, 45)), rng.uniform(0.6, 1.0)),
                      (-math.radians(rng.uniform(20, 45)), rng.uniform(0.6, 1.0))]
        self.ambient = rng.uniform(0.3, 0.6)             # the room's share of the light
        self.reflectance = rng.uniform(0.6, 0.8)         # the paper's
        fine = np.arange(0.0, 4 * self.roll, 0.05)
        self.d = np.unique(np.concatenate([fine, np.linspace(4 * self.roll, page_w, 1500)]))
        # Rounded: numpy's vector arctan2 and exp may differ in the last bit from run to run.
        self.first, self.second = (np.round(light, 6) for light in self._pages())
        light = (self.first + self.second) / 2
        self.depth = float(1.0 - light[0])
        self.half_width = self._one_over_e(1.0 - light)
        self.core_half = self.roll  # the crease core: the paper rolling into the fold

    def _one_over_e(self, darkening):
        below = np.nonzero(darkening <= darkening[0] / math.e)[0]
        return float(self.d[below[0]]) if len(below) else float(self.d[-1])

    def _height(self, d):
        broad = self.rise * (1.0 - np.exp(-d / self.reach))
        slope = self.rise / self.reach * np.exp(-d / self.reach)
        r = self.roll
        inside = d < r
        x = np.minimum(d, r)
        arc = self.sink * np.sqrt(np.maximum(r * r - (r - x) ** 2, 0.0))
        arc_slope = np.where(inside, self.sink ** 2 * (r - x) / np.maximum(arc, 1e-9), 0.0)
        return broad + arc, slope + arc_slope

    def _light(self, d, lamps):
        """The light falling on one page at distances d straight from the lamps and the room,
        relative to flat open paper, and the share of the room it sees; lamps: (angle from the
        vertical, positive away from the spine, and strength) each."""
        h, slope = self._height(d)
        tilt = np.arctan(slope)  # the paper's normal leans this far toward the spine
        # The facing page's horizon: its highest elevation seen from each point.
        horizon = np.zeros_like(d)
        for start in range(0, len(d), 256):
            dh = h[None, :] - h[start:start + 256, None]
            across = d[start:start + 256, None] + d[None, :]
            horizon[start:start + 256] = np.max(np.arctan2(dh, np.maximum(across, 1e-9)), axis=1)
        horizon = np.maximum(horizon, 0.0)
        hidden = np.clip(horizon + tilt, 0.0, math.pi)
        sky = (1.0 + np.cos(hidden)) / 2  # the cosine-weighted share of open sky
        lowest = horizon - math.pi / 2    # the lowest lamp direction the facing page leaves open
        direct, flat = 0.0, 0.0
        for angle, strength in lamps:
            seen = np.clip((angle - lowest) / (2 * self.LAMP_HALF_WIDTH) + 0.5, 0.0, 1.0)
            direct = direct + strength * seen * np.maximum(np.cos(angle + tilt), 0.0)
            flat += strength * math.cos(angle)
        share = (1 - self.ambient) / flat
        return self.ambient * sky + share * direct, sky

    def _pages(self):
        """Both pages' light: what falls on each directly, plus one bounce off the facing page,
        which a point sees where the room does not, lit about as it is at the same distance."""
        mirrored = [(-angle, strength) for angle, strength in self.lamps]
        first, first_sky = self._light(self.d, mirrored)
        second, second_sky = self._light(self.d, self.lamps)
        return (first + self.reflectance * (1 - first_sky) * second,
                second + self.reflectance * (1 - second_sky) * first)

    def light(self, u):
        a = np.abs(u)
        return np.where(u < 0, np.interp(a, self.d, self.first), np.interp(a, self.d, self.second))


def text_block(rng, width, height, inner_left):
    """The text block of a page: its left and right edge, first and last row and ink colour, the
    wider margin on the gutter side."""
    outer = rng.uniform(0.09, 0.13) * width
    inner = rng.uniform(0.11, 0.15) * width
    left, right = (inner, width - outer) if inner_left else (outer, width - inner)
    y = rng.uniform(0.08, 0.11) * height
    bottom = height * (1 - rng.uniform(0.08, 0.11))
    ink = tuple(int(v) for v in rng.uniform(15, 45, 3))
    return left, right, y, bottom, ink


# Latin words as Chinese books print them amid their text, a few to a page.
CJK_LATIN_WORDS = ("ISBN", "DNA", "CPU", "Web", "USB", "OCR", "2024", "GDP", "PDF", "Linux",
                   "iPhone", "WiFi", "Java", "LED", "1998")


def cjk_page_texture(rng, width, height, paper, inner_left, latin=False, picture=False):
    """A page set in Chinese, as page_texture: glyphs of about width / 40 on a fixed grid. latin:
    about one row in six carries a Latin word or number among its ideographs; picture: False
    for none, or a function (rng, width, height) -> RGB pixels printed as a block across the text
    column, somewhere in its upper half."""
    page = Image.new("RGB", (width, height), paper)
    draw = ImageDraw.Draw(page)
    size = max(12, int(width / rng.uniform(38, 42)))
    body = font(CJK_FONT, size)
    left, right, y, bottom, ink = text_block(rng, width, height, inner_left)
    advance = size * rng.uniform(1.04, 1.12)
    line = size * rng.uniform(1.6, 1.9)
    per_row = int((right - left - size) // advance) + 1
    block = None
    if callable(picture):
        block_h = rng.uniform(0.18, 0.26) * height
        block_top = y + rng.uniform(0.15, 0.4) * (bottom - y - block_h)
        block = (int(left), int(block_top), int(right), int(block_top + block_h))
        pixels = picture(rng, block[2] - block[0], block[3] - block[1])
        page.paste(Image.fromarray(np.clip(pixels, 0, 255).astype(np.uint8), "RGB"), block[:2])
    rows, lines = [], []
    while y + size < bottom:
        if block is not None and y + size > block[1] - 0.5 * size and y < block[3]:
            y = block[3] + line - size
            continue
        count = per_row if rng.random() >= 0.12 else max(3, per_row // 2)  # a paragraph's end
        text = "".join(CJK_IDEOGRAPHS[int(k)] for k in rng.integers(0, len(CJK_IDEOGRAPHS), count))
        pieces = [(k, character) for k, character in enumerate(text)]
        if latin and rng.random() < 0.17:
            word = CJK_LATIN_WORDS[int(rng.integers(0, len(CJK_LATIN_WORDS)))]
            cells = int(math.ceil((draw.textlength(word, font=body) + 0.3 * size) / advance))
            if cells < count - 1:
                start = int(rng.integers(1, count - cells))
                pieces = (pieces[:start] + [(start + 0.15, word)]
                          + [(k + cells, c) for k, c in pieces[start:count - cells]])
                text = "".join(piece for _, piece in pieces)
        boxes = []
        for k, piece in pieces:
            draw.text((left + k * advance, y), piece, font=body, fill=ink)
            boxes.append(draw.textbbox((left + k * advance, y), piece, font=body))
        first, last = draw.textbbox((left, y), text[0], font=body), boxes[-1]
        rows.append(((first[1] + first[3]) / 2 / height, boxes[0][0], last[2]))
        lines.append(text)
        y += line
    return np.asarray(page, np.float32), rows, lines


def page_texture(rng, width, height, paper, inner_left, picture=None):
    """The flat printed page, its text rows as (t, u_start, u_end) in page pixels, u from the
    page's left edge, and the text of each row. picture: None for a plain picture block on about
    a third of the pages, False for none, or a function (rng, width, height) -> RGB pixels that
    is printed as the block on this page."""
    page = Image.new("RGB", (width, height), paper)
    draw = ImageDraw.Draw(page)
    size = max(8, int(height / rng.uniform(48, 62)))
    body = font(FONT, size)
    left, right, y, bottom, ink = text_block(rng, width, height, inner_left)
    rows = []
    lines = []
    if rng.random() < 0.5:
        heading = font(BOLD, int(size * 1.6))
        words = " ".join(random_word(rng) for _ in range(rng.integers(2, 4))).title()
        draw.text((left, y), words, font=heading, fill=ink)
        box = draw.textbbox((left, y), words, font=heading)
        rows.append(((box[1] + box[3]) / 2 / height, box[0], box[2]))
        lines.append(words)
        y += size * 3.2
    chance = rng.random()
    if callable(picture) or (picture is None and chance < 0.35):
        # A picture block spanning the text column.
        block_h = rng.uniform(0.12, 0.22) * height
        shade = tuple(int(v) for v in rng.uniform(70, 170, 3))
        draw.rectangle([left, y, right, y + block_h], fill=shade)
        if callable(picture):
            box = (int(left), int(y), int(right), int(y + block_h))
            pixels = picture(rng, box[2] - box[0], box[3] - box[1])
            page.paste(Image.fromarray(np.clip(pixels, 0, 255).astype(np.uint8), "RGB"), box[:2])
        y += block_h + size * 1.5
    line = size * rng.uniform(1.45, 1.7)
    while y + size < bottom:
        x = left
        words = []
        while True:
            word = random_word(rng)
            advance = draw.textlength(word + " ", font=body)
            if x + advance > right:
                break
            words.append(word)
            x += advance
        if rng.random() < 0.12:
            words = words[: max(1, len(words) // 2)]  # a paragraph's last line
        text = " ".join(words)
        draw.text((left, y), text, font=body, fill=ink)
        box = draw.textbbox((left, y), text, font=body)
        rows.append(((box[1] + box[3]) / 2 / height, box[0], box[2]))
        lines.append(text)
        y += line
    return np.asarray(page, np.float32), rows, lines


def random_word(rng):
    return "".join(LETTERS[min(int(rng.exponential(6.0)), len(LETTERS) - 1)]
                   for _ in range(rng.integers(2, 10)))


# ---------------------------------------------------------------------------------------------
# Tables


TABLE_KINDS = ("wood", "cloth", "painted")


def table(rng, width, height):
    """The table's pixels and which of TABLE_KINDS it is."""
    kind = rng.integers(0, 3)
    y, x = np.mgrid[0:height, 0:width].astype(np.float32)
    noise = rng.normal(0.0, 1.0, (height, width)).astype(np.float32)
    if kind == 0:  # wood: long wavy grain
        period = rng.uniform(25, 50)
        wave = np.sin(x / period + 3.0 * np.sin(y / rng.uniform(120, 200))) * 0.5 + 0.5
        grain = np.sin((y + 18.0 * np.sin(x / 97.0)) / rng.uniform(4, 7)) * 0.5 + 0.5
        shade = 0.58 + 0.16 * wave + 0.10 * grain + 0.03 * noise
        base = rng.uniform([120, 80, 45], [165, 115, 75])
    elif kind == 1:  # cloth: a fine weave
        weave = (np.sin(x / 1.7) * np.sin(y / 1.7)) * 0.5 + 0.5
        shade = 0.75 + 0.12 * weave + 0.06 * noise
        base = rng.uniform([40, 50, 70], [110, 120, 150])
    else:  # painted desk with a broad gradient
        shade = 0.8 + 0.2 * (x / width) * rng.uniform(-1, 1) + 0.025 * noise
        base = rng.uniform([60, 60, 60], [125, 125, 130])
    rgb = base[None, None, :] * shade[:, :, None]
    return np.clip(rgb, 0, 255), TABLE_KINDS[kind]


# ---------------------------------------------------------------------------------------------
# Geometry helpers


def homography(src, dst):
    """The 3 x 3 map of four source points onto four destination points."""
    rows = []
    for (x, y), (u, v) in zip(src, dst):
        rows.append([x, y, 1, 0, 0, 0, -u * x, -u * y, -u])
        rows.append([0, 0, 0, x, y, 1, -v * x, -v * y, -v])
    _, _, vt = np.linalg.svd(np.asarray(rows, np.float64))
    h = vt[-1].reshape(3, 3)
    return h / h[2, 2]


def apply(h, points):
    p = np.asarray(points, np.float64)
    q = np.c_[p, np.ones(len(p))] @ h.T
    return q[:, :2] / q[:, 2:3]


def turn(points, quarter_turns, width, height):
    """Points of a width x height photo after np.rot90(photo, quarter_turns)."""
    p = np.asarray(points, np.float64).copy()
    for _ in range(quarter_turns % 4):
        p = np.c_[p[:, 1], width - 1 - p[:, 0]]
        width, height = height, width
    return p


# ---------------------------------------------------------------------------------------------


def edge_picture(rng, texture, inner_left):
    """Prints a dark photograph that bleeds off the page's outer edge into `texture`: its shadow
    lies at the trim and its lit side towards the text, under a light keyline that the trim cuts
    open. Returns its page-pixel rectangle (columns c0..c1, rows r0..r1) and its shadow's RGB."""
    height, width = texture.shape[:2]
    pic_w = rng.uniform(0.28, 0.4) * width
    pic_h = rng.uniform(0.4, 0.65) * height
    r0 = rng.uniform(0.1, 0.9 - pic_h / height) * height
    c0, c1 = (width - pic_w, width) if inner_left else (0.0, pic_w)
    top, bottom, left, right = int(r0), int(r0 + pic_h), int(c0), int(c1)
    h, w = bottom - top, right - left
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    blotches = np.zeros((h, w))
    for _ in range(6):
        fx, fy = rng.uniform(0.5, 4.0, 2)
        px, py = rng.uniform(0, 2 * math.pi, 2)
        blotches += (np.sin(2 * math.pi * fx * x / w + px) * np.sin(2 * math.pi * fy * y / h + py)
                     / 6)
    shadow = rng.uniform(18, 55, 3)
    lit = rng.uniform(100, 180, 3)
    from_trim = (w - 1 - x) if inner_left else x
    reach = rng.uniform(0.25, 0.45) * w  # how far the shadow reaches in from the trim
    a = np.clip((from_trim - reach) / (0.25 * w) + 0.5, 0, 1)
    tone = shadow + ((3 - 2 * a) * a * a)[:, :, None] * (lit - shadow)
    pixels = tone * (1 + 0.5 * blotches)[:, :, None] + rng.normal(0, 4, (h, w))[:, :, None]
    texture[top:bottom, left:right] = np.clip(pixels, 0, 255)

    # The keyline runs inside the printed sides; the trim cut its outer side away.
    frame = max(2, int(0.012 * width))
    light = rng.uniform(80, 120, 3)
    line_top, line_bottom = top + 2 * frame, bottom - 3 * frame
    inner = left + 2 * frame if inner_left else right - 3 * frame
    along = slice(inner, right) if inner_left else slice(left, inner + frame)
    texture[line_top:line_top + frame, along] = light
    texture[line_bottom:line_bottom + frame, along] = light
    texture[line_top:line_bottom + frame, inner:inner + frame] = light
    return (c0, c1, r0, r0 + pic_h), shadow


def lay_dark_object(photo, to_photo, origin, spread, rows, seed, index):
    """A dark flat object (a closed notebook, a phone case) lying across both pages' bottom
    edges in the spread's plane: its upper edge runs straight across both pages below their
    lowest text row, and it reaches past the pages' bottom and sides onto the table, so the
    bottom edges lie under it. Drawn over the photo with a soft contact shadow on the paper above
    it; returns its four corners in the spread frame."""
    rng = np.random.default_rng([seed, index, 300])
    us = np.linspace(-spread.w, spread.w, 257)
    lowest = max(t for page_rows in rows for t, _start, _end in page_rows)
    text_end = max(spread.point(u, lowest)[1] for u in us) + 0.012 * spread.h
    paper_end = min(spread.bottom(us))
    upper = paper_end - rng.uniform(0.35, 0.65) * max(paper_end - text_end, 0.0)
    lower = max(spread.bottom(us)) + rng.uniform(0.05, 0.09) * spread.h
    half = spread.w * rng.uniform(1.06, 1.14)
    angle = math.radians(rng.uniform(-1.5, 1.5))
    centre = np.array([rng.uniform(-0.04, 0.04) * spread.w, (upper + lower) / 2])
    rot = np.array([[math.cos(angle), -math.sin(angle)], [math.sin(angle), math.cos(angle)]])
    corners = (np.array([[-half, upper], [half, upper], [half, lower], [-half, lower]])
               - centre) @ rot.T + centre
    # the shadow: bands of the paper just above the upper edge, darker toward it
    shade = Image.new("L", (photo.shape[1], photo.shape[0]), 0)
    draw = ImageDraw.Draw(shade)
    reach = 0.012 * spread.h
    for k in range(8, 0, -1):
        lifted = corners - rot @ np.array([0.0, reach * k / 8])
        draw.polygon([tuple(p) for p in apply(to_photo, lifted + origin)], fill=int(26 * (9 - k)))
    darkening = np.asarray(shade.filter(ImageFilter.GaussianBlur(2)), np.float32) / 255.0
    photo *= (1.0 - 0.35 * darkening)[:, :, None]
    mask = Image.new("L", (photo.shape[1], photo.shape[0]), 0)
    ImageDraw.Draw(mask).polygon([tuple(p) for p in apply(to_photo, corners + origin)], fill=255)
    inside = np.asarray(mask.filter(ImageFilter.GaussianBlur(0.7)), np.float32)[:, :, None] / 255
    colour = rng.uniform([18, 18, 22], [45, 40, 48])
    sheen = 1.0 + 0.08 * np.linspace(-1, 1, photo.shape[1])[None, :, None]
    photo[:] = photo * (1 - inside) + colour * sheen * inside
    return corners


def render(seed, index, size, rolled=False, cut_by_border=False, cjk=False, edge_pictures=False,
           dark_object=False):
    rng = np.random.default_rng([seed, index])
    out_w, out_h = size
    page_h = rng.uniform(0.60, 0.74) * out_h
    page_w = page_h * rng.uniform(0.64, 0.76)
    if 2 * page_w > 0.8 * out_w:
        page_w = 0.4 * out_w
    spread = Spread(rng, page_w, page_h)
    cover = rng.random() < 0.45
    cover_margin = rng.uniform(0.008, 0.016) * page_h if cover else 0.0
    if edge_pictures:
        # The picture runs off the paper onto the table: no cover and no page stack around it.
        cover, cover_margin = False, 0.0
    pad = int(0.06 * page_h) + int(cover_margin) + 4
    frame_w = int(2 * page_w) + 2 * pad
    frame_h = int(page_h) + 2 * pad
    spine_x, top_y = frame_w / 2.0, float(pad)

    # The printed pages.
    paper = rng.uniform([232, 228, 214], [250, 248, 242])
    tex_w, tex_h = int(math.ceil(page_w)), int(math.ceil(page_h))
    texture = cjk_page_texture if cjk else page_texture
    left_tex, left_rows, left_text = texture(rng, tex_w, tex_h, tuple(int(v) for v in paper),
                                             False)
    right_tex, right_rows, right_text = texture(rng, tex_w, tex_h, tuple(int(v) for v in paper),
                                                True)

    # A dark picture at one page's outer edge, drawn from its own generator so that the rest of
    # the spread is the one rendered without it.
    picture = None
    if edge_pictures:
        picture_rng = np.random.default_rng([seed, index, 200])
        side = int(picture_rng.integers(0, 2))
        box, shadow = edge_picture(picture_rng, (left_tex, right_tex)[side], side == 1)
        picture = (side, box)

    # Sample the pages in the spread frame through the curved edges.
    y, x = np.mgrid[0:frame_h, 0:frame_w].astype(np.float32)
    u = x - spine_x
    top = spread.top(u) + top_y
    bottom = spread.bottom(u) + top_y
    t = (y - top) / (bottom - top)
    inside = (np.abs(u) <= page_w) & (t >= 0) & (t <= 1)
    column = np.where(u < 0, u + page_w, u)
    cx = np.clip(column, 0, tex_w - 1).astype(np.int32)
    cy = np.clip(t * (tex_h - 1), 0, tex_h - 1).astype(np.int32)
    colour = np.where((u < 0)[:, :, None], left_tex[cy, cx], right_tex[cy, cx])

    # Light: a shaded gutter with its crease, pages lifting toward the spine, uneven lighting.
    gutter_half = rng.uniform(0.025, 0.05) * page_w
    gutter_depth = rng.uniform(0.25, 0.5)
    crease_depth = rng.uniform(0.15, 0.3)
    crease_half = max(1.5, 0.004 * page_w)
    if rolled:
        gutter = RolledGutter(np.random.default_rng([seed, index, 100]), page_w)
        light = gutter.light(u)
        gutter_half, gutter_depth, crease_half = gutter.half_width, gutter.depth, gutter.core_half
        crease_depth = 0.0
    else:
        light = (1.0 - gutter_depth * np.exp(-(u / gutter_half) ** 2)
                 - crease_depth * np.exp(-(u / crease_half) ** 2))
    lx, ly = rng.uniform(-0.6, 0.6, 2)
    light *= 1.0 - rng.uniform(0.03, 0.12) * (((x / frame_w - 0.5 - lx) ** 2
                                                + (y / frame_h - 0.5 - ly) ** 2))
    colour = colour * light[:, :, None]

    alpha = inside.astype(np.float32)
    if cover:
        cover_rgb = rng.uniform([25, 20, 20], [110, 70, 80])
        covered = ((np.abs(u) <= page_w + cover_margin) & (y >= top - cover_margin)
                   & (y <= bottom + cover_margin) & ~inside)
        colour = np.where(covered[:, :, None], cover_rgb[None, None, :] * (0.9 + 0.1 * light[:, :, None]),
                          colour)
        alpha = np.maximum(alpha, covered.astype(np.float32))
    elif not edge_pictures:
        # The stack of page edges shows as thin grey lines at the outer sides.
        stack = ((np.abs(u) > page_w) & (np.abs(u) <= page_w + 0.006 * page_w)
                 & (t >= 0.01) & (t <= 0.99))
        colour = np.where(stack[:, :, None], paper * 0.7, colour)
        alpha = np.maximum(alpha, stack.astype(np.float32))
    book = np.dstack([np.clip(colour, 0, 255), alpha * 255]).astype(np.uint8)

    # Place the spread on the table in perspective.
    frame_corners = np.array([[0, 0], [frame_w, 0], [frame_w, frame_h], [0, frame_h]], np.float64)
    fit = min(0.9 * out_w / frame_w, 0.9 * out_h / frame_h) * rng.uniform(0.86, 1.0)
    angle = math.radians(rng.uniform(-5, 5))
    centre = np.array([out_w / 2, out_h / 2]) + rng.uniform(-0.03, 0.03, 2) * [out_w, out_h]
    rot = np.array([[math.cos(angle), -math.sin(angle)], [math.sin(angle), math.cos(angle)]])
    placed = (frame_corners - [frame_w / 2, frame_h / 2]) * fit @ rot.T + centre
    tilt = rng.uniform(0.0, 0.06)  # far edge shorter than the near edge
    placed[0, 0] += tilt * frame_w * fit / 2
    placed[1, 0] -= tilt * frame_w * fit / 2
    placed += rng.uniform(-0.015, 0.015, (4, 2)) * [out_w, out_h]
    to_photo = homography(frame_corners, placed)
    if cut_by_border:
        # Moving the placement moves the photo of the book by the same amount.
        outer = apply(to_photo, np.array([spread.point(-page_w, t) for t in np.linspace(0, 1, 33)])
                      + [spine_x, top_y])
        placed[:, 0] -= outer[:, 0].min() + 0.06 * page_w * fit
        to_photo = homography(frame_corners, placed)
    from_photo = np.linalg.inv(to_photo)
    from_photo /= from_photo[2, 2]
    warped = Image.fromarray(book, "RGBA").transform(
        (out_w, out_h), Image.Transform.PERSPECTIVE, tuple(from_photo.flatten()[:8]),
        Image.Resampling.BILINEAR)
    warped = np.asarray(warped, np.float32)
    a = warped[:, :, 3:4] / 255.0
    desk, desk_kind = table(rng, out_w, out_h)
    if picture is not None and picture_rng.random() < 0.7:
        # A dark desk or mat of about the picture's shadow: along the picture the paper's edge
        # disappears.
        desk *= shadow * picture_rng.uniform(0.85, 1.2, 3) / desk.reshape(-1, 3).mean(axis=0)
    photo = desk * (1 - a) + warped[:, :, :3] * a
    object_corners = None
    if dark_object:
        object_corners = lay_dark_object(photo, to_photo, np.array([spine_x, top_y]), spread,
                                         (left_rows, right_rows), seed, index)
    noise = rng.uniform(1.5, 3.0)
    photo += rng.normal(0, noise, photo.shape)
    image = Image.fromarray(np.clip(photo, 0, 255).astype(np.uint8), "RGB")
    blur = rng.uniform(0.5, 1.0)
    image = image.filter(ImageFilter.GaussianBlur(blur))

    quarter_turns = int(rng.integers(0, 4)) if rng.random() < 0.4 else 0
    image = Image.fromarray(np.rot90(np.asarray(image), quarter_turns).copy())

    def photo_points(points):
        p = np.asarray(points, np.float64) + [spine_x, top_y]
        return turn(apply(to_photo, p), quarter_turns, out_w, out_h).round(2).tolist()

    def edge(u0, u1, t0, t1, n=64):
        us = np.linspace(u0, u1, n)
        ts = np.linspace(t0, t1, n)
        return [spread.point(a_, b_) for a_, b_ in zip(us, ts)]

    def page_record(sign, rows, text):
        outer = -page_w if sign < 0 else page_w
        left, right = (outer, 0.0) if sign < 0 else (0.0, outer)
        corners = [spread.point(left, 0), spread.point(right, 0), spread.point(right, 1),
                   spread.point(left, 1)]
        outline = (edge(left, right, 0, 0) + edge(right, right, 0, 1)[1:]
                   + edge(right, left, 1, 1)[1:] + edge(left, left, 1, 0)[1:-1])
        offset = left
        text_rows = []
        for t_row, start, end in rows:
            us = np.linspace(start, end, 16) + offset
            text_rows.append(photo_points([spread.point(u_, t_row) for u_ in us]))
        grid = [photo_points([spread.point(left + (right - left) * j / 30.0, i / 44.0)
                              for j in range(31)]) for i in range(45)]
        return {"quad": photo_points(corners), "outline": photo_points(outline),
                "text_rows": text_rows, "text": text, "true_grid": grid}

    spine = photo_points(edge(0, 0, 0, 1, 32))
    scale = fit  # photo pixels per spread-frame pixel, near enough for the gutter's width
    record = {
        "width": image.width, "height": image.height, "seed": seed, "index": index,
        "quarter_turns": quarter_turns,
        "pages": [page_record(-1, left_rows, left_text), page_record(1, right_rows, right_text)],
        "spine": spine,
        "gutter": {"centre": spine, "half_width": round(gutter_half * scale, 2),
                   "depth": round(gutter_depth + crease_depth, 3),
                   "crease_half_width": round(crease_half * scale, 2)},
        "cover": bool(cover),
        "table": desk_kind,
    }
    if cut_by_border:
        record["cut"] = True
    if object_corners is not None:
        record["dark_object"] = photo_points(object_corners)
    if picture is not None:
        side, (c0, c1, r0, r1) = picture
        u0, u1 = (c0 - page_w, c1 - page_w) if side == 0 else (c0, c1)
        t0, t1 = r0 / (tex_h - 1), r1 / (tex_h - 1)
        corners = [spread.point(u0, t0), spread.point(u1, t0), spread.point(u1, t1),
                   spread.point(u0, t1)]
        outline = (edge(u0, u1, t0, t0) + edge(u1, u1, t0, t1)[1:] + edge(u1, u0, t1, t1)[1:]
                   + edge(u0, u0, t1, t0)[1:-1])
        record["pictures"] = [{"page": side, "corners": photo_points(corners),
                               "outline": photo_points(outline)}]
    flat = [flat_page_photo(np.random.default_rng([seed, index, p]), tex, fit, noise, blur)
            for p, tex in enumerate((left_tex, right_tex))]
    return image, record, flat


def flat_page_photo(rng, texture, scale, noise, blur):
    """A printed page photographed flat and square at `scale` photo pixels per page pixel."""
    page = Image.fromarray(np.clip(texture, 0, 255).astype(np.uint8), "RGB")
    size = (max(2, round(page.width * scale)), max(2, round(page.height * scale)))
    pixels = np.asarray(page.resize(size, Image.Resampling.BILINEAR), np.float32)
    pixels = pixels + rng.normal(0, noise, pixels.shape)
    flat = Image.fromarray(np.clip(pixels, 0, 255).astype(np.uint8), "RGB")
    return flat.filter(ImageFilter.GaussianBlur(blur))


def save_atomically(path, write):
    write(path + ".tmp")
    os.replace(path + ".tmp", path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out_dir")
    parser.add_argument("--count", type=int, default=20)
    parser.add_argument("--first", type=int, default=0)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--size", default="1600x1200")
    parser.add_argument("--flat-pages", action="store_true",
                        help="also write each page lying flat (spread_NN_page_P.png)")
    parser.add_argument("--rolled-gutter", action="store_true",
                        help="light the gutter from the pages' cross-section as they roll into "
                             "the fold, instead of drawing a shading and a crease")
    parser.add_argument("--edge-pictures", action="store_true",
                        help="print a dark framed picture at one page's outer edge and record "
                             "it under \"pictures\"")
    parser.add_argument("--cut-by-border", action="store_true",
                        help="move each spread until its left page runs past the photo's edge")
    parser.add_argument("--cjk", action="store_true",
                        help="set the pages in Chinese (GB 2312 level-1 ideographs, AR PL UMing)")
    parser.add_argument("--camera", action="store_true",
                        help="draw the pages as paper surfaces in space seen by a pinhole camera")
    parser.add_argument("--dark-object", action="store_true",
                        help="lay a dark object across both pages' bottom edges, below their "
                             "lowest text row, and record its corners under \"dark_object\"")
    parser.add_argument("--tilt", type=float, default=None,
                        help="with --camera: the camera axis's angle from the vertical, degrees")
    parser.add_argument("--road-scenes", action="store_true",
                        help="with --camera: draw the spread road's four scenes (plain, a picture, "
                             "the bottom edges under a dark object, a thumb), as --cjk always does")
    args = parser.parse_args()
    size = tuple(int(v) for v in args.size.lower().split("x"))
    os.makedirs(args.out_dir, exist_ok=True)
    quality = 85 if args.camera else 92
    for index in range(args.first, args.first + args.count):
        if args.camera:
            import book_camera_spreads
            image, record, flat = book_camera_spreads.render(args.seed, index, size,
                                                             args.dark_object, args.cjk,
                                                             args.tilt, args.road_scenes)
        else:
            image, record, flat = render(args.seed, index, size, args.rolled_gutter,
                                         args.cut_by_border, args.cjk, args.edge_pictures,
                                         args.dark_object)
        stem = os.path.join(args.out_dir, "spread_%02d" % index)
        record["image"] = os.path.basename(stem) + ".jpg"
        if args.flat_pages:
            for p, page in enumerate(flat):
                name = "%s_page_%d.png" % (os.path.basename(stem), p)
                record["pages"][p]["flat_image"] = name
                save_atomically(os.path.join(args.out_dir, name),
                                lambda path, page=page: page.save(path, "PNG"))
        save_atomically(stem + ".jpg", lambda path: image.save(path, "JPEG", quality=quality))

        def write_record(path):
            with open(path, "w") as f:
                json.dump(record, f)
        save_atomically(stem + ".json", write_record)


if __name__ == "__main__":
    main()
