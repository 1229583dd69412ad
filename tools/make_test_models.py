#!/usr/bin/python3
"""Writes the tiny ONNX models the SDK tests run through ONNX Runtime.

Usage: make_test_models.py <output folder>

Document-corner models take "img" [1,3,256,256] (planar B, G, R in 0..1) and give "heatmap"
[1,4,128,128], one probability map per corner (top-left, top-right, bottom-right, bottom-left).
"doc_follow" finds the corners of a bright sheet on a darker desk with fixed convolutions, so
its corners follow the test image; the others give fixed maps, or break one rule of the
contract each. Same output on every run.
"""

import os
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

OPSET = 17
IR_VERSION = 8
HEATMAP = 128


def save(folder, name, nodes, inputs, outputs, initializers=()):
    graph = helper.make_graph(nodes, name, inputs, outputs, list(initializers))
    model = helper.make_model(graph, producer_name="tavisk-tests",
                              opset_imports=[helper.make_opsetid("", OPSET)])
    model.ir_version = IR_VERSION
    onnx.checker.check_model(model)
    path = os.path.join(folder, name + ".onnx")
    with open(path + ".tmp", "wb") as f:
        f.write(model.SerializeToString())
    os.replace(path + ".tmp", path)


def tensor(name, shape, elem=TensorProto.FLOAT):
    return helper.make_tensor_value_info(name, elem, shape)


def blob(size, cx, cy, sigma=3.0):
    y, x = np.mgrid[0:size, 0:size].astype(np.float32)
    return np.exp(-((x - cx) ** 2 + (y - cy) ** 2) / (2 * sigma * sigma)).astype(np.float32)


def corner_maps(size=HEATMAP, points=((0.2, 0.25), (0.8, 0.25), (0.8, 0.75), (0.2, 0.75))):
    maps = np.zeros((1, 4, size, size), np.float32)
    for k, (fx, fy) in enumerate(points):
        maps[0, k] = blob(size, fx * size, fy * size)
    return maps


def constant_model(folder, name, maps, input_name="img", output_name="heatmap",
                   input_shape=(1, 3, 256, 256), extra_input=False):
    """Gives `maps`, plus nothing of the input (0 x its mean keeps the input in the graph)."""
    nodes = [
        helper.make_node("ReduceMean", [input_name], ["mean"], keepdims=1),
        helper.make_node("Mul", ["mean", "zero"], ["nothing"]),
        helper.make_node("Add", ["maps", "nothing"], [output_name]),
    ]
    inits = [numpy_helper.from_array(maps, "maps"),
             numpy_helper.from_array(np.zeros((1, 1, 1, 1), np.float32), "zero")]
    inputs = [tensor(input_name, list(input_shape))]
    if extra_input:
        inputs.append(tensor("extra", [1]))
    save(folder, name, nodes, inputs, [tensor(output_name, list(maps.shape))], inits)


def dynamic_model(folder, name, maps):
    """Declares every heatmap dimension but the channels dynamic: the shape is computed at run
    time, so the runtime cannot fix the dimensions when it loads the model."""
    nodes = [
        helper.make_node("ReduceMean", ["img"], ["mean"], keepdims=0),
        helper.make_node("Mul", ["mean", "zero"], ["nothing"]),
        helper.make_node("Add", ["shape", "nothing"], ["shape_float"]),
        helper.make_node("Cast", ["shape_float"], ["shape_int"], to=TensorProto.INT64),
        helper.make_node("Reshape", ["maps", "shape_int"], ["heatmap"]),
    ]
    inits = [numpy_helper.from_array(maps.reshape(-1), "maps"),
             numpy_helper.from_array(np.array(0.0, np.float32), "zero"),
             numpy_helper.from_array(np.array(maps.shape, np.float32), "shape")]
    save(folder, name, nodes, [tensor("img", ["batch", 3, 256, 256])],
         [tensor("heatmap", ["batch", 4, "height", "width"])], inits)


