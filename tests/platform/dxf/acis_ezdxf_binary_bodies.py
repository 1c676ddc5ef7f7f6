"""Writes a drawing with a 3DSOLID cube (20 units, centred on 10,20,0) and a REGION square
(10 x 10 from 50,0) as ezdxf writes them, in a binary DXF file and in its ASCII twin.

Usage (under ezdxf 1.4): acis_ezdxf_binary_bodies.py R2000|R2010 BINARY ASCII
"""
import sys

import ezdxf
from ezdxf.acis import api as acis
from ezdxf.render import MeshBuilder, forms


def main(version, binary, ascii_path):
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    cube = forms.cube().scale_uniform(20).translate(10, 20, 0)
    acis.export_dxf(msp.add_3dsolid(), [acis.body_from_mesh(cube)])
    square = MeshBuilder()
    square.add_face([(50, 0, 0), (60, 0, 0), (60, 10, 0), (50, 10, 0)])
    acis.export_dxf(msp.add_region(), [acis.body_from_mesh(square)])
    doc.saveas(binary, fmt="bin")
    doc.saveas(ascii_path)


if __name__ == "__main__":
    main(*sys.argv[1:])
