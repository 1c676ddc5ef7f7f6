"""What copies of a drawing hold of its bodies of modeller data.

Usage: bodies_check.py --original FILE [--original FILE...] [--minus FILE] [--block NAME] COPY...

Prints one line a copy: "<copy> bodies=N kept=K loaded=L": N the 3DSOLID, REGION and BODY
records counted as copied_entities.py counts them, K those holding a body an original holds
(SAT or SAB alike), L those whose body ezdxf's modeller reader loads. With --minus (the
drawing the copy is a save of), its own records, by their handles, are left out.
"""
import os
import sys

import ezdxf
from ezdxf.acis import api as acis

from copied_entities import arguments, copies, minus_entities
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from modeller_bodies import MODELLER, body_of, bodies_of


def loads(entity):
    try:
        return len(acis.load_dxf(entity)) > 0
    except Exception:  # any failure of the reader counts as not loaded
        return False


def main():
    args = arguments()
    bodies = set()
    for path in args.original:
        bodies |= bodies_of(ezdxf.readfile(path))
    bodies.discard(None)
    own = {e.dxf.handle for e in minus_entities(args) if e.dxftype() in MODELLER}
    for path, entities in copies(args):
        found = [e for e in entities if e.dxftype() in MODELLER and e.dxf.handle not in own]
        kept = sum(body_of(e) in bodies for e in found)
        loaded = sum(loads(e) for e in found)
        print(f"{path} bodies={len(found)} kept={kept} loaded={loaded}")


if __name__ == "__main__":
    main()
