"""What copies of a drawing hold, kind by kind, against the drawings they came from.

Usage: copied_kinds_check.py --original FILE [--original FILE...] [--minus FILE] [--block NAME] COPY...

Prints one line a copy: "<copy> <KIND count ...> modeller=kept|changed new-audit=[codes]". The
kinds are counted in the copy's model space and layouts, a reference of a sheet's block
("BK...") or of a placed frame's unchanged entities ("..._原样") counted as the entities it
holds; with --minus, in model space less what model space of that drawing holds (the drawing a
frame was placed into); with --block, in the block NAME instead. modeller tells whether every
3DSOLID, REGION and BODY counted holds a body that an original holds (SAT or SAB alike). new-audit
lists the codes of the copy's audit errors and fixes that no original's audit has.
"""
import argparse
import os
import sys
import collections

import ezdxf
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from modeller_bodies import MODELLER, body_of, bodies_of


def audit_codes(path):
    auditor = ezdxf.readfile(path).audit()
    return {int(entry.code) for entry in auditor.errors + auditor.fixes}


def carried(name):
    return name.startswith("BK") or name.endswith("_原样")




def counted(entities, doc):
    for entity in entities:
        if entity.dxftype() == "INSERT" and carried(entity.dxf.name):
            yield from doc.blocks[entity.dxf.name]
        else:
            yield entity


def space_entities(doc, model_only):
    for layout in [doc.modelspace()] if model_only else doc.layouts:
        yield from counted(layout, doc)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--original", action="append", required=True)
    parser.add_argument("--minus")
    parser.add_argument("--block")
    parser.add_argument("copies", nargs="+")
    args = parser.parse_args()
    known, bodies = set(), set()
    for path in args.original:
        known |= audit_codes(path)
        bodies |= bodies_of(ezdxf.readfile(path))
    before = collections.Counter()
    if args.minus:
        before.update(e.dxftype() for e in space_entities(ezdxf.readfile(args.minus), True))
    for path in args.copies:
        doc = ezdxf.readfile(path)
        entities = list(counted(doc.blocks[args.block], doc) if args.block else space_entities(doc, bool(args.minus)))
        counts = collections.Counter(e.dxftype() for e in entities)
        counts.subtract(before)
        kinds = " ".join(f"{kind} {count}" for kind, count in sorted(counts.items()) if count)
        kept = all(body_of(e) in bodies - {None} for e in entities if e.dxftype() in MODELLER)
        new = sorted(audit_codes(path) - known)
        print(f"{path} {kinds} modeller={'kept' if kept else 'changed'} new-audit={new}")


if __name__ == "__main__":
    main()