def box(kernel, rows, cols, value):
    kernel[:, rows[0]:rows[1], cols[0]:cols[1]] += value


def follow_model(folder, half=6):
    """Corner k is where both edges meeting there are bright inside and dark outside."""
    size = 2 * half + 1
    above, below = (0, half), (half + 1, size)
    left, right = (0, half), (half + 1, size)
    weight = 1.0 / (3 * half * half)
    # Per corner: the paper quadrant and the two quadrants beside it across each edge.
    corners = [
        ((below, right), (above, right), (below, left)),   # top-left
        ((below, left), (above, left), (below, right)),    # top-right
        ((above, left), (below, left), (above, right)),    # bottom-right
        ((above, right), (below, right), (above, left)),   # bottom-left
    ]
    kernels = np.zeros((8, 3, size, size), np.float32)
    for k, (paper, across_first, across_second) in enumerate(corners):
        for e, across in enumerate((across_first, across_second)):
            box(kernels[2 * k + e], *paper, weight)
            box(kernels[2 * k + e], *across, -weight)
    nodes = [
        helper.make_node("Pad", ["img", "pads"], ["padded"], mode="edge"),
        helper.make_node("Conv", ["padded", "kernels"], ["edges"], strides=[2, 2]),
        helper.make_node("Split", ["edges", "split"], [f"e{i}" for i in range(8)], axis=1),
    ]
    for k in range(4):
        nodes.append(helper.make_node("Min", [f"e{2 * k}", f"e{2 * k + 1}"], [f"c{k}"]))
    nodes += [
        helper.make_node("Concat", [f"c{k}" for k in range(4)], ["corners"], axis=1),
        # Both edges must step by a third of the scale; weaker steps (print, a tilted edge
        # seen by the box across it) give nothing.
        helper.make_node("Sub", ["corners", "floor"], ["lifted"]),
        helper.make_node("Mul", ["lifted", "gain"], ["scaled"]),
        helper.make_node("Clip", ["scaled", "low", "high"], ["heatmap"]),
    ]
    pads = np.array([0, 0, half, half, 0, 0, half, half], np.int64)
    inits = [
        numpy_helper.from_array(pads, "pads"),
        numpy_helper.from_array(kernels, "kernels"),
        numpy_helper.from_array(np.ones(8, np.int64), "split"),
        numpy_helper.from_array(np.array(0.3, np.float32), "floor"),
        numpy_helper.from_array(np.array(5.0, np.float32), "gain"),
        numpy_helper.from_array(np.array(0.0, np.float32), "low"),
        numpy_helper.from_array(np.array(1.0, np.float32), "high"),
    ]
    save(folder, "doc_follow", nodes, [tensor("img", [1, 3, 256, 256])],
         [tensor("heatmap", [1, 4, HEATMAP, HEATMAP])], inits)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    follow_model(folder)
    constant_model(folder, "doc_constant", corner_maps())
    constant_model(folder, "doc_wrong_names", corner_maps(), input_name="image",
                   output_name="heat")
    constant_model(folder, "doc_two_inputs", corner_maps(), extra_input=True)
    constant_model(folder, "doc_input_128", corner_maps(), input_shape=(1, 3, 128, 128))
    constant_model(folder, "doc_output_64", corner_maps(64))
    dynamic_model(folder, "doc_dynamic_96", corner_maps(96))
    above_one = corner_maps()
    above_one[0, 1, 5, 7] = 1.5
    constant_model(folder, "doc_above_one", above_one)
    with_nan = corner_maps()
    with_nan[0, 3, 0, 0] = np.nan
    constant_model(folder, "doc_nan", with_nan)
    # Channel 0: two blobs of equal area (a tie); channel 2: nothing.
    missing = corner_maps()
    missing[0, 0] = blob(HEATMAP, 20, 30) + blob(HEATMAP, 60, 30)
    missing[0, 2] = 0
    constant_model(folder, "doc_missing_channels", missing)


if __name__ == "__main__":
    main()
