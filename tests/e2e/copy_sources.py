"""What the drawings the copy tests start from share: a sheet of the sample drawing and an A3
library frame holding the same entities, and the pictures beside them."""
import struct
import zlib

import ezdxf


def png(path, width=4, height=3):
    rows = b"".join(b"\x00" + b"".join(bytes((60 * x, 80 * y, 200)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
                chunk(b"IEND", b""))


def a3_frame(doc, name):
    """A new block of an A3 frame drawn around its origin: outer edge 420 x 297, inner border 25
    left and 5 elsewhere."""
    frame = doc.blocks.new(name)
    for x0, y0, x1, y1 in ((-210, -148.5, 210, 148.5), (-185, -143.5, 205, 143.5)):
        for a, b in (((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))):
            frame.add_line(a, b)
    return frame


def picture(doc, beside, name):
    """The definition of a 4 x 3 picture `name` written beside the file `beside`; None without a
    name."""
    if name is None:
        return None
    png(beside.rsplit("/", 1)[0] + "/" + name)
    return doc.add_image_def(name, size_in_pixel=(4, 3))


def sheet_and_frame(sample, drawing, library, block, prepare, add, images=(None, None)):
    """Writes DRAWING, the sample drawing (SAMPLE) saved as R2010 with add(space, 710, 148.5,
    image_def) in model space (around its second sheet's centre), and LIBRARY, a title-block
    drawing of the A3 frame block `block` holding add(frame, 0, 0, image_def). prepare(doc) sets
    each drawing up first. images names the pictures beside DRAWING and LIBRARY that image_def
    defines, None for none."""
    doc = ezdxf.readfile(sample)
    doc.dxfversion = "AC1024"
    prepare(doc)
    add(doc.modelspace(), 710, 148.5, picture(doc, drawing, images[0]))
    doc.saveas(drawing)

    lib = ezdxf.new("R2010")
    prepare(lib)
    add(a3_frame(lib, block), 0, 0, picture(lib, library, images[1]))
    lib.saveas(library)
