#!/usr/bin/python3
"""How much a plot file draws inside boxes of its page, whatever its format.

    /usr/bin/python3 page_ink.py PLOT --page W,H [--dpi N] X0,Y0,X1,Y1 [X0,Y0,X1,Y1 ...]

PLOT is a PDF, PNG, JPG, SVG, DWF or PLT file of one page W x H millimetres; each box is in
page millimetres from the page's lower left corner. Prints one line a box:

    box N ink=COUNT

Raster pages (PDF through pdftoppm at 50 dpi or N, PNG, JPG) count the pixels darker than mid-grey.
Vector pages count points every 0.25 mm along what they draw (lines, polylines, filled
contours; a text counts at its anchor). Exit status 2 when the file cannot be read.
"""
import io
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

STEP_MM = 0.25
DARK = 128


def parse_box(text):
    x0, y0, x1, y1 = [float(v) for v in text.split(",")]
    return min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)


def raster_counts(image, page, boxes):
    """image: a PIL image of the whole page."""
    gray = image.convert("L")
    width, height = gray.size
    pixels = gray.load()
    counts = []
    for x0, y0, x1, y1 in boxes:
        c0, c1 = int(x0 / page[0] * width), int(x1 / page[0] * width)
        r0, r1 = int((page[1] - y1) / page[1] * height), int((page[1] - y0) / page[1] * height)
        count = 0
        for r in range(max(r0, 0), min(r1, height)):
            for c in range(max(c0, 0), min(c1, width)):
                count += pixels[c, r] < DARK
        counts.append(count)
    return counts


def sample(points, closed=False):
    """Points every STEP_MM along the polyline."""
    out = []
    if closed and len(points) > 2:
        points = points + [points[0]]
    if len(points) == 1:
        return list(points)
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        n = max(1, int((abs(bx - ax) + abs(by - ay)) / STEP_MM))
        out.extend((ax + (bx - ax) * i / n, ay + (by - ay) * i / n) for i in range(n + 1))
    return out


def svg_points(path):
    """Points of the page (mm, y up) drawn by an SVG written in page millimetres."""
    root = ElementTree.parse(path).getroot()
    view = [float(v) for v in root.get("viewBox").split()]
    points = []

    def matrix(element, parent):
        text = element.get("transform", "")
        m = re.match(r"matrix\(([^)]*)\)", text)
        if not m:
            return parent
        a, b, c, d, e, f = [float(v) for v in m.group(1).replace(",", " ").split()]
        pa, pb, pc, pd, pe, pf = parent
        return (pa * a + pc * b, pb * a + pd * b, pa * c + pc * d, pb * c + pd * d,
                pa * e + pc * f + pe, pb * e + pd * f + pf)

    def apply(m, x, y):
        return m[0] * x + m[2] * y + m[4], view[3] - (m[1] * x + m[3] * y + m[5])

    def walk(element, m):
        tag = element.tag.split("}")[-1]
        if tag == "clipPath":
            return
        m = matrix(element, m)
        if tag == "path":
            for run in re.findall(r"M[^M]*", element.get("d", "")):
                closed = "Z" in run
                numbers = [float(v) for v in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", run)]
                points.extend(sample([apply(m, x, y) for x, y in zip(numbers[0::2], numbers[1::2])], closed))
        elif tag == "text":
            points.append(apply(m, 0.0, 0.0))
        for child in element:
            walk(child, m)

    walk(root, (1.0, 0.0, 0.0, 1.0, 0.0, 0.0))
    return points


def dwf_points(path):
    """Points of the W2D page of a DWF package, in page millimetres (its units are 0.01 mm)."""
    package = zipfile.ZipFile(path)
    text = "".join(package.read(n).decode("utf-8") for n in package.namelist() if n.endswith(".w2d"))
    points = []
    for line in text.splitlines():
        pairs = [(int(x) / 100.0, int(y) / 100.0) for x, y in re.findall(r"(-?\d+),(-?\d+)", line)]
        if line.startswith("L ") or line.startswith("P "):
            points.extend(sample(pairs))
        elif line.startswith("(Contour"):
            points.extend(sample(pairs, closed=True))
        elif line.startswith("(Text") and pairs:
            points.append(pairs[0])
    return points


def plt_points(path):
    """Points an HP-GL/2 job draws with the pen down inside its input window (IW), in page
    millimetres (40 units a mm)."""
    text = open(path, "rb").read().decode("latin-1")
    points, at, down, window = [], (0.0, 0.0), False, None
    for command, arguments in re.findall(r"([A-Z]{2})([^;A-Z\x1b]*)", text):
        numbers = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", arguments)]
        if command == "IW":
            window = [v / 40.0 for v in numbers] if len(numbers) == 4 else None
        elif command in ("PU", "PD", "PA"):
            down = command == "PD" or (command == "PA" and down)
            run = [at] + [(x / 40.0, y / 40.0) for x, y in zip(numbers[0::2], numbers[1::2])]
            if down:
                points.extend(p for p in sample(run)
                              if window is None or (window[0] <= p[0] <= window[2] and window[1] <= p[1] <= window[3]))
            at = run[-1]
    return points


def vector_counts(points, boxes):
    return [sum(1 for x, y in points if x0 <= x <= x1 and y0 <= y <= y1) for x0, y0, x1, y1 in boxes]


def main(argv):
    if len(argv) < 3 or argv[1] != "--page":
        print(__doc__, file=sys.stderr)
        return 2
    path = argv[0]
    page = tuple(float(v) for v in argv[2].split(","))
    rest, dpi = argv[3:], 50
    if len(rest) >= 2 and rest[0] == "--dpi":
        dpi, rest = int(rest[1]), rest[2:]
    boxes = [parse_box(b) for b in rest]
    kind = path.rsplit(".", 1)[-1].lower()
    try:
        if kind in ("pdf", "png", "jpg", "jpeg"):
            from PIL import Image
            if kind == "pdf":
                data = subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-f", "1", "-l", "1", path],
                                      capture_output=True, check=True).stdout
                image = Image.open(io.BytesIO(data))
            else:
                image = Image.open(path)
            counts = raster_counts(image, page, boxes)
        elif kind == "svg":
            counts = vector_counts(svg_points(path), boxes)
        elif kind == "dwf":
            counts = vector_counts(dwf_points(path), boxes)
        elif kind == "plt":
            counts = vector_counts(plt_points(path), boxes)
        else:
            print("page_ink: unknown kind of file %s" % path, file=sys.stderr)
            return 2
    except (OSError, ValueError, subprocess.CalledProcessError, ElementTree.ParseError, zipfile.BadZipFile) as error:
        print("page_ink: %s" % error, file=sys.stderr)
        return 2
    for i, count in enumerate(counts):
        print("box %d ink=%d" % (i + 1, count))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
