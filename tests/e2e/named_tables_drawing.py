"""Writes the drawings the tests of named views, named UCSs and shape-file styles start from.

Usage: named_tables_drawing.py SAMPLE DRAWING LIBRARY_DRAWING

DRAWING is the sample drawing (SAMPLE) saved as R2010 with:
  a named UCS "轴网 UCS" at 100,50 turned a quarter;
  a named view "立面 视图" of the second sheet (centre 710,148.5, 420 x 297) that names that UCS,
      with an extension dictionary holding the XRECORD "KV_视图 记录" (1 "立面", 40 2.5);
  the unnamed text style of the shape file "ltypeshp.shx" and a complex linetype "形线" drawing
      its shape 132 between dashes;
  on the second sheet (500,0 .. 920,297 of model space) a LINE in "形线" from -150,-100 to
      150,-100 off the sheet's centre (710,148.5).
LIBRARY_DRAWING is a title-block drawing of one A3 frame block "K_TK_BK_A3形线" drawn around its
origin with the same records and a LINE in "形线" alike.
"""
import sys

from copy_sources import sheet_and_frame


def records(doc):
    ucs = doc.ucs.new("轴网 UCS", dxfattribs={"origin": (100, 50, 0), "xaxis": (0, 1, 0), "yaxis": (-1, 0, 0)})
    view = doc.views.new("立面 视图", dxfattribs={"center": (710, 148.5), "width": 420, "height": 297,
                                                 "direction": (0, 0, 1), "ucs": 1, "ucs_handle": ucs.dxf.handle})
    notes = view.new_extension_dict().add_xrecord("KV_视图 记录")
    notes.reset([(1, "立面"), (40, 2.5)])
    doc.styles.add_shx("ltypeshp.shx")
    doc.linetypes.add("形线", pattern="A,.5,-.2,[132,ltypeshp.shx,x=-.1,s=.1],-.1,1", description="形 线",
                      length=1.8)


def add_line(space, cx, cy, image_def):
    space.add_line((cx - 150, cy - 100), (cx + 150, cy - 100), dxfattribs={"linetype": "形线"})


def main(sample, drawing, library):
    sheet_and_frame(sample, drawing, library, "K_TK_BK_A3形线", records, add_line)


if __name__ == "__main__":
    main(*sys.argv[1:])
