#!/usr/bin/python3
"""Writes the tiny stamp and picture detector models the SDK tests run through ONNX Runtime.

Usage: make_seal_models.py <output folder> <file size in bytes>

Every model takes "image" [N,3,480,480] (planar R, G, B, normalised with the ImageNet mean and
deviation) and "scale_factor" [N,2] (480 / rows, 480 / columns) and gives "boxes" [K,6] rows of
(class, score, x1, y1, x2, y2) in pixels of the image the caller passed in, plus "box_count".
Each file is padded to exactly the given size (the loader accepts one size only). Same bytes on
every run.

  seal_rows       fixed rows written as fractions of the image size, for the row filters
  seal_red        one stamp row over the middle of the image whose score follows how red the
                  image is, and one picture row over the whole image at score 0.7
  seal_pictures   fixed picture rows (classes 1, 18, 20, 21) for picture detection
  seal_large_picture  a tall picture whose second look finds two pictures inside it
  seal_scale      echoes the scale factor: x2 = 1000 x scale[0], y2 = 1000 x scale[1]
  seal_centre_NN  one stamp row over the middle half of the image at score 0.NN, whatever it
                  shows, for the acceptance rules of the stamp search
  seal_bright     the same row, scored by how bright the image's green is: sure on white paper,
                  unsure on grey paper, for the search in the ink rendering
  seal_overlaps   fixed sure stamp rows whose overlaps lie on both sides of the limit
  seal_grid       40 fixed sure stamp rows apart from each other
  seal_empty      no rows
  seal_max_rows   4096 rows, the most the loader reads
  and one model per broken rule of the contract (names starting "bad_").
"""

import os
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

OPSET = 17
IR_VERSION = 8
MEAN = np.array([0.485, 0.456, 0.406], np.float32)
STD = np.array([0.229, 0.224, 0.225], np.float32)
NAN = float("nan")


def tensor(name, shape, elem=TensorProto.FLOAT):
    return helper.make_tensor_value_info(name, elem, shape)


def const(name, array):
    return numpy_helper.from_array(np.asarray(array, np.float32), name)


def padded_bytes(model, size):
    """Serialises the model with a doc string that brings the file to exactly `size` bytes."""
    model.doc_string = ""
    base = len(model.SerializeToString())
    for pad in range(max(0, size - base - 8), size - base + 1):
        model.doc_string = "p" * pad
        data = model.SerializeToString()
        if len(data) == size:
            return data
    raise SystemExit("model of %d bytes does not fit in %d" % (base, size))


def save(folder, size, name, nodes, inputs, outputs, inits=()):
    graph = helper.make_graph(nodes, name, inputs, outputs, list(inits))
    model = helper.make_model(graph, producer_name="tavisk-tests",
                              opset_imports=[helper.make_opsetid("", OPSET)])
    model.ir_version = IR_VERSION
    onnx.checker.check_model(model)
    data = padded_bytes(model, size)
    path = os.path.join(folder, name + ".onnx")
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def contract_inputs(image="image", scale="scale_factor", image_shape=("N", 3, 480, 480),
                    scale_shape=("N", 2), image_type=TensorProto.FLOAT):
    return [tensor(image, list(image_shape), image_type), tensor(scale, list(scale_shape))]


def dims_nodes(scale="scale_factor"):
    """dims [1,6] = (0, 0, columns, rows, columns, rows) of the image passed in."""
    return [
        helper.make_node("Div", ["c480", scale], ["rows_cols"]),
        helper.make_node("Gather", ["rows_cols", "swap"], ["cols_rows"], axis=1),
        helper.make_node("Concat", ["zero2", "cols_rows", "cols_rows"], ["dims"], axis=1),
    ], [const("c480", [[480.0]]), numpy_helper.from_array(np.array([1, 0], np.int64), "swap"),
        const("zero2", [[0.0, 0.0]])]


def image_zero_nodes(image="image"):
    """0 x the image mean, so the image input is part of the graph."""
    return [
        helper.make_node("ReduceMean", [image], ["image_mean_any"], keepdims=0),
        helper.make_node("Cast", ["image_mean_any"], ["image_mean"], to=TensorProto.FLOAT),
        helper.make_node("Mul", ["image_mean", "zero"], ["image_zero"]),
    ], [const("zero", 0.0)]


