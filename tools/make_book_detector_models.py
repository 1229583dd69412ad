#!/usr/bin/python3
"""Writes the tiny book detector models the SDK tests run through ONNX Runtime.

Usage: make_book_detector_models.py <output folder>

The detector contract: one float input [1,3,384,384] (planar R, G, B in 0..1, sides may be
free) and, among the outputs, a float [1,3,384,384] page-logit map (background, left page,
right page) and a float [1,1,384,384] spine-logit map, told apart by shape, not by name.

  book_colour        1 x 1 convolutions that make the test images speak for themselves: red
                     paints page class 1, green page class 2, blue the spine (each logit is
                     16 x (channel - 0.5), the background logit 0). Free batch and sides; the
                     spine map comes first and the names are not the usual ones.
  book_colour_decoy  the same with a first page map that calls everything background: the last
                     map of a shape is the one that counts.
  book_two_inputs    a second input beside the image.
  book_input_512     a fixed 512 x 512 input.
  book_outputs_192   maps of 192 x 192 (a 2 x 2 average pool of the colour maps).
Same bytes on every run.
"""

import os
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

OPSET = 17
IR_VERSION = 8
GAIN = 16.0


def tensor(name, shape):
    return helper.make_tensor_value_info(name, TensorProto.FLOAT, shape)


def const(name, array):
    return numpy_helper.from_array(np.asarray(array, np.float32), name)


def save(folder, name, nodes, inputs, outputs, inits):
    graph = helper.make_graph(nodes, name, inputs, outputs, inits)
    model = helper.make_model(graph, producer_name="tavisk-tests",
                              opset_imports=[helper.make_opsetid("", OPSET)])
    model.ir_version = IR_VERSION
    onnx.checker.check_model(model)
    path = os.path.join(folder, name + ".onnx")
    with open(path + ".tmp", "wb") as f:
        f.write(model.SerializeToString())
    os.replace(path + ".tmp", path)


def colour_nodes(image, page, spine):
    """page = W_page * image + b_page, spine = W_spine * image + b_spine (1 x 1 convolutions)."""
    page_w = np.zeros((3, 3, 1, 1), np.float32)
    page_w[1, 0] = GAIN  # red -> page class 1
    page_w[2, 1] = GAIN  # green -> page class 2
    spine_w = np.zeros((1, 3, 1, 1), np.float32)
    spine_w[0, 2] = GAIN  # blue -> spine
    inits = [const("page_w", page_w), const("page_b", [0.0, -GAIN / 2, -GAIN / 2]),
             const("spine_w", spine_w), const("spine_b", [-GAIN / 2])]
    nodes = [helper.make_node("Conv", [image, "page_w", "page_b"], [page]),
             helper.make_node("Conv", [image, "spine_w", "spine_b"], [spine])]
    return nodes, inits


def book_colour(folder):
    nodes, inits = colour_nodes("picture", "page_map", "spine_map")
    save(folder, "book_colour", nodes, [tensor("picture", ["N", 3, "H", "W"])],
         [tensor("spine_map", ["N", 1, "H", "W"]), tensor("page_map", ["N", 3, "H", "W"])], inits)


def book_colour_decoy(folder):
    nodes, inits = colour_nodes("image", "page_logits", "spine_logits")
    # Everything background: background logit 8 above both page logits.
    nodes.append(helper.make_node("Mul", ["page_logits", "zero"], ["flat"]))
    nodes.append(helper.make_node("Add", ["flat", "decoy_bias"], ["decoy_page_logits"]))
    inits += [const("zero", 0.0), const("decoy_bias", np.array([8.0, 0.0, 0.0]).reshape(1, 3, 1, 1))]
    save(folder, "book_colour_decoy", nodes, [tensor("image", [1, 3, 384, 384])],
         [tensor("decoy_page_logits", [1, 3, 384, 384]), tensor("spine_logits", [1, 1, 384, 384]),
          tensor("page_logits", [1, 3, 384, 384])], inits)


def book_two_inputs(folder):
    nodes, inits = colour_nodes("image", "page_colour", "spine_colour")
    nodes += [helper.make_node("Add", ["page_colour", "offset"], ["page_logits"]),
              helper.make_node("Add", ["spine_colour", "offset"], ["spine_logits"])]
    save(folder, "book_two_inputs", nodes,
         [tensor("image", [1, 3, 384, 384]), tensor("offset", [1])],
         [tensor("page_logits", [1, 3, 384, 384]), tensor("spine_logits", [1, 1, 384, 384])],
         inits)


def book_input_512(folder):
    nodes, inits = colour_nodes("image", "page_logits", "spine_logits")
    save(folder, "book_input_512", nodes, [tensor("image", [1, 3, 512, 512])],
         [tensor("page_logits", [1, 3, 512, 512]), tensor("spine_logits", [1, 1, 512, 512])],
         inits)


def book_outputs_192(folder):
    nodes, inits = colour_nodes("image", "page_full", "spine_full")
    for full, small in (("page_full", "page_logits"), ("spine_full", "spine_logits")):
        nodes.append(helper.make_node("AveragePool", [full], [small], kernel_shape=[2, 2],
                                      strides=[2, 2]))
    save(folder, "book_outputs_192", nodes, [tensor("image", [1, 3, 384, 384])],
         [tensor("page_logits", [1, 3, 192, 192]), tensor("spine_logits", [1, 1, 192, 192])],
         inits)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    book_colour(folder)
    book_colour_decoy(folder)
    book_two_inputs(folder)
    book_input_512(folder)
    book_outputs_192(folder)


if __name__ == "__main__":
    main()
