#include "db/dbpoint.h"

#include <cmath>

#include "db/dbdatabase.h"
#include "db/gi.h"
#include "db_classes.h"
#include "geom_util.h"

ZCRX_DXF_DEFINE_MEMBERS(ZcDbPoint, ZcDbEntity, 0, 0, 0, POINT, AutoCAD)
ZCRX_DXF_DEFINE_MEMBERS(ZcDbSolid, ZcDbEntity, 0, 0, 0, SOLID, AutoCAD)

namespace {
const bool gPointRegistered = [] {
    // The base classes first, whichever of the layer's sources is initialised first.
    platform::Register_Db_Classes();
    ZcDbPoint::rxInit();
    ZcDbSolid::rxInit();
    return true;
}();
}  // namespace

Zcad::ErrorStatus ZcDbPoint::setPosition(const ZcGePoint3d& pt)
{
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mPosition = pt;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPoint::setThickness(double thickness)
{
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mThickness = thickness;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPoint::setNormal(const ZcGeVector3d& normal)
{
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mNormal = normal.normal();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPoint::setEcsRotation(double rotation)
{
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mEcsRotation = rotation;
    return Zcad::eOk;
}

namespace {

// PDMODE: the low three bits choose the figure, 32 adds a circle, 64 a square.
constexpr int kPointDot = 0, kPointNothing = 1, kPointPlus = 2, kPointCross = 3, kPointTick = 4;
constexpr int kPointCircle = 32, kPointSquare = 64;

}  // namespace

double ZcDbPoint::Marker_Size(double pdsize, double viewHeight)
{
    if (pdsize > 0.0) return pdsize;
    // 0: 5 % of the view's height; below 0: that percentage of it.
    const double share = pdsize < 0.0 ? -pdsize / 100.0 : 0.05;
    return viewHeight > 0.0 && std::isfinite(viewHeight) ? viewHeight * share : 0.0;
}

// The figure PDMODE chooses, PDSIZE across, turned by the point's rotation (clockwise) in
// the plane of its normal. Inside a block the figure keeps the drawing's size and the point's
// own rotation: only its place and plane follow the reference. A point whose size depends on
// a view draws only its dot where no view applies (its extents).
bool ZcDbPoint::subWorldDraw(ZcGiWorldDraw* mode)
{
    const ZcDbDatabase* db = database();
    const int pdmode = db ? db->pdmode() : kPointDot;
    const double size = Marker_Size(db ? db->pdsize() : 0.0, mode->viewHeight());
    const int figure = pdmode & 7;
    ZcGiWorldGeometry& geometry = mode->geometry();
    auto line = [&](const ZcGePoint3d& a, const ZcGePoint3d& b) {
        ZcGePoint3d pts[2] = {a, b};
        geometry.polyline(2, pts);
    };
    if (!(size > 0.0)) {
        if (figure != kPointNothing || (pdmode & (kPointCircle | kPointSquare))) line(mPosition, mPosition);
        return true;
    }
    // The figure is drawn in the coordinates of the space.
    ZcGeMatrix3d toWorld;
    geometry.getModelToWorldTransform(toWorld);
    ZcGePoint3d center = mPosition;
    ZcGeVector3d normal = mNormal;
    const bool nested = !toWorld.isSingular();
    if (nested) {
        center = toWorld * mPosition;
        const ZcGeVector3d n = platform::Xform_Vector(toWorld, mNormal);
        if (!n.isZeroLength()) normal = n.normal();
        geometry.pushModelTransform(toWorld.inverse());
    }
    ZcGeVector3d x, y;
    platform::Plane_Axes(normal, x, y);
    const double c = std::cos(-mEcsRotation), s = std::sin(-mEcsRotation);
    const ZcGeVector3d u = x * c + y * s, v = y * c - x * s;
    auto at = [&](double a, double b) { return center + u * a + v * b; };
    const double r = size / 2.0;
    switch (figure) {
    case kPointDot: line(center, center); break;
    case kPointPlus:
        line(at(-size, 0), at(size, 0));
        line(at(0, -size), at(0, size));
        break;
    case kPointCross:
        line(at(-size, -size), at(size, size));
        line(at(-size, size), at(size, -size));
        break;
    case kPointTick: line(center, at(0, r)); break;
    default: break;
    }
    if (pdmode & kPointSquare) {
        ZcGePoint3d square[5] = {at(-r, -r), at(r, -r), at(r, r), at(-r, r), at(-r, -r)};
        geometry.polyline(5, square);
    }
    if (pdmode & kPointCircle) geometry.circle(center, r, normal);
    if (nested) geometry.popModelTransform();
    return true;
}

Zcad::ErrorStatus ZcDbPoint::subTransformBy(const ZcGeMatrix3d& xform)
{
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mPosition = xform * mPosition;
    ZcGeVector3d n = xform * mNormal;
    if (!n.isZeroLength()) mNormal = n.normal();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPoint::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    f->readPoint3d(&mPosition);
    f->readDouble(&mThickness);
    f->readVector3d(&mNormal);
    f->readDouble(&mEcsRotation);
    return f->filerStatus();
}

Zcad::ErrorStatus ZcDbPoint::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbEntity::dwgOutFields(f);
    f->writePoint3d(mPosition);
    f->writeDouble(mThickness);
    f->writeVector3d(mNormal);
    f->writeDouble(mEcsRotation);
    return f->filerStatus();
}

ZcDbSolid::ZcDbSolid(const ZcGePoint3d& pt0, const ZcGePoint3d& pt1, const ZcGePoint3d& pt2, const ZcGePoint3d& pt3)
    : mPoints{pt0, pt1, pt2, pt3}
{
}

Zcad::ErrorStatus ZcDbSolid::getPointAt(uint16_t index, ZcGePoint3d& point) const
{
    if (index > 3) return Zcad::eInvalidIndex;
    point = mPoints[index];
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSolid::setPointAt(uint16_t index, const ZcGePoint3d& point)
{
    if (index > 3) return Zcad::eInvalidIndex;
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mPoints[index] = point;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSolid::setThickness(double thickness)
{
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mThickness = thickness;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSolid::setNormal(const ZcGeVector3d& normal)
{
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mNormal = normal.normal();
    return Zcad::eOk;
}

bool ZcDbSolid::subWorldDraw(ZcGiWorldDraw* mode)
{
    // The corners are stored crosswise: the outline runs 0, 1, 3, 2.
    ZcGePoint3d outline[4] = {mPoints[0], mPoints[1], mPoints[3], mPoints[2]};
    mode->subEntityTraits().setFillType(kZcGiFillAlways);
    mode->geometry().polygon(4, outline);
    return true;
}

Zcad::ErrorStatus ZcDbSolid::subTransformBy(const ZcGeMatrix3d& xform)
{
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    for (ZcGePoint3d& p : mPoints) p = xform * p;
    ZcGeVector3d n = xform * mNormal;
    if (!n.isZeroLength()) mNormal = n.normal();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSolid::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    for (ZcGePoint3d& p : mPoints) f->readPoint3d(&p);
    f->readDouble(&mThickness);
    f->readVector3d(&mNormal);
    return f->filerStatus();
}

Zcad::ErrorStatus ZcDbSolid::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbEntity::dwgOutFields(f);
    for (const ZcGePoint3d& p : mPoints) f->writePoint3d(p);
    f->writeDouble(mThickness);
    f->writeVector3d(mNormal);
    return f->filerStatus();
}
