// How a transform moves a planar entity: its new plane (normal and elevation) and the map of
// its own plane coordinates, which keeps shapes (a turn, a uniform scale, a mirror, a move).
#pragma once
#include "ge/ge.h"
#include "rx/zcadstrc.h"

namespace platform {

struct Plane_Similarity {
    ZcGeVector3d normal{0.0, 0.0, 1.0};  // the plane after the transform
    double elevation = 0.0;
    // p -> scale * turn(angle) * (mirrored ? (x, -y) : (x, y)) + shift
    double angle = 0.0;
    double scale = 1.0;
    bool mirrored = false;
    ZcGeVector2d shift;

    ZcGeVector2d vector(const ZcGeVector2d& v) const;
    ZcGePoint2d point(const ZcGePoint2d& p) const;
    // The direction of the angle a (radians) after the map.
    double direction(double a) const { return mirrored ? angle - a : angle + a; }
};

// The normal of the plane after xform (square to the transformed plane, on the side the
// transformed normal points to); false when the plane collapses.
bool Moved_Plane_Normal(const ZcGeMatrix3d& xform, const ZcGeVector3d& normal, ZcGeVector3d& moved);

// The map of the plane (normal, elevation) under xform: eCannotScaleNonUniformly when the
// plane's shapes would be distorted (circles would turn into ellipses), eDegenerateGeometry
// when the plane collapses.
Zcad::ErrorStatus Plane_Similarity_Of(const ZcGeMatrix3d& xform, const ZcGeVector3d& normal, double elevation,
                                      Plane_Similarity& map);

}  // namespace platform
