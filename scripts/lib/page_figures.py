#!/usr/bin/python3
"""Figures of one processed page for the page library's end-to-end run.

page_figures.py <page image> <truth text> <ocr text>
prints "<character error rate> <residual skew in degrees>": the edit distance between the
truth and what Tesseract read (whitespace runs counted as one space) over the truth's length,
and the skew of the text rows left on the page, found from projection profiles of the dark
pixels in the middle of the page.
"""
import sys

import numpy
from PIL import Image


def normalized(text):
    return " ".join(text.split())


def edit_distance(a, b):
    """Levenshtein distance, bit-parallel over the characters of a (Myers, Hyyro)."""
    if not a:
        return len(b)
    m = len(a)
    mask = (1 << m) - 1
    high = 1 << (m - 1)
    peq = {}
    for i, c in enumerate(a):
        peq[c] = peq.get(c, 0) | (1 << i)
    pv, mv, score = mask, 0, m
    for c in b:
        eq = peq.get(c, 0)
        xv = eq | mv
        xh = (((eq & pv) + pv) ^ pv) | eq
        ph = mv | (~(xh | pv) & mask)
        mh = pv & xh
        if ph & high:
            score += 1
        elif mh & high:
            score -= 1
        ph = ((ph << 1) | 1) & mask
        mh = (mh << 1) & mask
        pv = mh | (~(xv | ph) & mask)
        mv = ph & xv
    return score


def residual_skew(path):
    grey = numpy.asarray(Image.open(path).convert("L"), dtype=numpy.uint8)
    h, w = grey.shape
    # The middle of the page holds text only: no desk, no page edge.
    middle = grey[h // 5: h - h // 5, w // 6: w - w // 6]
    ys, xs = numpy.nonzero(middle < 100)
    if len(xs) < 1000:
        return float("nan")
    step = max(1, len(xs) // 300000)
    xs = xs[::step].astype(numpy.float64)
    ys = ys[::step].astype(numpy.float64)

    def sharpness(degrees):
        a = numpy.radians(degrees)
        rows = ys * numpy.cos(a) - xs * numpy.sin(a)
        profile = numpy.bincount((rows - rows.min()).astype(numpy.int64))
        return float(numpy.sum(numpy.diff(profile.astype(numpy.float64)) ** 2))

    best = max(numpy.arange(-5.0, 5.0001, 0.1), key=sharpness)
    best = max(numpy.arange(best - 0.1, best + 0.1001, 0.01), key=sharpness)
    return float(best)


def main():
    page, truth_file, ocr_file = sys.argv[1:4]
    with open(truth_file, encoding="utf-8") as f:
        truth = normalized(f.read())
    with open(ocr_file, encoding="utf-8", errors="replace") as f:
        read = normalized(f.read())
    cer = edit_distance(truth, read) / max(1, len(truth))
    print(f"{cer:.4f} {residual_skew(page):.3f}")


if __name__ == "__main__":
    main()
