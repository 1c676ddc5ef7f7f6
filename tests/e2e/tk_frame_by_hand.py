#!/usr/bin/python3
"""Places a library drawing's frame block by hand, as ezdxf places a block reference: writes a
copy of the library drawing whose model space holds one reference of the block.

Run: /usr/bin/python3 tk_frame_by_hand.py LIBRARY.dxf BLOCK X Y ROTATION OUT.dxf
"""
import sys

import ezdxf

library, block, x, y, rotation, out = sys.argv[1:7]
doc = ezdxf.readfile(library)
doc.modelspace().add_blockref(block, (float(x), float(y)), dxfattribs={"rotation": float(rotation)})
doc.saveas(out)
