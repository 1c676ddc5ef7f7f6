"""What copies of a drawing hold of its bodies of modeller data.

Usage: bodies_check.py --original FILE [--original FILE...] [--minus FILE] [--block NAME] COPY...

Prints one line a copy: "<copy> bodies=N kept=K loaded=L": N the 3DSOLID, REGION and BODY
records counted as copied_kinds_check.py counts them, K those holding a body an original holds
(SAT or SAB alike), L those whose body ezdxf's modeller reader loads.
"""
import argparse
import os
import sys

import ezdxf
from ezdxf.acis import api as acis

from copied_kinds_check import counted, space_entities
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from modeller_bodies import MODELLER, body_of, bodies_of


def loads(entity):
    try:
        return len(acis.load_dxf(entity)) > 0
    except Exception:  # any failure of the reader counts as not loaded
        return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--original", action="append", required=True)
    parser.add_argument("--minus")
    parser.add_argument("--block")
    parser.add_argument("copies", nargs="+")
    args = parser.parse_args()
    bodies = set()
    for path in args.original:
        bodies |= bodies_of(ezdxf.readfile(path))
    bodies.discard(None)
    before = 0
    if args.minus:
        before = sum(e.dxftype() in MODELLER for e in space_entities(ezdxf.readfile(args.minus), True))
    for path in args.copies:
        doc = ezdxf.readfile(path)
        entities = list(counted(doc.blocks[args.block], doc) if args.block else space_entities(doc, bool(args.minus)))
        found = [e for e in entities if e.dxftype() in MODELLER]
        kept = sum(body_of(e) in bodies for e in found)
        loaded = sum(loads(e) for e in found)
        print(f"{path} bodies={len(found) - before} kept={kept - before} loaded={loaded - before}")


if __name__ == "__main__":
    main()
