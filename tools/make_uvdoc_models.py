#!/usr/bin/python3
"""Writes the tiny grid-unwarping models the SDK tests run through ONNX Runtime.

Usage: make_uvdoc_models.py <output folder>
       make_uvdoc_models.py <output folder> --oracles <spread folder> <count>

The grid model contract: one float input "X" [1,3,712,488] (planar B, G, R in 0..1) and one
float output [1,2,45,31]: for 45 rows x 31 columns of nodes, channel 0 the normalised x and
channel 1 the normalised y of the model-frame position the node samples (corners aligned).
Each model computes Add(Mul(ReduceMean(X), 0), G): the input takes part in the graph, so the
runtime cannot fold it away, and the output is the constant grid G.

  uvdoc_v1               identity G, contract uvdoc-grid-v1 (BGR, 0,1, corner aligned)
  uvdoc_v1_curled        a curled G (rows bowed down in the middle, borders kept) under v1
  uvdoc_v2               identity G, contract uvdoc-grid-v2 with the RGB network and the graph's
                         BGR-to-RGB adapter, both digests and the upstream digest declared
  uvdoc_bad_colour       v1 declaring colour RGB
  uvdoc_bad_range        v1 declaring range 0,255
  uvdoc_bad_align        v1 declaring align_corners false
  uvdoc_bad_adapter      v2 whose adapter is not the graph's own
  uvdoc_v2_bgr_network   v2 declaring a BGR network
  uvdoc_v3               an unknown contract, uvdoc-grid-v3
  uvdoc_legacy           identity G without any metadata
  uvdoc_test_only        identity G, no contract, marked test_only
  uvdoc_test_only_yes    no contract, test_only "yes" (only "true" marks a test model)
  uvdoc_two_outputs      the right grid output followed by a second output
  uvdoc_fp16             the input as 16-bit floats, cast to float inside
  uvdoc_output_30        an output of 45 x 30 nodes
  uvdoc_colour_probe     G moves with mean(plane 0) - mean(plane 2): x = 0.9 * x_identity +
                         0.1 * (mean(B) - mean(R)), so a page that is bluer than it is red moves
                         every node right; declared v1
With --oracles, only the oracle models of the rendered spreads (tools/make_book_spreads.py)
spread_00 .. spread_<count - 1>:

  uvdoc_oracle_NN_P      page P of spread NN: G is the page's true grid (its "true_grid" in
                         the photo) carried into the model frame the page pass gives the model
                         (the page quad inside a 4 % margin of 488 x 712), marked test_only
Same bytes on every run.
"""

import json
import os
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

OPSET = 17
IR_VERSION = 8
ROWS = 45
COLUMNS = 31
INPUT_SHAPE = [1, 3, 712, 488]
OUTPUT_SHAPE = [1, 2, ROWS, COLUMNS]

V1 = {"quendal.contract": "uvdoc-grid-v1", "quendal.color": "BGR", "quendal.range": "0,1",
      "quendal.align_corners": "true"}
V2 = dict(V1, **{"quendal.contract": "uvdoc-grid-v2", "quendal.network_color": "RGB",
                 "quendal.adapter": "graph-bgr-to-rgb",
                 "quendal.upstream_sha256": "upstream-digest",
                 "quendal.weights_sha256": "weights-digest"})


def identity_grid():
    ys, xs = np.meshgrid(np.linspace(-1.0, 1.0, ROWS), np.linspace(-1.0, 1.0, COLUMNS),
                         indexing="ij")
    return np.stack([xs, ys])[None].astype(np.float32)


def curled_grid():
    grid = identity_grid()
    x, y = grid[0, 0], grid[0, 1]
    # Rows sag by up to 0.06 in the middle of the page; top and bottom rows and both side
    # columns stay where they are.
    grid[0, 1] = y + 0.06 * (1.0 - x * x) * (1.0 - y * y)
    return grid.astype(np.float32)


def const(name, array):
    return numpy_helper.from_array(np.asarray(array, np.float32), name)


def grid_nodes(image, output, grid):
    """output = Add(Mul(ReduceMean(image), 0), grid)."""
    nodes = [helper.make_node("ReduceMean", [image], ["mean"], keepdims=1),
             helper.make_node("Mul", ["mean", "zero"], ["nothing"]),
             helper.make_node("Add", ["nothing", "grid"], [output])]
    return nodes, [const("zero", 0.0), const("grid", grid)]


def save(folder, name, nodes, inputs, outputs, inits, metadata):
    graph = helper.make_graph(nodes, name, inputs, outputs, inits)
    model = helper.make_model(graph, producer_name="tavisk-tests",
                              opset_imports=[helper.make_opsetid("", OPSET)])
    model.ir_version = IR_VERSION
    if metadata:
        helper.set_model_props(model, metadata)
    onnx.checker.check_model(model)
    path = os.path.join(folder, name + ".onnx")
    with open(path + ".tmp", "wb") as f:
        f.write(model.SerializeToString())
    os.replace(path + ".tmp", path)


def float_input():
    return helper.make_tensor_value_info("X", TensorProto.FLOAT, INPUT_SHAPE)


def grid_output(name="grid_out", shape=None):
    return helper.make_tensor_value_info(name, TensorProto.FLOAT, shape or OUTPUT_SHAPE)


def grid_model(folder, name, metadata, grid=None):
    nodes, inits = grid_nodes("X", "grid_out", identity_grid() if grid is None else grid)
    save(folder, name, nodes, [float_input()], [grid_output()], inits, metadata)


