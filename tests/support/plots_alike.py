#!/usr/bin/python3
"""Compares the ink of two plots of the same page (PDF): how much of each one's ink lies
within the tolerance of the other's.

    /usr/bin/python3 plots_alike.py FIRST.pdf SECOND.pdf [--dpi 100] [--tolerance 1]

Prints one line:

    alike first_in_second=F second_in_first=F first_px=N second_px=N

Exit status 0, or 2 when a file cannot be read or the pages differ in size.
"""
import argparse
import subprocess
import sys

import numpy as np

DARK = 128


def ink(pdf, dpi):
    data = subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-aaVector", "no", "-thinlinemode", "solid",
                           "-f", "1", "-l", "1", pdf], capture_output=True, check=True).stdout
    # A binary PGM: "P5", width, height, maximum, then the bytes.
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    pixels = np.frombuffer(data[at + 1:at + 1 + width * height], dtype=np.uint8).reshape(height, width)
    return pixels < DARK


def grown(mask, pixels):
    out = mask.copy()
    for dy in range(-pixels, pixels + 1):
        for dx in range(-pixels, pixels + 1):
            out |= np.roll(np.roll(mask, dy, axis=0), dx, axis=1)
    return out


def share(inked, near):
    count = int(inked.sum())
    return 1.0 if count == 0 else float((inked & near).sum()) / count


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("first")
    parser.add_argument("second")
    parser.add_argument("--dpi", type=int, default=100)
    parser.add_argument("--tolerance", type=int, default=1, help="pixels")
    args = parser.parse_args()
    try:
        a, b = ink(args.first, args.dpi), ink(args.second, args.dpi)
    except (OSError, subprocess.CalledProcessError, ValueError) as error:
        print("cannot read:", error)
        return 2
    if a.shape != b.shape:
        print("pages differ:", a.shape, b.shape)
        return 2
    print("alike first_in_second=%.4f second_in_first=%.4f first_px=%d second_px=%d" %
          (share(a, grown(b, args.tolerance)), share(b, grown(a, args.tolerance)), int(a.sum()), int(b.sum())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
