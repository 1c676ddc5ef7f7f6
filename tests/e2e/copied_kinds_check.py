"""What copies of a drawing hold, kind by kind, against the drawings they came from.

Usage: copied_kinds_check.py --original FILE [--original FILE...] [--minus FILE] [--block NAME] COPY...

Prints one line a copy: "<copy> <KIND count ...> modeller=kept|changed new-audit=[codes]". The
kinds are counted as copied_entities.py counts a copy's entities. modeller tells whether every
3DSOLID, REGION and BODY counted holds a body that an original holds (SAT or SAB alike). new-audit
lists the codes of the copy's audit errors and fixes that no original's audit has.
"""
import collections
import os
import sys

import ezdxf

from copied_entities import arguments, copies, minus_entities
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from modeller_bodies import MODELLER, body_of, bodies_of


def audit_codes(path):
    auditor = ezdxf.readfile(path).audit()
    return {int(entry.code) for entry in auditor.errors + auditor.fixes}


def main():
    args = arguments()
    known, bodies = set(), set()
    for path in args.original:
        known |= audit_codes(path)
        bodies |= bodies_of(ezdxf.readfile(path))
    before = collections.Counter(e.dxftype() for e in minus_entities(args))
    for path, entities in copies(args):
        counts = collections.Counter(e.dxftype() for e in entities)
        counts.subtract(before)
        kinds = " ".join(f"{kind} {count}" for kind, count in sorted(counts.items()) if count)
        kept = all(body_of(e) in bodies - {None} for e in entities if e.dxftype() in MODELLER)
        new = sorted(audit_codes(path) - known)
        print(f"{path} {kinds} modeller={'kept' if kept else 'changed'} new-audit={new}")


if __name__ == "__main__":
    main()
