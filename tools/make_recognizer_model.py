#!/usr/bin/python3
"""Writes the text-line recogniser's model: PP-OCRv4's recognition network (fetched by
scripts/bootstrap, never committed) with its dictionary in the metadata key "character".

The network reads a float x [N, 3, 48, W] and answers a softmax [N, W / 8, 6625] with the blank
at class 0; the 6623 key lines, then a space, are the other classes. The model ships without
metadata, so the dictionary is added here: the key lines joined by "\\n".

Each of its convolutions is followed by a learnable scale and shift (or, in the neck, a batch
normalisation), element-wise passes over large tensors that the runtime's own fusions pass over
here: the scale is the Mul's first operand and both are [1] tensors, neither of the forms they
take. So they are folded into the convolution's weights and bias here, in double precision and
rounded once, and each hard-swish, spelled as Add, Clip, Mul and Div (the opset has no HardSwish),
becomes HardSigmoid and Mul; only the rounding changes. The scale and shift after each
hard-swish stay: folded into the next convolution as well, they changed what one test page reads.

Usage: make_recognizer_model.py <model.onnx> <keys.txt> <output.onnx>
"""

import hashlib
import os
import sys

import numpy as np
import onnx
from onnx import helper, numpy_helper

KEY_LINES = 6623
CLASSES = KEY_LINES + 2  # the blank first, the space last


class Graph:
    """The graph's constants as arrays and each value's consumers, for the rewrites below."""

    def __init__(self, graph):
        self.graph = graph
        self.constants = {}
        nodes = []
        for node in graph.node:
            if node.op_type == "Constant" and node.attribute[0].name == "value":
                self.constants[node.output[0]] = numpy_helper.to_array(node.attribute[0].t)
            else:
                nodes.append(node)
        for init in graph.initializer:
            self.constants[init.name] = numpy_helper.to_array(init)
        self.nodes = nodes

    def consumers(self, name):
        return [n for n in self.nodes if name in n.input]

    def sole_consumer(self, name, op_type):
        found = self.consumers(name)
        outputs = {o.name for o in self.graph.output}
        if len(found) != 1 or found[0].op_type != op_type or name in outputs:
            return None
        return found[0]

    def scalar_operand(self, node, value):
        """The other operand of a binary node when it is a one-value constant."""
        others = [i for i in node.input if i != value]
        if len(others) != 1 or others[0] not in self.constants:
            return None
        array = self.constants[others[0]]
        return float(array.ravel()[0]) if array.size == 1 else None

    def add_constant(self, name, array):
        self.constants[name] = array.astype(np.float32)

    def write(self):
        used = {i for n in self.nodes for i in n.input}
        del self.graph.node[:]
        del self.graph.initializer[:]
        for name in sorted(used & self.constants.keys()):
            self.graph.initializer.append(numpy_helper.from_array(self.constants[name], name))
        self.graph.node.extend(self.nodes)


def unshared_weights(g, conv):
    return all(i in g.constants and len(g.consumers(i)) == 1 for i in conv.input[1:])


def conv_bias(g, conv, weights):
    if len(conv.input) == 3:
        return g.constants[conv.input[2]].astype(np.float64)
    return np.zeros(weights.shape[0])


def set_conv_weights(g, conv, weights, bias):
    g.add_constant(conv.input[1], weights)
    if len(conv.input) < 3:
        conv.input.append(conv.input[1] + ".bias")
    g.add_constant(conv.input[2], bias)


def remove(g, *nodes):
    g.nodes = [n for n in g.nodes if all(n is not r for r in nodes)]


def affine_after(g, value):
    """The Mul by a one-value s and the Add of a one-value t that alone follow `value`, or None."""
    mul = g.sole_consumer(value, "Mul")
    scale = None if mul is None else g.scalar_operand(mul, value)
    if scale is None:
        return None
    add = g.sole_consumer(mul.output[0], "Add")
    shift = None if add is None else g.scalar_operand(add, mul.output[0])
    if shift is None:
        return None
    return mul, scale, add, shift


def fold_output_affine(g):
    """Conv, then x * s + t with one-value s and t: W' = W s, b' = b s + t."""
    for conv in [n for n in g.nodes if n.op_type == "Conv"]:
        affine = affine_after(g, conv.output[0])
        if affine is None or not unshared_weights(g, conv):
            continue
        mul, scale, add, shift = affine
        weights = g.constants[conv.input[1]].astype(np.float64)
        bias = conv_bias(g, conv, weights)
        set_conv_weights(g, conv, weights * scale, bias * scale + shift)
        conv.output[0] = add.output[0]
        remove(g, mul, add)


