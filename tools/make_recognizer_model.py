#!/usr/bin/python3
"""Writes the text-line recogniser's model: PP-OCRv4's recognition network (fetched by
scripts/bootstrap, never committed) with its dictionary in the metadata key "character".

The network reads a float x [N, 3, 48, W] and answers a softmax [N, W / 8, 6625] with the blank
at class 0; the 6623 key lines, then a space, are the other classes. The model ships without
metadata, so the dictionary is added here: the key lines joined by "\\n".

Usage: make_recognizer_model.py <model.onnx> <keys.txt> <output.onnx>
"""

import hashlib
import os
import sys

import onnx

KEY_LINES = 6623
CLASSES = KEY_LINES + 2  # the blank first, the space last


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
