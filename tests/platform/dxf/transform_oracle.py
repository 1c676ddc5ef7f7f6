#!/usr/bin/python3
"""Checks a drawing whose model-space hatches and dimensions were transformed against ezdxf's
own transform of the original's: per layer, a hatch's plane (elevation, extrusion) and each
boundary path (its box and area), a dimension's definition points, text point, angles and
extrusion. Prints one line per entity that differs, then "checked N".

Run: /usr/bin/python3 transform_oracle.py ORIGINAL.dxf MOVED.dxf M00 M01 ... M33
(the matrix by rows, points as columns: x' = M00 x + M01 y + M02 z + M03)
"""
import sys

import ezdxf
from ezdxf import path
from ezdxf.math import Matrix44, Vec3

TOL = 1e-6


def near(a, b, scale=1.0):
    return abs(a - b) <= TOL * max(1.0, scale, abs(a), abs(b))


def near_vec(a, b):
    return all(near(x, y) for x, y in zip(Vec3(a), Vec3(b)))


def near_angle(a, b):
    return abs(math.remainder(a - b, 360.0)) <= 1e-6


def same_plane_normal(a, b):
    # A plane may be described from either side: (0, 0, -1) with mirrored coordinates is the
    # plane of (0, 0, 1).
    return Vec3(a).normalize().cross(Vec3(b).normalize()).magnitude <= TOL


def wcs_point(entity, name):
    return entity.ocs().to_wcs(entity.dxf.get(name))


def wcs_direction(entity, name):
    return entity.ocs().to_wcs(Vec3.from_deg_angle(entity.dxf.get(name, 0.0)))


def path_figures(hatch):
    """Per boundary path: its box and its area (flattened finely), in world coordinates."""
    out = []
    for p in path.from_hatch(hatch):
        pts = list(p.flattening(0.001))
        xs, ys, zs = [v.x for v in pts], [v.y for v in pts], [v.z for v in pts]
        area = 0.0
        # The shoelace area in the hatch's own plane.
        ocs = hatch.ocs()
        local = [ocs.from_wcs(v) for v in pts]
        for a, b in zip(local, local[1:] + local[:1]):
            area += a.x * b.y - b.x * a.y
        out.append((min(xs), min(ys), min(zs), max(xs), max(ys), max(zs), abs(area) / 2))
    return out


def main():
    original, moved = ezdxf.readfile(sys.argv[1]), ezdxf.readfile(sys.argv[2])
    rows = [float(v) for v in sys.argv[3:19]]
    # ezdxf multiplies row vectors: its matrix is the transpose.
    m = Matrix44([rows[c + 4 * r] for c in range(4) for r in range(4)])
    by_layer = {e.dxf.layer: e for e in moved.modelspace() if e.dxftype() in ("HATCH", "DIMENSION")}
    checked = 0
    for entity in original.modelspace():
        kind = entity.dxftype()
        if kind not in ("HATCH", "DIMENSION"):
            continue
        layer = entity.dxf.layer
        ours = by_layer.get(layer)
        if ours is None:
            print(layer, "missing")
            continue
        expected = entity.copy()
        expected.transform(m)
        checked += 1
        if not same_plane_normal(ours.dxf.extrusion, expected.dxf.extrusion):
            print(layer, "extrusion", ours.dxf.extrusion, expected.dxf.extrusion)
        if kind == "HATCH":
            a = Vec3(ours.dxf.extrusion).normalize() * ours.dxf.elevation.z
            b = Vec3(expected.dxf.extrusion).normalize() * expected.dxf.elevation.z
            if not near_vec(a, b):
                print(layer, "elevation", ours.dxf.elevation, expected.dxf.elevation)
            a, b = path_figures(ours), path_figures(expected)
            if len(a) != len(b):
                print(layer, "paths", len(a), len(b))
            for i, (fa, fb) in enumerate(zip(a, b)):
                for va, vb in zip(fa, fb):
                    if abs(va - vb) > 1e-3 * max(1.0, abs(vb)):
                        print(layer, "path", i, ["%.4f" % v for v in fa], ["%.4f" % v for v in fb])
                        break
            continue
        # World points as they are; points and angles of the dimension's plane compared in the world.
        for name in ("defpoint", "defpoint2", "defpoint3", "defpoint4"):
            if expected.dxf.hasattr(name) and not near_vec(ours.dxf.get(name), expected.dxf.get(name)):
                print(layer, name, ours.dxf.get(name), expected.dxf.get(name))
        for name in ("defpoint5", "text_midpoint"):
            if expected.dxf.hasattr(name) and not near_vec(wcs_point(ours, name), wcs_point(expected, name)):
                print(layer, name, wcs_point(ours, name), wcs_point(expected, name))
        for name in ("angle", "text_rotation"):
            if expected.dxf.hasattr(name) and not near_vec(wcs_direction(ours, name), wcs_direction(expected, name)):
                print(layer, name, ours.dxf.get(name), expected.dxf.get(name))
    print("checked", checked)


if __name__ == "__main__":
    main()