def fold_batch_norm(g):
    """Conv, then BatchNormalization: the normalisation's scale and shift in W and b."""
    for conv in [n for n in g.nodes if n.op_type == "Conv"]:
        norm = g.sole_consumer(conv.output[0], "BatchNormalization")
        if norm is None or not unshared_weights(g, conv):
            continue
        if not all(i in g.constants for i in norm.input[1:]):
            continue
        gamma, beta, mean, var = (g.constants[i].astype(np.float64) for i in norm.input[1:])
        epsilon = next(a.f for a in norm.attribute if a.name == "epsilon")
        factor = gamma / np.sqrt(var + np.float64(np.float32(epsilon)))
        weights = g.constants[conv.input[1]].astype(np.float64)
        bias = conv_bias(g, conv, weights)
        scaled = weights * factor[:, None, None, None]
        set_conv_weights(g, conv, scaled, (bias - mean) * factor + beta)
        conv.output[0] = norm.output[0]
        remove(g, norm)


def clip_range(node):
    values = {a.name: a.f for a in node.attribute}
    return values.get("min"), values.get("max")


def hard_swish_as_hard_sigmoid(g):
    """x * clip(x + 3, 0, 6) / 6 as x * HardSigmoid(x): two passes instead of four."""
    for add in [n for n in g.nodes if n.op_type == "Add"]:
        inputs = [i for i in add.input if i not in g.constants]
        if len(inputs) != 1 or g.scalar_operand(add, inputs[0]) != 3.0:
            continue
        x = inputs[0]
        clip = g.sole_consumer(add.output[0], "Clip")
        if clip is None or clip_range(clip) != (0.0, 6.0):
            continue
        mul = g.sole_consumer(clip.output[0], "Mul")
        if mul is None or x not in mul.input:
            continue
        div = g.sole_consumer(mul.output[0], "Div")
        if div is None or div.input[0] != mul.output[0]:
            continue
        if g.scalar_operand(div, mul.output[0]) != 6.0:
            continue
        gate = helper.make_node("HardSigmoid", [x], [x + ".gate"], alpha=1.0 / 6.0, beta=0.5)
        product = helper.make_node("Mul", [x, gate.output[0]], [div.output[0]])
        at = next(i for i, n in enumerate(g.nodes) if n is add)
        g.nodes[at:at] = [gate, product]
        remove(g, add, clip, mul, div)


def drop_unit_products(g):
    """x * 1 is x."""
    for mul in [n for n in g.nodes if n.op_type == "Mul"]:
        inputs = [i for i in mul.input if i not in g.constants]
        if len(inputs) != 1 or g.scalar_operand(mul, inputs[0]) != 1.0:
            continue
        for consumer in g.consumers(mul.output[0]):
            consumer.input[:] = [inputs[0] if i == mul.output[0] else i for i in consumer.input]
        remove(g, mul)


FOLDS = (fold_output_affine, fold_batch_norm, hard_swish_as_hard_sigmoid, drop_unit_products)


def fold(model):
    """The shipped graph with its scale and shift steps in the convolutions beside them."""
    g = Graph(model.graph)
    for step in FOLDS:
        step(g)
    g.write()


def fail(message):
    sys.exit(f"make_recognizer_model.py: {message}")


def main():
    if len(sys.argv) != 4:
        fail("usage: make_recognizer_model.py <model.onnx> <keys.txt> <output.onnx>")
    model_path, keys_path, output_path = sys.argv[1:]
    for path in (model_path, keys_path):
        if not os.path.isfile(path):
            fail(f"{path} is missing: run scripts/bootstrap")
    with open(keys_path, encoding="utf-8") as keys:
        lines = keys.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) != KEY_LINES:
        fail(f"{keys_path} holds {len(lines)} lines, not {KEY_LINES}")
    model = onnx.load(model_path)
    classes = model.graph.output[0].type.tensor_type.shape.dim[-1].dim_value
    if classes != CLASSES:
        fail(f"{model_path} answers {classes} classes, not {CLASSES}")
    fold(model)
    del model.metadata_props[:]
    entry = model.metadata_props.add()
    entry.key = "character"
    entry.value = "\n".join(lines)
    os.makedirs(os.path.dirname(os.path.abspath(output_path)), exist_ok=True)
    data = model.SerializeToString()
    with open(output_path + ".tmp", "wb") as out:
        out.write(data)
    os.replace(output_path + ".tmp", output_path)
    print(f"{output_path}: sha256 {hashlib.sha256(data).hexdigest()}")


if __name__ == "__main__":
    main()