def two_outputs(folder):
    nodes, inits = grid_nodes("X", "grid_out", identity_grid())
    nodes.append(helper.make_node("Identity", ["mean"], ["mean_out"]))
    save(folder, "uvdoc_two_outputs", nodes, [float_input()],
         [grid_output(), helper.make_tensor_value_info("mean_out", TensorProto.FLOAT,
                                                       [1, 1, 1, 1])], inits, V1)


def fp16_input(folder):
    nodes, inits = grid_nodes("X_float", "grid_out", identity_grid())
    nodes.insert(0, helper.make_node("Cast", ["X"], ["X_float"], to=TensorProto.FLOAT))
    save(folder, "uvdoc_fp16", nodes,
         [helper.make_tensor_value_info("X", TensorProto.FLOAT16, INPUT_SHAPE)], [grid_output()],
         inits, V1)


def output_30(folder):
    grid = identity_grid()[:, :, :, :30].copy()
    nodes, inits = grid_nodes("X", "grid_out", grid)
    save(folder, "uvdoc_output_30", nodes, [float_input()],
         [grid_output(shape=[1, 2, ROWS, 30])], inits, V1)


def colour_probe(folder):
    identity = identity_grid()
    scale = np.array([0.9, 1.0], np.float32).reshape(1, 2, 1, 1)
    # Channel weights: +0.1 for plane 0, -0.1 for plane 2, into the x channel only.
    weights = np.zeros((1, 3, 1, 1), np.float32)
    weights[0, 0], weights[0, 2] = 0.1, -0.1
    to_x = np.array([1.0, 0.0], np.float32).reshape(1, 2, 1, 1)
    nodes = [helper.make_node("ReduceMean", ["X"], ["plane_means"], axes=[2, 3], keepdims=1),
             helper.make_node("Mul", ["plane_means", "weights"], ["weighted"]),
             helper.make_node("ReduceSum", ["weighted", "channel_axis"], ["shift"], keepdims=1),
             helper.make_node("Mul", ["shift", "to_x"], ["shift_x"]),
             helper.make_node("Mul", ["grid", "scale"], ["scaled"]),
             helper.make_node("Add", ["scaled", "shift_x"], ["grid_out"])]
    inits = [const("weights", weights), const("to_x", to_x), const("scale", scale),
             const("grid", identity),
             numpy_helper.from_array(np.array([1], np.int64), "channel_axis")]
    save(folder, "uvdoc_colour_probe", nodes, [float_input()], [grid_output()], inits, V1)


def homography(src, dst):
    """The 3 x 3 map of four source points onto four destination points."""
    rows = []
    for (x, y), (u, v) in zip(src, dst):
        rows.append([x, y, 1, 0, 0, 0, -u * x, -u * y, -u])
        rows.append([0, 0, 0, x, y, 1, -v * x, -v * y, -v])
    _, _, vt = np.linalg.svd(np.asarray(rows, np.float64))
    h = vt[-1].reshape(3, 3)
    return h / h[2, 2]


def oracle_grid(page):
    """The page's true photo grid in normalised model-frame coordinates."""
    model_quad = [(19.48, 28.44), (467.52, 28.44), (467.52, 682.56), (19.48, 682.56)]
    to_model = homography(page["quad"], model_quad)
    photo = np.asarray(page["true_grid"], np.float64).reshape(-1, 2)
    q = np.c_[photo, np.ones(len(photo))] @ to_model.T
    model = q[:, :2] / q[:, 2:3]
    x = (2.0 * model[:, 0] / 487.0 - 1.0).reshape(ROWS, COLUMNS)
    y = (2.0 * model[:, 1] / 711.0 - 1.0).reshape(ROWS, COLUMNS)
    return np.stack([x, y])[None].astype(np.float32)


def oracles(folder, spreads, count):
    for index in range(count):
        with open(os.path.join(spreads, "spread_%02d.json" % index)) as f:
            record = json.load(f)
        for p, page in enumerate(record["pages"]):
            grid_model(folder, "uvdoc_oracle_%02d_%d" % (index, p), {"test_only": "true"},
                       oracle_grid(page))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    if len(sys.argv) == 5 and sys.argv[2] == "--oracles":
        oracles(folder, sys.argv[3], int(sys.argv[4]))
        return
    grid_model(folder, "uvdoc_v1", V1)
    grid_model(folder, "uvdoc_v1_curled", V1, curled_grid())
    grid_model(folder, "uvdoc_v2", V2)
    grid_model(folder, "uvdoc_bad_colour", dict(V1, **{"quendal.color": "RGB"}))
    grid_model(folder, "uvdoc_bad_range", dict(V1, **{"quendal.range": "0,255"}))
    grid_model(folder, "uvdoc_bad_align", dict(V1, **{"quendal.align_corners": "false"}))
    grid_model(folder, "uvdoc_bad_adapter", dict(V2, **{"quendal.adapter": "caller-bgr-to-rgb"}))
    grid_model(folder, "uvdoc_v2_bgr_network", dict(V2, **{"quendal.network_color": "BGR"}))
    grid_model(folder, "uvdoc_v3", dict(V1, **{"quendal.contract": "uvdoc-grid-v3"}))
    grid_model(folder, "uvdoc_legacy", None)
    grid_model(folder, "uvdoc_test_only", {"test_only": "true"})
    grid_model(folder, "uvdoc_test_only_yes", {"test_only": "yes"})
    two_outputs(folder)
    fp16_input(folder)
    output_30(folder)
    colour_probe(folder)


if __name__ == "__main__":
    main()
