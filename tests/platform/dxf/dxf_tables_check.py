"""Lists the named views, named UCSs and shape-file styles of a drawing as ezdxf reads them, with
the extension dictionaries of the views and UCSs and the shape files that complex linetypes draw
with, one a line, sorted, so that the lists of two drawings compare as text."""
import hashlib
import sys

import ezdxf
from ezdxf import recover


def value(v):
    if isinstance(v, float):
        return f"{v:.6g}"
    if isinstance(v, (bytes, bytearray)):
        return "bytes:" + hashlib.sha1(v).hexdigest()[:12]
    if isinstance(v, tuple) or hasattr(v, "x"):
        return ",".join(f"{c:.6g}" for c in v)
    return str(v)


def target(doc, handle):
    """What a handle names, by kind and name rather than by its number."""
    entity = doc.entitydb.get(handle)
    if entity is None:
        return "none"
    name = entity.dxf.get("name", "") if entity.dxf.is_supported("name") else ""
    if entity.dxftype() == "STYLE" and not name:
        name = entity.dxf.get("font", "")
    if not name and entity.dxf.is_supported("description"):
        name = entity.dxf.get("description", "")
    return f"{entity.dxftype()}:{name}"


def attributes(doc, entity):
    values = []
    for key, v in sorted(entity.dxfattribs().items()):
        if key in ("handle", "owner"):
            continue
        if key.endswith("_handle") or key == "ucs_handle":
            v = target(doc, v)
        values.append(f"{key}={value(v)}")
    return " ".join(values)


def dictionary(doc, prefix, entity, lines):
    if not entity.has_extension_dict:
        return
    for key, item in sorted(entity.get_extension_dict().items()):
        tags = []
        if item.dxftype() == "XRECORD":
            for tag in item.tags:
                v = target(doc, tag.value) if 320 <= tag.code <= 369 else value(tag.value)
                tags.append(f"{tag.code}={v}")
        lines.append(f"{prefix} xdict {key} {item.dxftype()} " + " ".join(tags))


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except ezdxf.DXFStructureError:
        doc, _ = recover.readfile(path)
    lines = []
    for view in doc.views:
        lines.append(f"view {view.dxf.name} " + attributes(doc, view))
        dictionary(doc, f"view {view.dxf.name}", view, lines)
    for ucs in doc.ucs:
        lines.append(f"ucs {ucs.dxf.name} " + attributes(doc, ucs))
        dictionary(doc, f"ucs {ucs.dxf.name}", ucs, lines)
    # Every STYLE record: the table of ezdxf keeps one of the unnamed ones.
    for style in [e for e in doc.entitydb.values() if e.dxftype() == "STYLE"]:
        if style.dxf.flags & 1:
            lines.append(f"shapestyle {style.dxf.font} " + attributes(doc, style))
    for linetype in doc.linetypes:
        tags = linetype.pattern_tags.tags if linetype.pattern_tags.is_complex_type() else []
        shapes = [target(doc, t.value) for t in tags if t.code == 340 and doc.entitydb.get(t.value) is not None]
        if shapes:
            lines.append(f"ltype {linetype.dxf.name} draws with " + " ".join(shapes))
    for line in sorted(lines):
        print(line)


main(sys.argv[1])
