"""The bodies of modeller data of 3DSOLID, REGION and BODY records, as ezdxf reads them: SAT
text in the entity (files before R2013) or SAB bytes of the ACDSDATA section (R2013 and
later), each body as its records' names and numbers, so that a body reads the same in either
encoding."""
from ezdxf.acis import sab, sat

MODELLER = ("3DSOLID", "REGION", "BODY")


def _number(text):
    try:
        return round(float(text), 9)
    except (TypeError, ValueError):
        return None


def sat_records(lines):
    records = []
    # ezdxf's reader ends at "End-of-ACIS-data" only: ASM data ends at "End-of-ASM-data".
    lines = [line for line in lines if not line.startswith("End-of-")]
    for entity in sat.parse_sat(lines).entities:
        numbers = (_number(t) for t in entity.data if isinstance(t, str))
        records.append((entity.name, tuple(n for n in numbers if n is not None)))
    return tuple(records)


def sab_records(data):
    records = []
    for entity in sab.parse_sab(data).entities:
        if entity.name.startswith(("End-of-", "Begin-of-")):
            continue
        numbers = []
        for token in entity.data:
            if token.tag in (0x04, 0x06):
                numbers.append(round(float(token.value), 9))
            elif token.tag in (0x13, 0x14):
                numbers.extend(round(float(v), 9) for v in token.value)
        records.append((entity.name, tuple(numbers)))
    return tuple(records)


def body_of(entity):
    """The entity's body, None when it holds none, "unreadable" when ezdxf cannot read it."""
    try:
        if entity.doc.dxfversion >= "AC1027":
            data = entity.sab
            return sab_records(data) if data else None
        return sat_records(entity.sat) if entity.sat else None
    except Exception:  # any failure of the reader
        return "unreadable"


def bodies_of(doc):
    """The bodies of every modeller record of the drawing, in its layouts and blocks."""
    found = set()
    for block in doc.blocks:
        for entity in block:
            if entity.dxftype() in MODELLER:
                found.add(body_of(entity))
    return found
