#!/usr/bin/env python3
"""Synthesises the shutter sound of Folivox (folivox/resources/sounds/Capture.wav).

Two short decaying noise bursts with a low thump, like a mechanical shutter; a fixed seed keeps
the file identical on every run. Usage: make_capture_sound.py <output.wav>
"""
import math
import random
import struct
import sys
import wave

RATE = 22050


def burst(start, length, gain, rng, samples):
    for i in range(length):
        t = i / RATE
        envelope = math.exp(-t * 90.0)
        thump = math.sin(2 * math.pi * 140 * t) * math.exp(-t * 60.0)
        samples[start + i] += gain * envelope * (0.6 * (rng.random() * 2 - 1) + 0.5 * thump)


def main():
    rng = random.Random(20260315)
    samples = [0.0] * int(RATE * 0.18)
    burst(0, int(RATE * 0.06), 0.8, rng, samples)
    burst(int(RATE * 0.075), int(RATE * 0.08), 0.55, rng, samples)
    with wave.open(sys.argv[1], "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(
            struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


if __name__ == "__main__":
    main()
