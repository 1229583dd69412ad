#!/usr/bin/python3
"""The text-row bow of written book pages beside their peers, from the pages' pixels alone.

page_row_bow.py <page image> [<page image> ...]
prints one line per page: "<median bow> <rows> <line height> <path>". A row's centre is found in
each of 16 vertical strips as a peak of the strip's ink projection, the centres of one row are
followed from the middle strip outwards and a straight line is fitted to them; the bow is the
row's greatest distance from its line, in line heights (the period of the page's ink profile).
The row finding and the fit are book_bow.py's, the measure of the SDK's realistic tests. Fails
when a page shows fewer than three rows.
"""
import os
import sys

import numpy
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from book_bow import ink_row_bows  # noqa: E402


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    for path in sys.argv[1:]:
        grey = numpy.asarray(Image.open(path).convert("L"), dtype=numpy.float32)
        bows, line = ink_row_bows(grey)
        if len(bows) < 3:
            raise SystemExit(f"page_row_bow: fewer than three text rows were found on {path}")
        print(f"{numpy.median(bows):.4f} {len(bows)} {line:.1f} {path}")


if __name__ == "__main__":
    main()
