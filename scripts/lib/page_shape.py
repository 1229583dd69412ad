#!/usr/bin/python3
"""How upright and how well proportioned the text of a written book page is, from its pixels.

page_shape.py left|right <page image> [<page image> ...]
prints one line per page of the given side of the spread (left: the gutter is at the page's right
side; right: at its left side):

    <edge lean gutter> <edge lean outer> <stroke lean gutter> <stroke lean middle>
    <stroke lean outer> <aspect> <bow> <rows> <path>

Leans are degrees from the vertical, positive when the top leans right as italics do. The edge
leans are the slant of the text block's gutter-side and outer-side edges: the ends of its rows,
each row's text found as its widest run of ink (a page edge or a line of desk beside it is not
text), fitted by a straight line after the rows that end short (a paragraph's end) are dropped.
The stroke leans are those of the glyphs' vertical strokes in the text block's gutter, middle
and outer third: the shear under which the third's ink piles up into the sharpest columns. The
aspect is the text block's height over its width (from its first to its last row, a line height
added, over the distance between its two edges at mid-height); the bow is book_bow.py's. Fails
when a page shows fewer than three rows.
"""
import math
import os
import sys

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from book_bow import ink_row_bows, line_height, max_filter, peaks, profile  # noqa: E402
from PIL import Image  # noqa: E402


