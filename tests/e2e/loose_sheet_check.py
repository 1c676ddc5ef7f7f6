"""What the drawing files of loose sheets hold, against the drawing they came from.

Usage: loose_sheet_check.py ORIGINAL FILE...
Prints one line a file: "<name> sheet-inserts=N HATCH=N DIMENSION=N markers=N new-audit=[codes]",
counting what lies loose in the file's model space and layouts (not inside blocks); the sheet's
block is named "BK..."; markers counts the marker class, layer and entity names in the file's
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
    with open(path, "rb") as f:
        data = f.read()
    markers = data.count(b"Temp_PlotRec") + data.count(b"Temp_PlotLayer")
    new = sorted(audit_codes(doc) - original_codes)
    name = path.rsplit("/", 1)[-1]
    print(f"{name} sheet-inserts={counts['sheet-inserts']} HATCH={counts['HATCH']} "
          f"DIMENSION={counts['DIMENSION']} markers={markers} new-audit={new}")
