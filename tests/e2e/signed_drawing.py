"""Writes the drawings the saved-signature tests start from: a placed signature (a KV_Sign_Class
entity, as the plug-in files it) in one sheet and in one library frame.

Usage: signed_drawing.py SAMPLE DRAWING LIBRARY_DRAWING

DRAWING is the sample drawing (SAMPLE) saved as R2010 whose second sheet (500,0 .. 920,297 of
model space) also holds a signature of "张*?*三" on the layer "KV_Sign" around its centre
(710,148.5): a square of side 20 with a square hole of side 10. LIBRARY_DRAWING is a
title-block drawing of one A3 frame block "K_TK_BK_A3签字" holding the same signature around
its origin. Both files name the class in CLASSES as the plug-in does.
"""
import sys

from copy_sources import sheet_and_frame

SIGNER = "张*?*三"


def signature(handle, owner, cx, cy):
    outline = [(-10, -10), (10, -10), (10, 10), (-10, 10), (-5, -5), (5, -5), (5, 5), (-5, 5)]
    groups = [(0, "KV_Sign_Class"), (5, handle), (330, owner), (100, "AcDbEntity"), (8, "KV_Sign"),
              (100, "Sign_Base"), (90, 2), (91, 4), (91, -4), (92, len(outline))]
    for x, y in outline:
        groups += [(10, f"{cx + x:.1f}"), (20, f"{cy + y:.1f}"), (30, "0.0")]
    groups += [(100, "KV_Sign_Class"), (90, 20260101), (91, 1), (1, SIGNER), (92, 0), (93, -1), (94, -1),
               (290, 1), (291, 1)]
    return groups


CLASS = [(0, "CLASS"), (1, "KV_Sign_Class"), (2, "KV_Sign_Class"), (3, '"KV_Soft_DivezUrez"'), (90, 3071),
         (91, 1), (280, 0), (281, 1)]


def read_pairs(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    return [(int(lines[i]), lines[i + 1].rstrip("\r")) for i in range(0, len(lines) - 1, 2)]


def write_pairs(path, pairs):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for code, value in pairs:
            f.write(f"{code:>3}\n{value}\n")


def owner_handle(pairs, name):
    """The handle of the BLOCK_RECORD of that name."""
    for i, (code, value) in enumerate(pairs):
        if code == 0 and value == "BLOCK_RECORD":
            handle, record_name = None, None
            for c, v in pairs[i + 1:]:
                if c == 0:
                    break
                if c == 5:
                    handle = v
                elif c == 2:
                    record_name = v
            if record_name == name:
                return handle
    raise SystemExit(f"no block record {name}")


def insert_before_end_of(pairs, section_or_block, name, records):
    """The records put before the end of the section (ENDSEC) or the block definition (ENDBLK)."""
    inside, record = False, None
    for i, (code, value) in enumerate(pairs):
        if code == 0:
            record = value
        if code == 2 and value == name and record == section_or_block:
            inside = True
        elif inside and code == 0 and value in ("ENDSEC", "ENDBLK"):
            return pairs[:i] + records + pairs[i:]
    if section_or_block == "SECTION" and name == "CLASSES":
        # A file without CLASSES gets one before its TABLES.
        at = pairs.index((2, "TABLES")) - 1
        return pairs[:at] + [(0, "SECTION"), (2, "CLASSES")] + records + [(0, "ENDSEC")] + pairs[at:]
    raise SystemExit(f"no {section_or_block} {name}")


def sign(path, owner_name, where, name, cx, cy):
    pairs = read_pairs(path)
    record = signature("FFFF0", owner_handle(pairs, owner_name), cx, cy)
    pairs = insert_before_end_of(pairs, where, name, record)
    pairs = insert_before_end_of(pairs, "SECTION", "CLASSES", CLASS)
    write_pairs(path, pairs)


def prepare(doc):
    if "KV_Sign" not in doc.layers:
        doc.layers.add("KV_Sign")


def main():
    sample, drawing, library = sys.argv[1:4]
    sheet_and_frame(sample, drawing, library, "K_TK_BK_A3签字", prepare, lambda space, cx, cy, image: None)
    sign(drawing, "*Model_Space", "SECTION", "ENTITIES", 710, 148.5)
    sign(library, "K_TK_BK_A3签字", "BLOCK", "K_TK_BK_A3签字", 0, 0)


if __name__ == "__main__":
    main()
