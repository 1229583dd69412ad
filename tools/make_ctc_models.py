#!/usr/bin/python3
"""Writes the contract models of the text-line recogniser's tests.

Usage: make_ctc_models.py <output folder>

Every model takes x [N, 3, 48, W] (float, (v / 255 - 0.5) / 0.5, channels in the image's byte
order B, G, R) and reads one class per 8 columns: each 48 x 8 cell is averaged and scored by its
colour. "ctc_colour" has the dictionary "R\\nG\\nB": red, green and blue cells read R, G and B;
white cells and the zero padding read the blank. The other models keep that reading and break
one rule of the contract each; "ctc_slow_loop" keeps the whole contract but spins a loop of
many million steps first, for the stop of a run in progress. Same output on every run.
"""

import os
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

OPSET = 17
IR_VERSION = 8
SHARPNESS = 4.0
SLOW_LOOP_STEPS = 200_000_000  # minutes of a single run; a stop must not wait for it


def colour_weights(classes):
    """Scores [classes, 3] and biases: blank, R, G, B, then the space and any extra class."""
    weights = np.zeros((classes, 3, 1, 1), np.float32)
    bias = np.full((classes,), -10.0 * SHARPNESS, np.float32)
    bias[0] = 0.5 * SHARPNESS  # above every colour score of white (-1) and of padding (0)
    if classes >= 4:
        for k, channel in ((1, 2), (2, 1), (3, 0)):
            row = np.full(3, -1.0, np.float32)
            row[channel] = 1.0
            weights[k, :, 0, 0] = SHARPNESS * row
            bias[k] = 0.0
    return weights, bias


def slow_loop_nodes():
    """x_slow = x + 0 * (a sum carried through SLOW_LOOP_STEPS steps): the same reading, late.

    The carried value starts from the input, so no optimiser can fold the loop away.
    """
    body = helper.make_graph(
        [helper.make_node("Identity", ["condition_in"], ["condition_out"]),
         helper.make_node("Add", ["carried_in", "one"], ["carried_out"])],
        "spin",
        [helper.make_tensor_value_info("step", TensorProto.INT64, []),
         helper.make_tensor_value_info("condition_in", TensorProto.BOOL, []),
         helper.make_tensor_value_info("carried_in", TensorProto.FLOAT, [])],
        [helper.make_tensor_value_info("condition_out", TensorProto.BOOL, []),
         helper.make_tensor_value_info("carried_out", TensorProto.FLOAT, [])],
        [numpy_helper.from_array(np.array(1.0, np.float32), "one")])
    nodes = [
        helper.make_node("ReduceMean", ["x"], ["start"], keepdims=0),
        helper.make_node("Loop", ["spin_steps", "", "start"], ["spun"], body=body),
        helper.make_node("Mul", ["spun", "zero"], ["nothing"]),
        helper.make_node("Add", ["x", "nothing"], ["x_slow"]),
    ]
    initializers = [
        numpy_helper.from_array(np.array(SLOW_LOOP_STEPS, np.int64), "spin_steps"),
        numpy_helper.from_array(np.array(0.0, np.float32), "zero"),
    ]
    return nodes, initializers


def save(folder, name, classes, dictionary=None, output="scores", slow=False):
    weights, bias = colour_weights(classes)
    nodes, initializers = slow_loop_nodes() if slow else ([], [])
    nodes += [
        helper.make_node("AveragePool", ["x_slow" if slow else "x"], ["cells"],
                         kernel_shape=[48, 8], strides=[48, 8]),
        helper.make_node("Conv", ["cells", "weights", "bias"], ["logits4"]),
        helper.make_node("Squeeze", ["logits4", "height_axis"], ["logits3"]),
        helper.make_node("Transpose", ["logits3"], ["steps"], perm=[0, 2, 1]),
        helper.make_node("Softmax", ["steps"], ["probabilities"], axis=2),
    ]
    initializers += [
        numpy_helper.from_array(weights, "weights"),
        numpy_helper.from_array(bias, "bias"),
        numpy_helper.from_array(np.array([2], np.int64), "height_axis"),
    ]
    out_type, out_shape = TensorProto.FLOAT, ["N", "T", classes]
    if output == "rank2":
        initializers.append(numpy_helper.from_array(np.array([-1, classes], np.int64), "flat"))
        nodes.append(helper.make_node("Reshape", ["probabilities", "flat"], ["softmax"]))
        out_shape = ["NT", classes]
    elif output == "float16":
        nodes.append(helper.make_node("Cast", ["probabilities"], ["softmax"],
                                      to=TensorProto.FLOAT16))
        out_type = TensorProto.FLOAT16
    else:
        nodes.append(helper.make_node("Identity", ["probabilities"], ["softmax"]))
    graph = helper.make_graph(
        nodes, name, [helper.make_tensor_value_info("x", TensorProto.FLOAT, ["N", 3, 48, "W"])],
        [helper.make_tensor_value_info("softmax", out_type, out_shape)], initializers)
    model = helper.make_model(graph, producer_name="tavisk-tests",
                              opset_imports=[helper.make_opsetid("", OPSET)])
    model.ir_version = IR_VERSION
    if dictionary is not None:
        entry = model.metadata_props.add()
        entry.key, entry.value = "character", dictionary
    onnx.checker.check_model(model)
    path = os.path.join(folder, name + ".onnx")
    with open(path + ".tmp", "wb") as f:
        f.write(model.SerializeToString())
    os.replace(path + ".tmp", path)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    save(folder, "ctc_colour", 5, "R\nG\nB")
    # Windows line ends and a final line end read as the same three entries.
    save(folder, "ctc_colour_crlf", 5, "R\r\nG\r\nB\n")
    # An empty dictionary is still one: the blank and the space.
    save(folder, "ctc_empty_dictionary", 2, "")
    save(folder, "ctc_no_dictionary", 5)
    save(folder, "ctc_six_classes", 6, "R\nG\nB")
    save(folder, "ctc_rank2", 5, "R\nG\nB", output="rank2")
    save(folder, "ctc_float16", 5, "R\nG\nB", output="float16")
    save(folder, "ctc_slow_loop", 5, "R\nG\nB", slow=True)


if __name__ == "__main__":
    main()