def rows_model(folder, size, name, fixed, fractions, inputs=None, outputs=2):
    """boxes = fixed + fractions x dims + 0 x image."""
    d_nodes, d_inits = dims_nodes(inputs[1].name if inputs else "scale_factor")
    z_nodes, z_inits = image_zero_nodes(inputs[0].name if inputs else "image")
    nodes = d_nodes + z_nodes + [
        helper.make_node("Mul", ["fractions", "dims"], ["scaled"]),
        helper.make_node("Add", ["scaled", "fixed"], ["with_fixed"]),
        helper.make_node("Add", ["with_fixed", "image_zero"], ["boxes"]),
    ]
    inits = d_inits + z_inits + [const("fixed", fixed), const("fractions", fractions)]
    outs = [tensor("boxes", ["K", 6])]
    if outputs == 2:
        nodes.append(helper.make_node("Shape", ["boxes"], ["box_count"], start=0, end=1))
        outs.append(tensor("box_count", [1], TensorProto.INT64))
    save(folder, size, name, nodes, inputs or contract_inputs(), outs, inits)


def row(cls, score, x1=0.0, y1=0.0, x2=0.0, y2=0.0):
    return [cls, score, x1, y1, x2, y2]


def seal_rows(folder, size):
    # Fractions of the image size; the fixed part adds pixel offsets and NaN.
    rows = [
        (row(16, 0.9), row(0, 0, 0.1, 0.1, 0.5, 0.5)),       # kept
        (row(16, 1.2), row(0, 0, 0.1, 0.1, 0.5, 0.5)),       # score above 1
        (row(16, NAN), row(0, 0, 0.1, 0.1, 0.5, 0.5)),       # NaN
        (row(16, 0.9, 0, 0, 7.9, 20), row(0, 0, 0.2, 0.2, 0.2, 0.2)),  # 7.9 pixels wide
        (row(16, 0.3), row(0, 0, 0.6, 0.6, 1.5, 0.9)),       # kept, x2 beyond the image
        (row(16, 0.2), row(0, 0, 0.1, 0.1, 0.5, 0.5)),       # under the stamp threshold
        (row(3, 0.99), row(0, 0, 0.1, 0.1, 0.5, 0.5)),       # a class nobody reads
        (row(18, 0.5), row(0, 0, 0.0, 0.0, 0.4, 0.4)),       # picture, kept in picture mode
        (row(1, 0.3), row(0, 0, 0.0, 0.0, 0.4, 0.4)),        # picture under its threshold
    ]
    rows_model(folder, size, "seal_rows", [r[0] for r in rows], [r[1] for r in rows])


def seal_pictures(folder, size):
    rows = [
        (row(1, 0.9), row(0, 0, 0.05, 0.1, 0.45, 0.5)),
        (row(20, 0.8), row(0, 0, 0.06, 0.11, 0.44, 0.49)),   # duplicate of the first
        (row(21, 0.7), row(0, 0, 0.6, 0.55, 1.0, 0.95)),     # touches the right border
    ]
    rows_model(folder, size, "seal_pictures", [r[0] for r in rows], [r[1] for r in rows])


def seal_large_picture(folder, size):
    # On the whole image only the tall picture is sure; run again inside it, its rows give two
    # pictures of a fitting size there.
    rows = [
        (row(1, 0.9), row(0, 0, 0.25, 0.05, 0.75, 0.95)),
        (row(1, 0.55), row(0, 0, 0.5, 0.5, 1.0, 1.0)),
        (row(1, 0.6), row(0, 0, 0.0, 0.0, 0.2, 0.2)),      # too small inside
    ]
    rows_model(folder, size, "seal_large_picture", [r[0] for r in rows], [r[1] for r in rows])