def ink_of(grey):
    """Pixels well below the paper around them. White where the page has no paper (its fill off
    the photo's paper) counts as paper of the page's usual tone: beside it, shaded paper would
    pass for ink."""
    filled = grey.copy()
    if (grey < 250).any():
        filled[grey >= 250] = numpy.median(grey[grey < 250])
    reach = max(15, grey.shape[1] // 40) | 1
    return (filled < max_filter(filled, reach) * 0.72).astype(numpy.float32)


def without_long_verticals(ink, length):
    """The ink without its vertical runs longer than `length`: no glyph has one, but a page's
    edge, the page stack or a strip of desk along the page does."""
    ink = ink.copy()
    edges = numpy.diff(numpy.vstack([numpy.zeros((1, ink.shape[1])), ink,
                                     numpy.zeros((1, ink.shape[1]))]), axis=0)
    for x in numpy.nonzero(ink.sum(axis=0) > length)[0]:
        starts, ends = numpy.nonzero(edges[:, x] > 0)[0], numpy.nonzero(edges[:, x] < 0)[0]
        for start, end in zip(starts, ends):
            if end - start > length:
                ink[start:end, x] = 0
    return ink


def widest_run(columns, gap):
    """The first and last column of the widest run of ink columns whose gaps stay below `gap`."""
    xs = numpy.nonzero(columns)[0]
    if len(xs) == 0:
        return None
    breaks = numpy.nonzero(numpy.diff(xs) > gap)[0]
    starts = numpy.r_[0, breaks + 1]
    ends = numpy.r_[breaks, len(xs) - 1]
    k = int(numpy.argmax(xs[ends] - xs[starts]))
    return int(xs[starts[k]]), int(xs[ends[k]])


def robust_line(ys, xs, tolerance):
    """x = a + b y through the points, refitted without those further than `tolerance`."""
    keep = numpy.ones(len(xs), bool)
    for _ in range(4):
        if keep.sum() < 3:
            break
        b, a = numpy.polyfit(ys[keep], xs[keep], 1)
        keep = numpy.abs(xs - (a + b * ys)) < max(tolerance, 2.5 * numpy.median(
            numpy.abs(xs - (a + b * ys))[keep]))
    b, a = numpy.polyfit(ys[keep], xs[keep], 1)
    return a, b


def lean_of(slope):
    """Degrees from the vertical of a line x = a + slope y (y down), positive leaning right."""
    return -math.degrees(math.atan(slope))


def stroke_lean(ink, x0, x1, y0, y1):
    """The shear (degrees) under which the ink between the columns x0..x1 and the rows y0..y1
    forms the sharpest column profile."""
    ys, xs = numpy.nonzero(ink[y0:y1, x0:x1])
    if len(xs) < 500:
        return float("nan")
    ys = ys.astype(numpy.float64) - (y1 - y0) / 2

    def sharpness(degrees):
        sheared = xs + ys * math.tan(math.radians(degrees))
        counts = numpy.bincount((sheared - sheared.min()).astype(numpy.int64))
        return float(numpy.sum(numpy.diff(counts.astype(numpy.float64)) ** 2))

    best = max(numpy.arange(-15.0, 15.0001, 0.25), key=sharpness)
    return float(max(numpy.arange(best - 0.25, best + 0.2501, 0.02), key=sharpness))


def page_shape(grey, gutter_right):
    h, w = grey.shape
    ink = ink_of(grey)
    line = line_height(ink[h * 3 // 100: h * 97 // 100, w * 6 // 100: w * 94 // 100])
    if line < 6:
        return None
    ink = without_long_verticals(ink, 2.5 * line)
    centres = peaks(profile(ink, w // 4, w * 3 // 4, 0.22 * line), 0.5 * line)
    rows, fills = [], []
    for y in centres:
        band = ink[max(0, int(y - 0.35 * line)): int(y + 0.35 * line) + 1]
        run = widest_run(band.sum(axis=0) >= 2, 0.8 * line)
        if run is not None and run[1] - run[0] > 3 * line:
            rows.append((y, run[0], run[1]))
            fills.append(float(band[:, run[0]:run[1] + 1].mean()))
    # A row of glyphs inks a share of its band like its neighbours; a paper edge or the rim of
    # something lying on the page, a thin line across it, much less.
    rows = [r for r, fill in zip(rows, fills) if fill >= 0.6 * numpy.median(fills)]
    if len(rows) < 3:
        return None
    rows = numpy.array(rows, numpy.float64)
    ys, lefts, rights = rows[:, 0], rows[:, 1], rows[:, 2]
    # Rows ending short (a paragraph's last row) lie inside the block: only the full ones count.
    full_left = lefts <= numpy.percentile(lefts, 20) + 1.5 * line
    full_right = rights >= numpy.percentile(rights, 80) - 1.5 * line
    left_a, left_b = robust_line(ys[full_left], lefts[full_left], 0.5 * line)
    right_a, right_b = robust_line(ys[full_right], rights[full_right], 0.5 * line)
    middle = (ys[0] + ys[-1]) / 2
    block_left, block_right = left_a + left_b * middle, right_a + right_b * middle
    width = block_right - block_left
    top, bottom = int(max(0, ys[0] - 0.6 * line)), int(min(h, ys[-1] + 0.6 * line))
    thirds = [int(round(block_left + width * k / 3)) for k in range(4)]
    strokes = [stroke_lean(ink, max(0, thirds[k]), min(w, thirds[k + 1]), top, bottom)
               for k in range(3)]
    edges = [lean_of(left_b), lean_of(right_b)]
    if gutter_right:
        edges.reverse()
        strokes.reverse()
    bows, _ = ink_row_bows(grey)
    return {"edges": edges, "strokes": strokes,
            "aspect": (ys[-1] - ys[0] + line) / width,
            "bow": float(numpy.median(bows)) if len(bows) >= 3 else float("nan"),
            "rows": len(rows)}


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("left", "right"):
        raise SystemExit(__doc__)
    for path in sys.argv[2:]:
        grey = numpy.asarray(Image.open(path).convert("L"), dtype=numpy.float32)
        shape = page_shape(grey, sys.argv[1] == "left")
        if shape is None:
            raise SystemExit(f"page_shape: fewer than three text rows were found on {path}")
        numbers = shape["edges"] + shape["strokes"] + [shape["aspect"], shape["bow"]]
        print(" ".join(f"{v:.3f}" for v in numbers) + f" {shape['rows']} {path}")


if __name__ == "__main__":
    main()
