"""What copies of a drawing hold, kind by kind, against the drawings they came from.

Usage: copied_kinds_check.py --original FILE [--original FILE...] [--minus FILE] [--block NAME] COPY...

Prints one line a copy: "<copy> <KIND count ...> modeller=kept|changed new-audit=[codes]". The
kinds are counted in the copy's model space and layouts, a reference of a sheet's block
("BK...") or of a placed frame's unchanged entities ("..._原样") counted as the entities it
holds; with --minus, in model space less what model space of that drawing holds (the drawing a
frame was placed into); with --block, in the block NAME instead. modeller tells whether every
3DSOLID, REGION and BODY counted holds modeller data (SAT) that an original holds. new-audit
lists the codes of the copy's audit errors and fixes that no original's audit has.
"""
import argparse
import collections

import ezdxf


def audit_codes(path):
    auditor = ezdxf.readfile(path).audit()
    return {int(entry.code) for entry in auditor.errors + auditor.fixes}


def carried(name):
    return name.startswith("BK") or name.endswith("_原样")


MODELLER = ("3DSOLID", "REGION", "BODY")


def counted(entities, doc):
    for entity in entities:
        if entity.dxftype() == "INSERT" and carried(entity.dxf.name):
            yield from doc.blocks[entity.dxf.name]
        else:
            yield entity


def space_entities(doc, model_only):
    for layout in [doc.modelspace()] if model_only else doc.layouts:
        yield from counted(layout, doc)


def modeller_records(path):
    """The modeller data (groups 1 and 3, as the file holds them) of each 3DSOLID, REGION and
    BODY of the file, by handle."""
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    records, kind, handle, data = {}, None, None, []
    for i in range(0, len(lines) - 1, 2):
        code, value = lines[i].strip(), lines[i + 1]
        if code == "0":
            if kind in MODELLER:
                records[handle] = "\n".join(data)
            kind, handle, data = value.strip(), None, []
        elif code == "5" and handle is None:
            handle = value.strip()
        elif code in ("1", "3") and kind in MODELLER:
            data.append(value)
    return records


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--original", action="append", required=True)
    parser.add_argument("--minus")
    parser.add_argument("--block")
    parser.add_argument("copies", nargs="+")
    args = parser.parse_args()
    known, sat = set(), set()
    for path in args.original:
        known |= audit_codes(path)
        sat |= set(modeller_records(path).values())
    before = collections.Counter()
    if args.minus:
        before.update(e.dxftype() for e in space_entities(ezdxf.readfile(args.minus), True))
    for path in args.copies:
        doc = ezdxf.readfile(path)
        data = modeller_records(path)
        entities = list(counted(doc.blocks[args.block], doc) if args.block else space_entities(doc, bool(args.minus)))
        counts = collections.Counter(e.dxftype() for e in entities)
        counts.subtract(before)
        kinds = " ".join(f"{kind} {count}" for kind, count in sorted(counts.items()) if count)
        kept = all(data.get(e.dxf.handle) in sat for e in entities if e.dxftype() in MODELLER)
        new = sorted(audit_codes(path) - known)
        print(f"{path} {kinds} modeller={'kept' if kept else 'changed'} new-audit={new}")


if __name__ == "__main__":
    main()
