"""Writes the drawings the tests of what copies keep of their drawing start from: a drawing in
inches whose "Standard" dimension style is its own, with a dimension in it, a dimension naming a
style the drawing does not define and an image named relative to the drawing; and a library
frame holding the same kinds.

Usage: kept_settings_drawing.py SAMPLE DRAWING LIBRARY_DRAWING

DRAWING is the sample drawing (SAMPLE) saved as R2010 in inches ($INSUNITS 1, $MEASUREMENT 0,
architectural units of 3 places, angles in degrees, minutes and seconds of 2), its "Standard"
dimension style with DIMLFAC 3, DIMTXT 7 and DIMCLRT 5, its image settings (RASTERVARIABLES)
without frames, in draft quality and in inches (frame 0, quality 0, units 5). Its second sheet (500,0 .. 920,297 of
model space) also holds, around the sheet's centre (710,148.5), as offsets from it:
  on layer "标准标注", a DIMENSION in "Standard" from -150,40 to -50,40 (its text "300");
  on layer "未定义样式", a DIMENSION from -150,0 to -50,0 naming the style "旧 样式", which the
      drawing does not define;
  on layer "图像", an IMAGE of "图片 素材.png" (the picture beside the drawing, named without a
      folder) at -150,60, 40 x 30.
LIBRARY_DRAWING, in the same units, "Standard" style and image settings, is a title-block drawing of one A3 frame
block "K_TK_BK_A3设置" drawn around its origin (outer edge 420 x 297, inner border 25 left and 5
elsewhere) holding the same kinds centred alike, its picture "框 标志.png" beside it (a name of
its own: a definition of a name the drawing has is the drawing's).
"""
import sys

from copy_sources import sheet_and_frame

IMAGE_NAME = "图片 素材.png"
FRAME_IMAGE_NAME = "框 标志.png"
UNITS = {"$INSUNITS": 1, "$MEASUREMENT": 0, "$LUNITS": 4, "$LUPREC": 3, "$AUNITS": 1, "$AUPREC": 2}


def settings(doc):
    for name, value in UNITS.items():
        doc.header[name] = value
    standard = doc.dimstyles.get("Standard")
    standard.dxf.dimlfac = 3.0
    standard.dxf.dimtxt = 7.0
    standard.dxf.dimclrt = 5
    # Images shown without frames, in draft quality, inserted in inches.
    doc.set_raster_variables(frame=0, quality=0, units="in")
    for layer in ("标准标注", "未定义样式", "图像"):
        if layer not in doc.layers:
            doc.layers.add(layer)


def add_kinds(space, cx, cy, image_def):
    def at(dx, dy):
        return (cx + dx, cy + dy)

    space.add_image(image_def, at(-150, 60), (40, 30), dxfattribs={"layer": "图像"})
    space.add_linear_dim(base=at(-100, 55), p1=at(-150, 40), p2=at(-50, 40),
                         dxfattribs={"layer": "标准标注"}).render()
    undefined = space.add_linear_dim(base=at(-100, 15), p1=at(-150, 0), p2=at(-50, 0),
                                     dxfattribs={"layer": "未定义样式"})
    undefined.render()
    undefined.dimension.dxf.dimstyle = "旧 样式"


def main(sample, drawing, library):
    sheet_and_frame(sample, drawing, library, "K_TK_BK_A3设置", settings, add_kinds, (IMAGE_NAME, FRAME_IMAGE_NAME))


if __name__ == "__main__":
    main(*sys.argv[1:4])
