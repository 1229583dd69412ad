#!/usr/bin/python3
"""How straight the text rows of a written book page are, from its pixels alone.

book_bow.py <page image>
prints the median over the page's text rows of a row's greatest distance from its straight fit,
in line heights (the period of the rows' ink profile), and the number of rows measured. The rows are
found by their ink, strip by strip across the page (16 strips), each followed from the middle
strip to both sides; the outer 6 % of the width and 3 % of the height are left out. The measure
of the SDK's realistic-spread tests (tavisk/tests/bookscan/support/InkRowBow.h).
"""
import sys

import numpy
from PIL import Image

STRIPS = 16


def max_filter(values, size):
    """The largest value within a size x size square around each pixel (edges repeated)."""
    half = size // 2
    for axis in (0, 1):
        padded = numpy.pad(values, [(half, half) if a == axis else (0, 0) for a in (0, 1)],
                           mode="edge")
        values = numpy.lib.stride_tricks.sliding_window_view(padded, size, axis=axis).max(axis=-1)
    return values


def profile(ink, x0, x1, sigma):
    sums = ink[:, x0:x1].sum(axis=1)
    reach = max(1, int(round(3 * sigma)))
    kernel = numpy.exp(-0.5 * (numpy.arange(-reach, reach + 1) / sigma) ** 2)
    padded = numpy.pad(sums, reach, mode="reflect")
    return numpy.convolve(padded, kernel / kernel.sum(), mode="valid")


def peaks(p, apart):
    """Local maxima above a tenth of the strongest, at least `apart` rows apart, sub-row."""
    strongest = p.max() if len(p) else 0
    found = []
    for y in range(1, len(p) - 1):
        if p[y] < 0.1 * strongest or p[y] < p[y - 1] or p[y] <= p[y + 1]:
            continue
        curve = p[y - 1] - 2 * p[y] + p[y + 1]
        at = y + (0.5 * (p[y - 1] - p[y + 1]) / curve if curve < 0 else 0.0)
        if found and at - found[-1] < apart:
            if p[y] > p[int(round(found[-1]))]:
                found[-1] = at
            continue
        found.append(at)
    return found


def line_height(ink):
    """The rows' period: the first strong peak of the ink profile's autocorrelation."""
    p = profile(ink, 0, ink.shape[1], 1.0)
    p = p - p.mean()
    lags = len(p) // 4
    ac = numpy.array([p[: len(p) - k] @ p[k:] for k in range(lags)])
    if lags < 8 or ac[0] <= 0:
        return 0.0
    strongest = ac[6:].max()
    for k in range(6, lags - 1):
        if ac[k] >= ac[k - 1] and ac[k] > ac[k + 1] and ac[k] > 0.5 * strongest:
            # Sub-lag: the parabola through the peak and its neighbours.
            curve = ac[k - 1] - 2 * ac[k] + ac[k + 1]
            return k + (0.5 * (ac[k - 1] - ac[k + 1]) / curve if curve < 0 else 0.0)
    return 0.0


def ink_row_bows(grey):
    """The bow of each row followed, in line heights, and the line height."""
    h, w = grey.shape
    area = grey[h * 3 // 100: h * 3 // 100 + h * 94 // 100, w * 6 // 100: w * 6 // 100 + w * 88 // 100]
    reach = max(15, w // 40) | 1
    ink = (area < max_filter(area, reach) * 0.72).astype(float)
    line = line_height(ink)
    if line < 6:
        return [], 0.0
    strips, xs = [], []
    for k in range(STRIPS):
        x0, x1 = ink.shape[1] * k // STRIPS, ink.shape[1] * (k + 1) // STRIPS
        strips.append(peaks(profile(ink, x0, x1, 0.22 * line), 0.5 * line))
        xs.append(0.5 * (x0 + x1))
    seed = STRIPS // 2
    bows = []
    for start in strips[seed]:
        points = [(xs[seed], start)]
        for direction in (-1, 1):
            last, gaps, k = start, 0, seed + direction
            while 0 <= k < STRIPS and gaps < 2:
                best = min(strips[k], key=lambda y: abs(y - last), default=1e9)
                if abs(best - last) > line / 3:
                    gaps += 1
                else:
                    gaps = 0
                    points.append((xs[k], best))
                    last = best
                k += direction
        if len(points) < STRIPS // 2:
            continue
        points = numpy.array(points)
        middle = points.mean(axis=0)
        # The straight fit by least squares of the distances (the first principal direction).
        _, _, axes = numpy.linalg.svd(points - middle)
        normal = numpy.array([-axes[0][1], axes[0][0]])
        bows.append(float(numpy.abs((points - middle) @ normal).max()) / line)
    return bows, line


def main():
    grey = numpy.asarray(Image.open(sys.argv[1]).convert("L"), dtype=numpy.float32)
    bows, _ = ink_row_bows(grey)
    if len(bows) < 3:
        raise SystemExit("book_bow: fewer than three text rows were found on the page")
    print(f"{numpy.median(bows):.4f} {len(bows)}")


if __name__ == "__main__":
    main()
