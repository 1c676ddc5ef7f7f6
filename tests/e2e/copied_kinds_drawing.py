"""Writes the drawings the copy tests start from: every kind of entity a copy between drawings
must carry, in one sheet and in one library frame.

Usage: copied_kinds_drawing.py SAMPLE DRAWING LIBRARY_DRAWING

DRAWING is the sample drawing (SAMPLE) saved as R2010, whose second sheet (500,0 .. 920,297 of
model space) also holds the kinds below, with the picture "标志.png" beside it. LIBRARY_DRAWING
is a title-block drawing of one A3 frame block "K_TK_BK_A3全类" drawn around its origin (outer
edge 420 x 297, inner border 25 left and 5 elsewhere) holding the same kinds, centred alike,
with the picture beside it too.

The kinds, around the centre of the sheet (710,148.5), as offsets from it:
  IMAGE of "标志.png" (its IMAGEDEF and reactor) at -150,80, 40 x 30;
  DIMENSION in the style "结构标注" (length factor 2, architectural ticks) from -150,40 to -50,40;
  two DIMENSIONs sharing one graphics block, from -150,0 to -100,0 and -100,0 to -50,0;
  a DIMENSION without a graphics block from -150,-40 to -50,-40;
  MLINE in the style "双线墙" (two lines 3 apart, square caps) from 0,60 over 80,60 to 80,100;
  3DSOLID and REGION (a SAT body each, its points within 0,-80 .. 40,-40 and 60,-80 .. 100,-40);
  MTEXT "带框文字" at 0,20 with a text frame (background flag 16).
"""
import sys

from copy_sources import sheet_and_frame

IMAGE_NAME = "标志.png"

# The SAT of a unit body: a header, a few records and its corner points. Its bytes are what
# a copy must keep; nobody here models it.
SAT_HEAD = [
    "700 0 1 0",
    "@6 Korvel @7 unknown @24 Sat Jan 01 00:00:00 2022",
    "1 9.9999999999999995e-07 1e-10",
    "body $-1 -1 $-1 $1 $-1 $-1 #",
    "lump $-1 -1 $-1 $-1 $2 $0 #",
    "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #",
    "face $-1 -1 $-1 $-1 $-1 $2 $-1 $-1 forward single #",
]


def sat_body(x0, y0, x1, y1):
    points = [f"point $-1 -1 $-1 {x} {y} 0 #" for x, y in ((x0, y0), (x1, y0), (x1, y1), (x0, y1))]
    return SAT_HEAD + points + ["End-of-ACIS-data"]


def styles(doc):
    if "结构标注" not in doc.dimstyles:
        style = doc.dimstyles.new("结构标注")
        style.dxf.dimlfac = 2.0
        style.dxf.dimtxt = 3.5
        style.dxf.dimasz = 2.5
        style.set_arrows(blk="ARCHTICK")
    if "双线墙" not in doc.mline_styles:
        wall = doc.mline_styles.new("双线墙")
        wall.elements.append(1.5, 1)
        wall.elements.append(-1.5, 5)
        wall.dxf.flags = wall.START_SQUARE | wall.END_SQUARE


def add_kinds(space, cx, cy, image_def):
    def at(dx, dy):
        return (cx + dx, cy + dy)

    space.add_image(image_def, at(-150, 80), (40, 30))
    space.add_linear_dim(base=at(-100, 55), p1=at(-150, 40), p2=at(-50, 40), dimstyle="结构标注").render()
    shared = space.add_linear_dim(base=at(-125, 10), p1=at(-150, 0), p2=at(-100, 0))
    shared.render()
    twin = space.add_linear_dim(base=at(-75, 10), p1=at(-100, 0), p2=at(-50, 0)).dimension
    twin.dxf.geometry = shared.dimension.dxf.geometry
    bare = space.add_linear_dim(base=at(-100, -25), p1=at(-150, -40), p2=at(-50, -40)).dimension
    bare.dxf.discard("geometry")
    space.add_mline([at(0, 60), at(80, 60), at(80, 100)], dxfattribs={"style_name": "双线墙"})
    solid = space.add_3dsolid()
    solid.sat = sat_body(*at(0, -80), *at(40, -40))
    region = space.add_region()
    region.sat = sat_body(*at(60, -80), *at(100, -40))
    framed = space.add_mtext("带框文字", dxfattribs={"insert": at(0, 20), "char_height": 5, "width": 40})
    framed.dxf.bg_fill = 16


def main(sample, drawing, library):
    sheet_and_frame(sample, drawing, library, "K_TK_BK_A3全类", styles, add_kinds, (IMAGE_NAME, IMAGE_NAME))


if __name__ == "__main__":
    main(*sys.argv[1:4])