def scored_rows_model(folder, size, name, score_nodes, score_inits, fixed, fractions, slot):
    """boxes = fractions x dims + fixed, plus clip(raw_score, 0, 1) where `slot` is 1; the
    `score_nodes` compute "raw_score" from the image."""
    d_nodes, d_inits = dims_nodes()
    nodes = d_nodes + score_nodes + [
        helper.make_node("Clip", ["raw_score", "zero", "one"], ["score"]),
        helper.make_node("Mul", ["score", "score_slot"], ["score_row"]),
        helper.make_node("Mul", ["fractions", "dims"], ["scaled"]),
        helper.make_node("Add", ["scaled", "fixed"], ["with_fixed"]),
        helper.make_node("Add", ["with_fixed", "score_row"], ["boxes"]),
        helper.make_node("Shape", ["boxes"], ["box_count"], start=0, end=1),
    ]
    inits = d_inits + score_inits + [const("zero", 0.0), const("one", 1.0),
                                     const("score_slot", slot), const("fixed", fixed),
                                     const("fractions", fractions)]
    save(folder, size, name, nodes, contract_inputs(),
         [tensor("boxes", ["K", 6]), tensor("box_count", [1], TensorProto.INT64)], inits)


def channel_nodes(channel, name):
    """The image's channel `channel` (0 red, 1 green) back in 0..1, as `name`."""
    return [
        helper.make_node("Slice", ["image", "start%d" % channel, "start%d" % (channel + 1),
                                   "axis1"], [name + "_norm"]),
        helper.make_node("Mul", [name + "_norm", name + "_std"], [name + "_scaled"]),
        helper.make_node("Add", [name + "_scaled", name + "_mean"], [name]),
    ], [const(name + "_std", STD[channel]), const(name + "_mean", MEAN[channel])]


def slice_inits(last):
    return [numpy_helper.from_array(np.array([c], np.int64), "start%d" % c)
            for c in range(last + 1)] + [numpy_helper.from_array(np.array([1], np.int64),
                                                                 "axis1")]


def seal_red(folder, size):
    """Stamp score = clip(25 x mean(red - green), 0, 1) over the middle 62.5 % of the image."""
    r_nodes, r_inits = channel_nodes(0, "r")
    g_nodes, g_inits = channel_nodes(1, "g")
    nodes = r_nodes + g_nodes + [
        helper.make_node("Sub", ["r", "g"], ["redness"]),
        helper.make_node("ReduceMean", ["redness"], ["mean_redness"], keepdims=0),
        helper.make_node("Mul", ["mean_redness", "gain"], ["raw_score"]),
    ]
    inits = slice_inits(2) + r_inits + g_inits + [const("gain", 25.0)]
    scored_rows_model(folder, size, "seal_red", nodes, inits, [row(16, 0), row(1, 0.7)],
                      [row(0, 0, 0.1875, 0.1875, 0.8125, 0.8125), row(0, 0, 0.0, 0.0, 1.0, 1.0)],
                      [[0, 1, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0]])


def seal_scale(folder, size):
    z_nodes, z_inits = image_zero_nodes()
    nodes = z_nodes + [
        helper.make_node("Mul", ["scale_factor", "c1000"], ["corner"]),
        helper.make_node("Concat", ["head", "corner"], ["row"], axis=1),
        helper.make_node("Add", ["row", "image_zero"], ["boxes"]),
        helper.make_node("Shape", ["boxes"], ["box_count"], start=0, end=1),
    ]
    inits = z_inits + [const("c1000", [[1000.0]]), const("head", [[16, 0.9, 0, 0]])]
    save(folder, size, "seal_scale", nodes, contract_inputs(),
         [tensor("boxes", ["K", 6]), tensor("box_count", [1], TensorProto.INT64)], inits)


