"""Writes the drawings the body tests start from: bodies of modeller data in a sheet and in a
library frame, kept as R2013 and later files keep them (SAB in the ACDSDATA section) or as
older files do (SAT in the entity).

Usage: bodies_drawing.py SAMPLE R2018|R2000|R2010 [programs] [ezdxf] [binary] [--ezdxf=SITE] DRAWING
       LIBRARY_DRAWING

DRAWING is the sample drawing (SAMPLE) saved in the version given, whose second sheet (500,0 ..
920,297 of model space) also holds bodies around its centre (710,148.5); LIBRARY_DRAWING
is a title-block drawing of one A3 frame block "K_TK_BK_A3实体" drawn around its origin (outer
edge 420 x 297, inner border 25 left and 5 elsewhere) holding the same bodies, centred alike.
With "untyped" the drawing (not the library) also holds a 3DSOLID sphere of radius 25 centred
on 40,-100 whose body no converter can write as SAB (program_bodies.untyped_sphere).
With "binary" DRAWING is written as a binary DXF file, as CAD programs write one, and its ASCII
twin is kept beside it as DRAWING.ascii (ezdxf reads the modeller data of such binary files
amiss: it drops the character after each caret, as in ASCII files). With "ezdxf" too, ezdxf's
own binary writer (the one found in SITE) writes it: it keeps the "^ " of ASCII files for each
caret of the modeller data.

The bodies, as offsets from the centre:
  R2018: a 3DSOLID box 20 x 20 x 20 centred on -100,-60,10 and a REGION square from 60,-80 to
         100,-50 (SAB, made by ezdxf);
  R2000: a 3DSOLID sphere of radius 25 centred on -100,-60 and a 3DSOLID torus about the z axis
         centred on 80,-60, major radius 40 and minor radius 10 (SAT of version 400: faces on a
         sphere and a torus, no vertex).
  R2000 or R2010 with "programs": the bodies CAD programs write (program_bodies.py): a viewed
         3DSOLID box centred on -100,-60,10, a viewed 3DSOLID sphere of radius 25 centred on
         -20,-60, a 3DSOLID torus placed by its transform on 80,-60 and a REGION square 40 x 30
         from 60,-120 (SAT of version 7.0 in R2000, ASM data of 21200 in R2010).
"""
import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))

from ezdxf.sections.acdsdata import new_acds_data_section  # noqa: E402

from copy_sources import sheet_and_frame  # noqa: E402
from gen_bodies import add_box_and_region, add_sphere_and_torus  # noqa: E402
from program_bodies import add_program_bodies, binary_twin, untyped_sphere  # noqa: E402


def add_bodies(version, words, space, cx, cy):
    if "untyped" in words and space.is_modelspace:
        space.add_3dsolid().sat = untyped_sphere((cx + 40, cy - 100), version)
    if "programs" in words:
        add_program_bodies(space, version, cx, cy)
    elif version == "R2000":
        add_sphere_and_torus(space, (cx - 100, cy - 60), (cx + 80, cy - 60))
    else:
        add_box_and_region(space, (cx - 100, cy - 60, 10), (cx + 60, cy - 80))


def saved_as(doc, version):
    doc.dxfversion = {"R2018": "AC1032", "R2010": "AC1024", "R2000": "AC1015"}[version]
    if version == "R2018" and not doc.acdsdata.is_valid:
        doc.acdsdata = new_acds_data_section(doc)


def ezdxf_binary(ascii_path, binary, site):
    """The drawing as ezdxf's binary writer of SITE writes it."""
    subprocess.run([sys.executable, "-c", "import sys, ezdxf; ezdxf.readfile(sys.argv[1]).saveas(sys.argv[2], fmt='bin')",
                    ascii_path, binary], env={**os.environ, "PYTHONPATH": site}, check=True)


def main(sample, version, *rest):
    *words, drawing, library = rest
    site = next((w[len("--ezdxf="):] for w in words if w.startswith("--ezdxf=")), None)
    sheet_and_frame(sample, drawing, library, "K_TK_BK_A3实体", lambda doc: saved_as(doc, version),
                    lambda space, cx, cy, image_def: add_bodies(version, words, space, cx, cy))
    if "binary" in words:
        ascii_path = drawing + ".ascii"
        os.replace(drawing, ascii_path)
        if "ezdxf" in words:
            ezdxf_binary(ascii_path, drawing, site)
        else:
            binary_twin(ascii_path, drawing)


if __name__ == "__main__":
    main(*sys.argv[1:])
