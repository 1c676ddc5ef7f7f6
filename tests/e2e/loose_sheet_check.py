"""What the drawing files of loose sheets hold, against the drawing they came from.

Usage: loose_sheet_check.py ORIGINAL FILE...
Prints one line a file: "<name> sheet-inserts=N HATCH=N DIMENSION=N sheet-blocks=N unshown-D=N
markers=N new-audit=[codes]", counting what lies loose in the file's model space and layouts (not
inside blocks); the sheet's block is named "BK..." and sheet-blocks counts those that hold
entities; unshown-D counts the dimension graphics blocks ("*D...") that no dimension of the file
shows; markers counts the marker class, layer and entity names in the file's
bytes; new-audit lists the codes of the file's audit errors and fixes that the original's audit lacks.
"""
import sys

import ezdxf


def audit_codes(doc):
    auditor = doc.audit()
    return {entry.code for entry in auditor.errors + auditor.fixes}


original_codes = audit_codes(ezdxf.readfile(sys.argv[1]))
for path in sys.argv[2:]:
    doc = ezdxf.readfile(path)
    counts = {"sheet-inserts": 0, "HATCH": 0, "DIMENSION": 0}
    for layout in doc.layouts:
        for entity in layout:
            kind = entity.dxftype()
            if kind == "INSERT" and entity.dxf.name.startswith("BK"):
                counts["sheet-inserts"] += 1
            if kind in counts:
                counts[kind] += 1
    sheet_blocks = sum(1 for block in doc.blocks if block.name.startswith("BK") and len(block) > 0)
    shown = {e.dxf.geometry for layout in list(doc.layouts) + list(doc.blocks) for e in layout
             if e.dxftype() == "DIMENSION" and e.dxf.hasattr("geometry")}
    unshown = sum(1 for block in doc.blocks if block.name.upper().startswith("*D") and block.name not in shown)
    with open(path, "rb") as f:
        data = f.read()
    markers = data.count(b"Temp_PlotRec") + data.count(b"Temp_PlotLayer")
    new = sorted(audit_codes(doc) - original_codes)
    name = path.rsplit("/", 1)[-1]
    print(f"{name} sheet-inserts={counts['sheet-inserts']} HATCH={counts['HATCH']} "
          f"DIMENSION={counts['DIMENSION']} sheet-blocks={sheet_blocks} unshown-D={unshown} markers={markers} "
          f"new-audit={new}")
