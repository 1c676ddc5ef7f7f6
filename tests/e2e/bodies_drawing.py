"""Writes the drawings the body tests start from: bodies of modeller data in a sheet and in a
library frame, kept as R2013 and later files keep them (SAB in the ACDSDATA section) or as
older files do (SAT in the entity).

Usage: bodies_drawing.py SAMPLE R2018|R2000 DRAWING LIBRARY_DRAWING

DRAWING is the sample drawing (SAMPLE) saved in the version given, whose second sheet (500,0 ..
920,297 of model space) also holds two bodies around its centre (710,148.5); LIBRARY_DRAWING
is a title-block drawing of one A3 frame block "K_TK_BK_A3实体" drawn around its origin (outer
edge 420 x 297, inner border 25 left and 5 elsewhere) holding the same bodies, centred alike.

The bodies, as offsets from the centre:
  R2018: a 3DSOLID box 20 x 20 x 20 centred on -100,-60,10 and a REGION square from 60,-80 to
         100,-50 (SAB, made by ezdxf);
  R2000: a 3DSOLID sphere of radius 25 centred on -100,-60 and a 3DSOLID torus about the z axis
         centred on 80,-60, major radius 40 and minor radius 10 (SAT of version 400: faces on a
         sphere and a torus, no vertex).
"""
import sys

from ezdxf.acis import api as acis
from ezdxf.render import forms, MeshBuilder
from ezdxf.sections.acdsdata import new_acds_data_section

from copy_sources import sheet_and_frame

SAT_HEADER = ["400 0 1 0", "16 Autodesk AutoCAD 20 ASM 223.0.1.1930 OSX 0", "1 9.9999999999999995e-07 1e-10"]


def surface_sat(surface):
    return SAT_HEADER + [
        "body $-1 $1 $-1 $-1 #",
        "lump $-1 $-1 $2 $0 #",
        "shell $-1 $-1 $-1 $3 $-1 $1 #",
        "face $-1 $-1 $-1 $2 $-1 $4 forward single #",
        surface,
        "End-of-ACIS-data",
    ]


def add_bodies(version, space, cx, cy):
    if version == "R2000":
        sphere = space.add_3dsolid()
        sphere.sat = surface_sat(f"sphere-surface $-1 {cx - 100} {cy - 60} 0 25 1 0 0 0 0 1 forward_v I I I I #")
        torus = space.add_3dsolid()
        torus.sat = surface_sat(f"torus-surface $-1 {cx + 80} {cy - 60} 0 0 0 1 40 10 1 0 0 forward_v I I I I #")
        return
    box = space.add_3dsolid()
    acis.export_dxf(box, [acis.body_from_mesh(forms.cube().scale_uniform(20).translate(cx - 100, cy - 60, 10))])
    square = MeshBuilder()
    square.add_face([(cx + 60, cy - 80, 0), (cx + 100, cy - 80, 0), (cx + 100, cy - 50, 0), (cx + 60, cy - 50, 0)])
    body = acis.body_from_mesh(square)
    for face in body.lumps()[0].shells()[0].faces():
        face.double_sided = True
    region = space.add_region()
    acis.export_dxf(region, [body])


def saved_as(doc, version):
    doc.dxfversion = {"R2018": "AC1032", "R2000": "AC1015"}[version]
    if version == "R2018" and not doc.acdsdata.is_valid:
        doc.acdsdata = new_acds_data_section(doc)


def main(sample, version, drawing, library):
    sheet_and_frame(sample, drawing, library, "K_TK_BK_A3实体", lambda doc: saved_as(doc, version),
                    lambda space, cx, cy, image_def: add_bodies(version, space, cx, cy))


if __name__ == "__main__":
    main(*sys.argv[1:5])
