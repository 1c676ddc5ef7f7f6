"""The entities the checks of copies count, and the command line the checks share:
--original FILE [--original FILE...] [--minus FILE] [--block NAME] COPY...

A copy's entities are counted in its model space and layouts, a reference of a sheet's block
("BK...") or of a placed frame's unchanged entities ("..._原样") counted as the entities it
holds; with --minus, in model space, less what model space of that drawing holds (the drawing a
frame was placed into); with --block, in the block NAME instead.
"""
import argparse

import ezdxf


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


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--original", action="append", required=True)
    parser.add_argument("--minus")
    parser.add_argument("--block")
    parser.add_argument("copies", nargs="+")
    return parser.parse_args()


def minus_entities(args):
    """The entities of model space of the --minus drawing; none without one."""
    return list(space_entities(ezdxf.readfile(args.minus), True)) if args.minus else []


def copies(args):
    """Each copy's path and the entities counted in it."""
    for path in args.copies:
        doc = ezdxf.readfile(path)
        yield path, list(counted(doc.blocks[args.block], doc) if args.block else space_entities(doc, bool(args.minus)))
