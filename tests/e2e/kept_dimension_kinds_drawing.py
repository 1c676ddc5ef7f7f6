"""Writes the drawings the tests of what copies keep of the kinds kept as read that name a
dimension style start from: the kinds of kept_dimension_kinds.dxf (arc and large radial
dimensions, a tolerance, a leader and a multileader in the drawing's own "Standard" styles, an
arc dimension naming no style, one naming a style the drawing does not define, one in "标注 甲";
tests/fixtures/dxf/make_kept_dimension_kinds.py) in one sheet and in one library frame.

Usage: kept_dimension_kinds_drawing.py SAMPLE DRAWING LIBRARY_DRAWING

DRAWING is the sample drawing (SAMPLE) saved as R2010, its "Standard" styles with the fixture's
settings, whose second sheet (500,0 .. 920,297 of model space) holds the kinds around its centre
(710,148.5). LIBRARY_DRAWING, in the same styles, is a title-block drawing of one A3 frame block
"K_TK_BK_A3标注" drawn around its origin (outer edge 420 x 297, inner border 25 left and 5
elsewhere) holding the same kinds centred alike.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "dxf"))

import ezdxf  # noqa: E402

from copy_sources import a3_frame  # noqa: E402
from make_kept_dimension_kinds import add_kinds, settings  # noqa: E402
from make_kept_settings import without_style_names  # noqa: E402


def main(sample, drawing, library):
    doc = ezdxf.readfile(sample)
    doc.dxfversion = "AC1024"
    settings(doc)
    unnamed = add_kinds(doc.modelspace(), 710, 148.5)
    doc.saveas(drawing)
    without_style_names(drawing, unnamed)

    lib = ezdxf.new("R2010")
    settings(lib)
    unnamed = add_kinds(a3_frame(lib, "K_TK_BK_A3标注"), 0, 0)
    lib.saveas(library)
    without_style_names(library, unnamed)


if __name__ == "__main__":
    main(*sys.argv[1:4])
