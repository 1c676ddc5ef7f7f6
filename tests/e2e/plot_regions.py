#!/usr/bin/python3
"""What a plot draws in regions of its drawing, found through the frame it plots.

    /usr/bin/python3 plot_regions.py PLOT FRAME REGION...

PLOT is a PNG or JPG page, or a PDF read at 100 dpi. FRAME is X0,Y0,X1,Y1: the drawing's
rectangle whose outline is the outermost ink of the page (the page may hold it at any scale
and offset). Each REGION is X0,Y0,X1,Y1 in drawing units. Prints one line a region:

    region N ink=COUNT box=X0,Y0,X1,Y1 rgb=R,G,B

ink counts the pixels darker than mid-grey; box is their bounding box in drawing units (all 0
without ink); rgb is the mean colour of the region's pixels. Exit status 2 when the file
cannot be read or shows no frame.
"""
import io
import subprocess
import sys

from PIL import Image

DARK = 128


def load(path):
    if path.lower().endswith(".pdf"):
        png = subprocess.run(["pdftoppm", "-r", "100", "-singlefile", "-png", path], check=True,
                             capture_output=True).stdout
        return Image.open(io.BytesIO(png)).convert("RGB")
    return Image.open(path).convert("RGB")


def parse(text):
    x0, y0, x1, y1 = [float(v) for v in text.split(",")]
    return min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    try:
        image = load(sys.argv[1])
    except (OSError, subprocess.CalledProcessError) as error:
        print("cannot read %s: %s" % (sys.argv[1], error))
        return 2
    grey = image.convert("L")
    width, height = grey.size
    dark = grey.point(lambda v: 255 if v < DARK else 0)
    frame_box = dark.getbbox()
    if frame_box is None:
        print("no ink on the page")
        return 2
    fx0, fy0, fx1, fy1 = parse(sys.argv[2])
    left, top, right, bottom = frame_box
    sx = (right - 1 - left) / (fx1 - fx0)
    sy = (bottom - 1 - top) / (fy1 - fy0)

    def column(x):
        return left + (x - fx0) * sx

    def row(y):
        return top + (fy1 - y) * sy

    for n, text in enumerate(sys.argv[3:]):
        x0, y0, x1, y1 = parse(text)
        c0, c1 = max(0, int(round(column(x0)))), min(width, int(round(column(x1))))
        r0, r1 = max(0, int(round(row(y1)))), min(height, int(round(row(y0))))
        ink = 0
        box = None
        sums = [0, 0, 0]
        pixels = image.load()
        for r in range(r0, r1):
            for c in range(c0, c1):
                red, green, blue = pixels[c, r]
                sums[0] += red
                sums[1] += green
                sums[2] += blue
                if (red * 299 + green * 587 + blue * 114) // 1000 < DARK:
                    ink += 1
                    box = (c, r, c, r) if box is None else (min(box[0], c), min(box[1], r), max(box[2], c),
                                                            max(box[3], r))
        count = max(1, (r1 - r0) * (c1 - c0))
        if box is None:
            drawn = (0.0, 0.0, 0.0, 0.0)
        else:
            drawn = (fx0 + (box[0] - left) / sx, fy1 - (box[3] - top) / sy, fx0 + (box[2] - left) / sx,
                     fy1 - (box[1] - top) / sy)
        print("region %d ink=%d box=%.1f,%.1f,%.1f,%.1f rgb=%d,%d,%d" % (
            n, ink, drawn[0], drawn[1], drawn[2], drawn[3], sums[0] // count, sums[1] // count, sums[2] // count))
    return 0


if __name__ == "__main__":
    sys.exit(main())
