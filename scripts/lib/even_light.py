#!/usr/bin/python3
"""A page under an even light, for reading it with tesseract.

even_light.py <page image> <output image>
writes the page in grey, each pixel over the brightest paper around it (a window of a fortieth of
the page's width), white where the page has no paper (a fill of 250 or more): every page, flattened
or lying flat, is then read under the same light instead of tesseract thresholding its shading,
its white fill off the paper or a strip of desk. The measure of the SDK's camera-spread tests
(tavisk/tests/bookscan_native/support/ChineseReading.h, evenlyLit).
"""
import os
import sys

import numpy
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from book_bow import max_filter  # noqa: E402


def evenly_lit(grey):
    fill = grey >= 250
    paper = grey.copy()
    if (~fill).any():
        paper[fill] = numpy.median(grey[~fill])
    reach = max(15, grey.shape[1] // 40) | 1
    lit = numpy.clip(255.0 * paper / numpy.maximum(max_filter(paper, reach), 1), 0, 255)
    lit[fill] = 255
    return lit.astype(numpy.uint8)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    grey = numpy.asarray(Image.open(sys.argv[1]).convert("L"), dtype=numpy.float32)
    Image.fromarray(evenly_lit(grey)).save(sys.argv[2])


if __name__ == "__main__":
    main()