def many_rows(folder, size, name, count, columns=6):
    """`count` copies of one kept stamp row over (10, 10) .. (60, 60), cut to `columns`."""
    z_nodes, z_inits = image_zero_nodes()
    nodes = z_nodes + [
        helper.make_node("Mul", ["scale_factor", "zero"], ["scale_zero"]),
        helper.make_node("ReduceSum", ["scale_zero"], ["scale_nothing"], keepdims=0),
        helper.make_node("Expand", ["one_row", "shape"], ["rows"]),
        helper.make_node("Add", ["rows", "image_zero"], ["rows_image"]),
        helper.make_node("Add", ["rows_image", "scale_nothing"], ["boxes"]),
        helper.make_node("Shape", ["boxes"], ["box_count"], start=0, end=1),
    ]
    inits = z_inits + [const("one_row", [row(16, 0.9, 10, 10, 60, 60)[:columns]]),
                       numpy_helper.from_array(np.array([count, columns], np.int64), "shape")]
    save(folder, size, name, nodes, contract_inputs(),
         [tensor("boxes", ["K", columns]), tensor("box_count", [1], TensorProto.INT64)], inits)


def seal_bright(folder, size):
    """Stamp score = clip(2.5 x (mean(green) - 0.6), 0, 1) over the middle half of the image."""
    g_nodes, g_inits = channel_nodes(1, "g")
    nodes = g_nodes + [
        helper.make_node("ReduceMean", ["g"], ["mean_g"], keepdims=0),
        helper.make_node("Sub", ["mean_g", "offset"], ["lifted"]),
        helper.make_node("Mul", ["lifted", "gain"], ["raw_score"]),
    ]
    inits = slice_inits(2) + g_inits + [const("offset", 0.6), const("gain", 2.5)]
    scored_rows_model(folder, size, "seal_bright", nodes, inits, [row(16, 0)],
                      [row(0, 0, 0.25, 0.25, 0.75, 0.75)], [[0, 1, 0, 0, 0, 0]])


def seal_overlaps(folder, size):
    # In pixels: A and B overlap by 0.45 (both kept), A and C by 0.46 (C dropped), A and D by
    # 0.45 again (kept); B, C and D do not overlap each other.
    rows = [row(16, 0.99, 0, 0, 100, 100), row(16, 0.97, 0, 0, 45, 100),
            row(16, 0.95, 54, 0, 100, 100), row(16, 0.93, 55, 0, 100, 100)]
    rows_model(folder, size, "seal_overlaps", rows, np.zeros((len(rows), 6)))


def seal_grid(folder, size):
    rows = [row(16, 0.99 - 0.001 * i, 120 * (i % 8), 120 * (i // 8),
                120 * (i % 8) + 100, 120 * (i // 8) + 100) for i in range(40)]
    rows_model(folder, size, "seal_grid", rows, np.zeros((len(rows), 6)))


def main():
    folder, size = sys.argv[1], int(sys.argv[2])
    os.makedirs(folder, exist_ok=True)
    seal_rows(folder, size)
    seal_pictures(folder, size)
    seal_large_picture(folder, size)
    seal_red(folder, size)
    seal_scale(folder, size)
    for score in (45, 60, 72, 80, 90):
        rows_model(folder, size, "seal_centre_%d" % score, [row(16, score / 100.0)],
                   [row(0, 0, 0.25, 0.25, 0.75, 0.75)])
    seal_bright(folder, size)
    seal_overlaps(folder, size)
    seal_grid(folder, size)
    rows_model(folder, size, "seal_empty", np.zeros((0, 6)), np.zeros((0, 6)))
    one = [row(16, 0.9)], [row(0, 0, 0.1, 0.1, 0.5, 0.5)]
    rows_model(folder, size, "bad_three_inputs", *one,
               inputs=contract_inputs() + [tensor("extra", [1])])
    rows_model(folder, size, "bad_one_output", *one, outputs=1)
    rows_model(folder, size, "bad_scale_name", *one, inputs=contract_inputs(scale="scale"))
    rows_model(folder, size, "bad_scale_shape", *one, inputs=contract_inputs(scale_shape=("N", 4)))
    rows_model(folder, size, "bad_image_size", *one,
               inputs=contract_inputs(image_shape=("N", 3, 320, 320)))
    rows_model(folder, size, "bad_double_input", *one,
               inputs=contract_inputs(image_type=TensorProto.DOUBLE))
    many_rows(folder, size, "bad_box_columns", 1, columns=5)
    many_rows(folder, size, "bad_box_rows", 4097)
    many_rows(folder, size, "seal_max_rows", 4096)


if __name__ == "__main__":
    main()
