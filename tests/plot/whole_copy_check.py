"""A drawing file of a whole model space against the drawing it came from.

Usage: whole_copy_check.py ORIGINAL COPY

Counts the entities of the original's model space and of the copy (the references of a sheet's
block "BK..." counted as the entities they hold), each kind, leaving out what is invisible, lies
on a layer that is off or frozen, or is a text that shows nothing (no window takes it). Prints "KIND ORIGINAL COPY" for each kind whose counts
differ, then "new-audit=[codes]": the codes of the copy's audit errors and fixes that the
original's audit lacks. An original ezdxf cannot read is opened by its recover mode, its
"\\U+XXXX" escapes (which ezdxf refuses in names) read as "_".
"""
import collections
import io
import re
import sys

import ezdxf
from ezdxf import recover


def shown(doc, entity):
    try:
        invisible, name = entity.dxf.get("invisible", 0), entity.dxf.get("layer", "0")
    except ezdxf.DXFAttributeError:  # a kind ezdxf keeps as tags only
        return True
    layer = doc.layers.get(name) if name in doc.layers else None
    if invisible or (layer is not None and (layer.is_off() or layer.is_frozen())):
        return False
    return entity.dxftype() not in ("TEXT", "MTEXT") or entity.plain_text().strip() != ""


def kinds(doc, sheet_blocks):
    counts = collections.Counter()
    for entity in doc.modelspace():
        held = [entity]
        if sheet_blocks and entity.dxftype() == "INSERT" and entity.dxf.name.startswith("BK"):
            held = list(doc.blocks[entity.dxf.name])
        counts.update(e.dxftype() for e in held if shown(doc, e))
    return counts


def audit_codes(doc):
    auditor = doc.audit()
    return {int(entry.code) for entry in auditor.errors + auditor.fixes}


def main(original_path, copy_path):
    try:
        original = ezdxf.readfile(original_path)
    except Exception:  # a structure, value or attribute fault the recover mode mends
        with open(original_path, "rb") as f:
            data = re.sub(rb"\\U\+[0-9A-Fa-f]{4}", b"_", f.read())
        original, _ = recover.read(io.BytesIO(data))
    copy = ezdxf.readfile(copy_path)
    before, after = kinds(original, False), kinds(copy, True)
    for kind in sorted(set(before) | set(after)):
        if before[kind] != after[kind]:
            print(kind, before[kind], after[kind])
    print(f"new-audit={sorted(audit_codes(copy) - audit_codes(original))}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
