#!/usr/bin/python3
"""Writes the tiny finger-removal model folders the SDK tests run through ONNX Runtime.

Usage: make_finger_models.py <output folder>

Each folder holds the three files finger removal opens: "finger-research.onnx" (detector),
"mobile_sam.encoder.onnx" and "mobile_sam.decoder.onnx".

Detector contract: input "image" [1,3,384,384] (planar R, G, B, normalised with the ImageNet
mean and deviation), output [1,2,384,384] logits of background and finger. Ours sets the finger
logit to 10 (R - B) - 2 on the normalised planes: skin (red well above blue) reads finger, neutral
paper, ink and the grey canvas fill read background.

Encoder: input "input_image" [H,W,3], output "image_embeddings" (here the image's mean, [1,1,1]).
Decoder: inputs "image_embeddings", "point_coords" [1,4,2], "point_labels" [1,4], "mask_input"
[1,1,256,256], "has_mask_input" [1], "orig_im_size" [2]; outputs "iou_predictions" [1,1] and
"low_res_masks" [1,1,256,256]: the logit 1 - ((x - cx) / rx)^2 - ((y - cy) / ry)^2 of an
ellipse about the prompt box's centre (points 0 and 1, 1024-pixel frame) with three quarters of
its half sizes, about the finger inside a box grown around it, sampled at the centres of the
256 x 256 cells.

  finger_good         detector, encoder, ellipse decoder
  finger_no_decoder   detector and encoder only
  finger_wrong_shape  a detector whose output is [1,2,192,192]
  finger_slow         a detector that runs thousands of 384 x 384 products after its logits
  finger_no_low_res   a decoder whose mask output is named "masks"
  finger_bad_mask     a decoder whose "low_res_masks" is [1,1,128,128]
Same bytes on every run.
"""

import os
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

OPSET = 17
IR_VERSION = 8
SIDE = 384
SLOW_PRODUCTS = 3000

DETECTOR = "finger-research"
ENCODER = "mobile_sam.encoder"
DECODER = "mobile_sam.decoder"


def const(name, array, dtype=np.float32):
    return numpy_helper.from_array(np.asarray(array, dtype), name)


def save(folder, name, nodes, inputs, outputs, inits):
    graph = helper.make_graph(nodes, name, inputs, outputs, inits)
    model = helper.make_model(graph, producer_name="tavisk-tests",
                              opset_imports=[helper.make_opsetid("", OPSET)])
    model.ir_version = IR_VERSION
    onnx.checker.check_model(model)
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".onnx")
    with open(path + ".tmp", "wb") as f:
        f.write(model.SerializeToString())
    os.replace(path + ".tmp", path)


def tensor(name, shape):
    return helper.make_tensor_value_info(name, TensorProto.FLOAT, shape)


def logit_nodes():
    """image -> logits [1,2,384,384]: class 0 is 0, class 1 is 10 (R - B) - 2."""
    weights = np.zeros((2, 3, 1, 1), np.float32)
    weights[1, 0], weights[1, 2] = 10.0, -10.0
    return ([helper.make_node("Conv", ["image", "weights", "bias"], ["logits"])],
            [const("weights", weights), const("bias", [0.0, -2.0])])


