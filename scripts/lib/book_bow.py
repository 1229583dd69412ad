#!/usr/bin/python3
"""How straight the text rows of a flattened book page came out.

book_bow.py <grid.yml> <spread.json> <page index> <page image>
prints the median over the drawn text rows of a row's largest distance from its straight fit on
the flattened page, in line heights (the median spacing of neighbouring rows' fits): the measure
of the SDK's realistic-spread tests. The page's sampling grid (the "-grid.yml" artefact of the
processing record, source-image coordinates) carries the drawn rows of the spread record from
the photo onto the page; the page image gives the page's proportions.
"""
import json
import re
import sys

import numpy
from PIL import Image


def read_grid(path):
    """The grid as rows x cols x 2 source pixels, from OpenCV's YAML."""
    text = open(path).read()
    rows = int(re.search(r"rows:\s*(\d+)", text).group(1))
    cols = int(re.search(r"cols:\s*(\d+)", text).group(1))
    data = re.search(r"data:\s*\[(.*?)\]", text, re.S).group(1)
    grid = numpy.array([float(v) for v in data.replace("\n", " ").split(",") if v.strip()])
    grid = grid.reshape(rows, cols, 2)
    width = int(re.search(r"source_width:\s*(\d+)", text).group(1))
    height = int(re.search(r"source_height:\s*(\d+)", text).group(1))
    if "normalized_source_image" not in text:
        raise SystemExit("book_bow: the grid is not in source-image coordinates")
    # Normalised with aligned corners: -1 and 1 are the centres of the outer pixels.
    grid[..., 0] = (grid[..., 0] + 1) / 2 * (width - 1)
    grid[..., 1] = (grid[..., 1] + 1) / 2 * (height - 1)
    return grid


def traced(grid, u, v):
    """The photo point of the page position (u, v) in 0..1, bilinear between grid nodes."""
    rows, cols = grid.shape[:2]
    x = min(max(u, 0.0), 1.0) * (cols - 1)
    y = min(max(v, 0.0), 1.0) * (rows - 1)
    c0, r0 = min(int(x), cols - 2), min(int(y), rows - 2)
    fx, fy = x - c0, y - r0
    top = grid[r0, c0] * (1 - fx) + grid[r0, c0 + 1] * fx
    bottom = grid[r0 + 1, c0] * (1 - fx) + grid[r0 + 1, c0 + 1] * fx
    return top * (1 - fy) + bottom * fy


def page_position(grid, point):
    """(u, v) whose photo point is `point`: nearest node, then Newton steps; None off the page."""
    distance = numpy.linalg.norm(grid - point, axis=2)
    r, c = numpy.unravel_index(numpy.argmin(distance), distance.shape)
    u, v = c / (grid.shape[1] - 1), r / (grid.shape[0] - 1)
    h = 1e-4
    for _ in range(30):
        p = traced(grid, u, v)
        error = point - p
        du = (traced(grid, u + h, v) - p) / h
        dv = (traced(grid, u, v + h) - p) / h
        det = du[0] * dv[1] - du[1] * dv[0]
        if abs(det) < 1e-12:
            return None
        u += (error[0] * dv[1] - error[1] * dv[0]) / det
        v += (du[0] * error[1] - du[1] * error[0]) / det
    if not (0 <= u <= 1 and 0 <= v <= 1) or numpy.linalg.norm(traced(grid, u, v) - point) > 0.5:
        return None
    return u, v


def main():
    grid = read_grid(sys.argv[1])
    spread = json.load(open(sys.argv[2]))
    rows = spread["pages"][int(sys.argv[3])]["text_rows"]
    width, height = Image.open(sys.argv[4]).size
    bows, centres = [], []
    for row in rows:
        points = []
        for x, y in row:
            at = page_position(grid, numpy.array([x, y], dtype=float))
            if at is not None:
                points.append((at[0] * (width - 1), at[1] * (height - 1)))
        if len(points) < 8:
            continue
        points = numpy.array(points)
        centre = points.mean(axis=0)
        # The straight fit by least squares of the distances (the first principal direction).
        _, _, axes = numpy.linalg.svd(points - centre)
        normal = numpy.array([-axes[0][1], axes[0][0]])
        bows.append(numpy.abs((points - centre) @ normal).max())
        centres.append(centre[1])
    if len(bows) < 3:
        raise SystemExit("book_bow: fewer than three text rows lie on the page")
    spacing = numpy.diff(numpy.sort(centres))
    print(f"{numpy.median(bows) / numpy.median(spacing):.4f} {len(bows)}")


if __name__ == "__main__":
    main()
