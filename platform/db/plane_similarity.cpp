#include "db/plane_similarity.h"

#include <cmath>

#include "db/geom_util.h"

namespace platform {

ZcGeVector2d Plane_Similarity::vector(const ZcGeVector2d& v) const
{
    const double y = mirrored ? -v.y : v.y;
    const double c = std::cos(angle), s = std::sin(angle);
    return ZcGeVector2d((c * v.x - s * y) * scale, (s * v.x + c * y) * scale);
}

ZcGePoint2d Plane_Similarity::point(const ZcGePoint2d& p) const
{
    return ZcGePoint2d::kOrigin + vector(p - ZcGePoint2d::kOrigin) + shift;
}

bool Moved_Plane_Normal(const ZcGeMatrix3d& xform, const ZcGeVector3d& normal, ZcGeVector3d& moved)
{
    const ZcGeMatrix3d toWorld = ZcGeMatrix3d::planeToWorld(normal);
    ZcGeVector3d n = Xform_Vector(xform, toWorld * ZcGeVector3d::kXAxis)
                         .crossProduct(Xform_Vector(xform, toWorld * ZcGeVector3d::kYAxis));
    if (n.isZeroLength() || !std::isfinite(n.length())) return false;
    n = n.normal();
    moved = Xform_Vector(xform, normal).dotProduct(n) < 0.0 ? -n : n;
    return true;
}

Zcad::ErrorStatus Plane_Similarity_Of(const ZcGeMatrix3d& xform, const ZcGeVector3d& normal, double elevation,
                                      Plane_Similarity& map)
{
    const ZcGeMatrix3d toWorld = ZcGeMatrix3d::planeToWorld(normal);
    const ZcGePoint3d origin = xform * (toWorld * ZcGePoint3d(0.0, 0.0, elevation));
    const ZcGeVector3d ex = Xform_Vector(xform, toWorld * ZcGeVector3d::kXAxis);
    const ZcGeVector3d ey = Xform_Vector(xform, toWorld * ZcGeVector3d::kYAxis);
    // A mirror within the plane keeps the normal (as the host's planar entities do) and turns
    // the plane's own coordinates over.
    ZcGeVector3d n;
    if (!Moved_Plane_Normal(xform, normal, n)) return Zcad::eDegenerateGeometry;
    const ZcGeMatrix3d toPlane = ZcGeMatrix3d::worldToPlane(n);
    const ZcGeVector3d x = toPlane * ex, y = toPlane * ey;
    const double lx = std::hypot(x.x, x.y), ly = std::hypot(y.x, y.y);
    const double tol = 1e-9 * lx;
    if (std::fabs(lx - ly) > tol || std::fabs(x.x * y.x + x.y * y.y) > tol * lx) return Zcad::eCannotScaleNonUniformly;
    const ZcGePoint3d o = toPlane * origin;
    map.normal = n;
    map.elevation = o.z;
    map.angle = std::atan2(x.y, x.x);
    map.scale = lx;
    map.mirrored = x.x * y.y - x.y * y.x < 0.0;
    map.shift = ZcGeVector2d(o.x, o.y);
    return Zcad::eOk;
}

}  // namespace platform