def detector(folder, variant="red_minus_blue"):
    nodes, inits = logit_nodes()
    shape = [1, 2, SIDE, SIDE]
    if variant == "wrong_shape":
        nodes.append(helper.make_node("AveragePool", ["logits"], ["out"], kernel_shape=[2, 2],
                                      strides=[2, 2]))
        shape = [1, 2, SIDE // 2, SIDE // 2]
    elif variant == "slow":
        inits.append(const("identity", np.eye(SIDE)))
        previous = "logits"
        for index in range(SLOW_PRODUCTS):
            product = f"product_{index}"
            nodes.append(helper.make_node("MatMul", [previous, "identity"], [product]))
            previous = product
        nodes.append(helper.make_node("Identity", [previous], ["out"]))
    else:
        nodes.append(helper.make_node("Identity", ["logits"], ["out"]))
    save(folder, DETECTOR, nodes, [tensor("image", [1, 3, SIDE, SIDE])], [tensor("out", shape)],
         inits)


def encoder(folder):
    nodes = [helper.make_node("ReduceMean", ["input_image"], ["image_embeddings"], keepdims=1)]
    save(folder, ENCODER, nodes, [tensor("input_image", ["h", "w", 3])],
         [tensor("image_embeddings", [1, 1, 1])], [])


def decoder(folder, mask_name="low_res_masks", cells=256):
    # Box centre and half sizes from the two corner points: [x0 y0 x1 y1 ...] . M.
    box = np.zeros((8, 4), np.float32)
    box[0, 0] = box[2, 0] = 0.5    # cx
    box[1, 1] = box[3, 1] = 0.5    # cy
    box[0, 2], box[2, 2] = -0.375, 0.375  # rx
    box[1, 3], box[3, 3] = -0.375, 0.375  # ry
    centres = (np.arange(256, dtype=np.float32) + 0.5) * 4.0
    nodes = [helper.make_node("Reshape", ["point_coords", "flat_shape"], ["flat"]),
             helper.make_node("MatMul", ["flat", "box"], ["params"])]
    for index, name in enumerate(["cx", "cy", "rx", "ry"]):
        nodes += [helper.make_node("Slice", ["params", f"start_{index}", f"end_{index}", "axis_1"],
                                   [f"{name}_row"]),
                  helper.make_node("Reshape", [f"{name}_row", "scalar_shape"], [name])]
    for axis, centre, radius in (("x", "cx", "rx"), ("y", "cy", "ry")):
        nodes += [helper.make_node("Sub", [f"grid_{axis}", centre], [f"d{axis}"]),
                  helper.make_node("Div", [f"d{axis}", radius], [f"n{axis}"]),
                  helper.make_node("Mul", [f"n{axis}", f"n{axis}"], [f"q{axis}"])]
    nodes += [helper.make_node("Add", ["qx", "qy"], ["q"]),
              helper.make_node("Sub", ["one", "q"], ["ellipse"])]
    # Every other input takes part, so the runtime accepts the whole prompt.
    unused = ["image_embeddings", "point_labels", "mask_input", "has_mask_input", "orig_im_size"]
    previous = "ellipse"
    for index, name in enumerate(unused):
        nodes += [helper.make_node("ReduceSum", [name], [f"sum_{index}"], keepdims=0),
                  helper.make_node("Mul", [f"sum_{index}", "zero"], [f"none_{index}"]),
                  helper.make_node("Add", [previous, f"none_{index}"], [f"with_{index}"])]
        previous = f"with_{index}"
    if cells == 256:
        nodes.append(helper.make_node("Identity", [previous], [mask_name]))
    else:
        nodes.append(helper.make_node("AveragePool", [previous], [mask_name],
                                      kernel_shape=[2, 2], strides=[2, 2]))
    nodes += [helper.make_node("ReduceSum", ["params"], ["iou_sum"], keepdims=1),
              helper.make_node("Mul", ["iou_sum", "zero"], ["iou_predictions"])]
    inits = [const("flat_shape", [1, 8], np.int64), const("box", box),
             const("scalar_shape", [1, 1, 1, 1], np.int64), const("axis_1", [1], np.int64),
             const("grid_x", centres.reshape(1, 1, 1, 256)),
             const("grid_y", centres.reshape(1, 1, 256, 1)),
             const("one", 1.0), const("zero", 0.0)]
    for index in range(4):
        inits += [const(f"start_{index}", [index], np.int64),
                  const(f"end_{index}", [index + 1], np.int64)]
    inputs = [tensor("image_embeddings", [1, 1, 1]), tensor("point_coords", [1, 4, 2]),
              tensor("point_labels", [1, 4]), tensor("mask_input", [1, 1, 256, 256]),
              tensor("has_mask_input", [1]), tensor("orig_im_size", [2])]
    outputs = [tensor("iou_predictions", [1, 1]), tensor(mask_name, [1, 1, cells, cells])]
    save(folder, DECODER, nodes, inputs, outputs, inits)


def main():
    root = sys.argv[1]

    def folder(name):
        return os.path.join(root, name)

    for name, variant in (("finger_good", None), ("finger_no_decoder", None),
                          ("finger_wrong_shape", "wrong_shape"), ("finger_slow", "slow"),
                          ("finger_no_low_res", None), ("finger_bad_mask", None)):
        detector(folder(name), variant or "red_minus_blue")
        encoder(folder(name))
    decoder(folder("finger_good"))
    decoder(folder("finger_wrong_shape"))
    decoder(folder("finger_slow"))
    decoder(folder("finger_no_low_res"), mask_name="masks")
    decoder(folder("finger_bad_mask"), cells=128)


if __name__ == "__main__":
    main()
