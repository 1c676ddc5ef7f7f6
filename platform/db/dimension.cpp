#include <cmath>
#include <cstdlib>
#include <string>

#include "db/dbdim.h"
#include "db/dbsymtb.h"
#include "db/block_walk.h"
#include "db/db_internal.h"
#include "db/geom_util.h"
#include "db/gi.h"
#include "db/raw_groups.h"
#include "db/raw_record_extents.h"
#include "script/utf8.h"
#include "db_classes.h"

ZCRX_NO_CONS_DEFINE_MEMBERS(ZcDbDimension, ZcDbEntity)
ZCRX_DXF_DEFINE_MEMBERS(ZcDbRotatedDimension, ZcDbDimension, 0, 0, 0, DIMENSION, AutoCAD)
ZCRX_DXF_DEFINE_MEMBERS(ZcDbAlignedDimension, ZcDbDimension, 0, 0, 0, DIMENSION, AutoCAD)
ZCRX_DXF_DEFINE_MEMBERS(ZcDb2LineAngularDimension, ZcDbDimension, 0, 0, 0, DIMENSION, AutoCAD)
ZCRX_DXF_DEFINE_MEMBERS(ZcDbDiametricDimension, ZcDbDimension, 0, 0, 0, DIMENSION, AutoCAD)
ZCRX_DXF_DEFINE_MEMBERS(ZcDbRadialDimension, ZcDbDimension, 0, 0, 0, DIMENSION, AutoCAD)
ZCRX_DXF_DEFINE_MEMBERS(ZcDb3PointAngularDimension, ZcDbDimension, 0, 0, 0, DIMENSION, AutoCAD)
ZCRX_DXF_DEFINE_MEMBERS(ZcDbOrdinateDimension, ZcDbDimension, 0, 0, 0, DIMENSION, AutoCAD)

namespace {
const bool gDimensionRegistered = [] {
    // The base classes first, whichever of the layer's sources is initialised first.
    platform::Register_Db_Classes();
    ZcDbDimension::rxInit();
    ZcDbRotatedDimension::rxInit();
    ZcDbAlignedDimension::rxInit();
    ZcDb2LineAngularDimension::rxInit();
    ZcDbDiametricDimension::rxInit();
    ZcDbRadialDimension::rxInit();
    ZcDb3PointAngularDimension::rxInit();
    ZcDbOrdinateDimension::rxInit();
    return true;
}();

using platform::Raw_Real;

// True when another dimension of the dimension's drawing shows the block (as a copy does,
// and drawings whose dimensions share one graphics block).
bool Shown_By_Another_Dimension(const ZcDbDimension* dim, ZcDbObjectId block)
{
    bool shown = false;
    dim->database()->data().stubs.forEach([&](platform::Db_Stub* stub) {
        const auto* other = stub->erased() ? nullptr : ZcDbDimension::cast(stub->object);
        if (other != nullptr && other != dim && other->dimBlockId() == block) shown = true;
    });
    return shown;
}
}  // namespace

void ZcDbDimension::patchRaw(int16_t code, const std::string& value)
{
    for (ZcDbRawGroup& g : mRaw) {
        if (g.code == code) {
            g.value = value;
            return;
        }
    }
}

Zcad::ErrorStatus ZcDbDimension::setDimBlockId(ZcDbObjectId blockId)
{
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mBlockId = blockId;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDimension::setDimBlockPosition(const ZcGePoint3d& position)
{
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mBlockPosition = position;
    patchRaw(12, Raw_Real(position.x)), patchRaw(22, Raw_Real(position.y)), patchRaw(32, Raw_Real(position.z));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDimension::setTextPosition(const ZcGePoint3d& position)
{
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mTextPosition = position;
    patchRaw(11, Raw_Real(position.x)), patchRaw(21, Raw_Real(position.y)), patchRaw(31, Raw_Real(position.z));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDimension::setDimensionText(const wchar_t* text)
{
    if (text == nullptr) return Zcad::eInvalidInput;
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mText = text;
    patchRaw(1, platform::To_Utf8(mText));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDimension::measurement(double& value) const
{
    if (!mHasMeasurement) return Zcad::eNotApplicable;
    value = mMeasurement;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDimension::setMeasurement(double value)
{
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mMeasurement = value;
    mHasMeasurement = true;
    patchRaw(42, Raw_Real(value));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDimension::setDimensionStyleName(const wchar_t* name)
{
    if (name == nullptr) return Zcad::eInvalidInput;
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mStyleName = name;
    patchRaw(3, platform::To_Utf8(mStyleName));
    mStyleId = ZcDbObjectId();
    if (ZcDbDatabase* db = database())
        if (auto* table = platform::Peek<ZcDbDimStyleTable>(db->dimStyleTableId())) table->getAt(name, mStyleId);
    return Zcad::eOk;
}

ZcDbObjectId ZcDbDimension::dimensionStyle() const
{
    return platform::Pointed_Dim_Style(database(), mStyleId, mStyleName.c_str());
}

Zcad::ErrorStatus ZcDbDimension::setDimensionStyle(ZcDbObjectId styleId)
{
    auto* style = platform::Peek<ZcDbDimStyleTableRecord>(styleId);
    if (style == nullptr) return Zcad::eInvalidInput;
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mStyleId = styleId;
    mStyleName = style->name();
    patchRaw(3, platform::To_Utf8(mStyleName));
    return Zcad::eOk;
}

const wchar_t* ZcDbDimension::dimensionStyleName() const
{
    auto* style = platform::Peek<ZcDbDimStyleTableRecord>(dimensionStyle());
    return style != nullptr ? style->name() : mStyleName.c_str();
}

Zcad::ErrorStatus ZcDbDimension::setNormal(const ZcGeVector3d& normal)
{
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mNormal = normal.normal();
    return Zcad::eOk;
}

void ZcDbDimension::setRawGroups(std::vector<ZcDbRawGroup> groups)
{
    if (assertWriteEnabled()) mRaw = std::move(groups);
}

bool ZcDbDimension::subWorldDraw(ZcGiWorldDraw* mode)
{
    platform::Block_Walk_Guard guard(mBlockId);
    if (guard.refused()) return true;
    ZcDbBlockTableRecord* block = nullptr;
    if (zcdbOpenObject(block, mBlockId, ZcDb::kForRead) != Zcad::eOk) return true;
    const std::vector<ZcDbObjectId> ids = block->entityIds();
    block->close();
    const bool moved = mBlockPosition != ZcGePoint3d::kOrigin;
    if (moved) mode->geometry().pushModelTransform(ZcGeMatrix3d::translation(mBlockPosition - ZcGePoint3d::kOrigin));
    for (ZcDbObjectId id : ids) {
        ZcDbEntity* e = nullptr;
        if (id.isErased() || zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
        const bool stop = mode->geometry().draw(e);
        e->close();
        if (stop) break;
    }
    if (moved) mode->geometry().popModelTransform();
    return true;
}

Zcad::ErrorStatus ZcDbDimension::subGetGeomExtents(ZcDbExtents& extents) const
{
    if (ZcDbEntity::subGetGeomExtents(extents) == Zcad::eOk) return Zcad::eOk;
    // Some writers leave a dimension without its block: the points it is defined by still
    // tell where it is.
    ZcDbExtents points;
    if (!platform::Raw_Point_Extents(mRaw, {10, 11, 13, 14, 15}, points)) return Zcad::eInvalidExtents;
    extents = points;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDimension::subExplode(ZcDbVoidPtrArray& entitySet) const
{
    ZcDbBlockTableRecord* block = nullptr;
    if (zcdbOpenObject(block, mBlockId, ZcDb::kForRead) != Zcad::eOk) return Zcad::eNotApplicable;
    const std::vector<ZcDbObjectId> ids = block->entityIds();
    block->close();
    const ZcGeMatrix3d move = ZcGeMatrix3d::translation(mBlockPosition - ZcGePoint3d::kOrigin);
    for (ZcDbObjectId id : ids) {
        ZcDbEntity* e = nullptr;
        if (id.isErased() || zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
        ZcDbEntity* copy = nullptr;
        if (e->getTransformedCopy(move, copy) == Zcad::eOk && copy) entitySet.append(copy);
        e->close();
    }
    return Zcad::eOk;
}

namespace {

// The angle (degrees) of a direction in the plane of from, as a direction in the plane of to after xform.
double Moved_Angle(double degrees, const ZcGeMatrix3d& xform, const ZcGeVector3d& from, const ZcGeVector3d& to)
{
    const double a = degrees * platform::kPi / 180.0;
    const ZcGeVector3d d = ZcGeMatrix3d::planeToWorld(from) * ZcGeVector3d(std::cos(a), std::sin(a), 0.0);
    const ZcGeVector3d m = ZcGeMatrix3d::worldToPlane(to) * platform::Xform_Vector(xform, d);
    return platform::Normalize_Angle(std::atan2(m.y, m.x)) * 180.0 / platform::kPi;
}

// A point of the plane's own coordinates (OCS) after xform.
ZcGePoint3d Moved_Plane_Point(const ZcGePoint3d& p, const ZcGeMatrix3d& xform, const ZcGeVector3d& from,
                              const ZcGeVector3d& to)
{
    return ZcGeMatrix3d::worldToPlane(to) * (xform * (ZcGeMatrix3d::planeToWorld(from) * p));
}

bool Is_Angular(const ZcDbDimension* d)
{
    return ZcDb2LineAngularDimension::cast(d) != nullptr || ZcDb3PointAngularDimension::cast(d) != nullptr;
}

}  // namespace

void ZcDbDimension::transformRaw(const ZcGeMatrix3d& xform, const ZcGeVector3d& normal, double scale)
{
    // Definition points 10, 13, 14, 15 are world points; 11, 12, 16 lie in the plane's own
    // coordinates; 50, 51, 53 are directions in that plane.
    bool hasNormal = false;
    for (size_t i = 0; i < mRaw.size(); ++i) {
        const int16_t code = mRaw[i].code;
        const bool world = code == 10 || code == 13 || code == 14 || code == 15;
        if ((world || code == 11 || code == 12 || code == 16) && i + 2 < mRaw.size() && mRaw[i + 1].code == code + 10 &&
            mRaw[i + 2].code == code + 20) {
            ZcGePoint3d p(std::atof(mRaw[i].value.c_str()), std::atof(mRaw[i + 1].value.c_str()),
                          std::atof(mRaw[i + 2].value.c_str()));
            p = world ? xform * p : Moved_Plane_Point(p, xform, mNormal, normal);
            for (int k = 0; k < 3; ++k) mRaw[i + size_t(k)].value = Raw_Real(p[unsigned(k)]);
            i += 2;
        } else if (code == 50 || code == 51 || code == 53) {
            mRaw[i].value = Raw_Real(Moved_Angle(std::atof(mRaw[i].value.c_str()), xform, mNormal, normal));
        } else if (code == 40 || (code == 42 && !Is_Angular(this))) {
            mRaw[i].value = Raw_Real(std::atof(mRaw[i].value.c_str()) * scale);
        } else if (code == 210 || code == 220 || code == 230) {
            mRaw[i].value = Raw_Real(normal[unsigned((code - 210) / 10)]);
            hasNormal = true;
        }
    }
    if (hasNormal || normal == ZcGeVector3d::kZAxis) return;
    // The file left the normal at its default: the new one goes at the end of the dimension's
    // common data.
    size_t at = mRaw.size();
    for (size_t i = 0, markers = 0; i < mRaw.size(); ++i)
        if (mRaw[i].code == 100 && ++markers == 2) {
            at = i;
            break;
        }
    mRaw.insert(mRaw.begin() + long(at), {{210, Raw_Real(normal.x)}, {220, Raw_Real(normal.y)}, {230, Raw_Real(normal.z)}});
}

Zcad::ErrorStatus ZcDbDimension::transformBlock(const ZcGeMatrix3d& xform)
{
    auto* block = platform::Peek<ZcDbBlockTableRecord>(mBlockId);
    if (block == nullptr) return Zcad::eOk;  // no graphics to move
    std::vector<ZcDbEntity*> sources, copies;
    auto drop = [&] {
        for (ZcDbEntity* copy : copies) delete copy;
    };
    for (ZcDbObjectId id : block->entityIds()) {
        auto* e = platform::Peek<ZcDbEntity>(id);
        if (e == nullptr || id.isErased()) continue;
        ZcDbEntity* copy = nullptr;
        if (Zcad::ErrorStatus es = e->getTransformedCopy(xform, copy); es != Zcad::eOk) {
            drop();
            return es;
        }
        sources.push_back(e);
        copies.push_back(copy);
    }
    if (mOwnsBlock || (!objectId().isNull() && !Shown_By_Another_Dimension(this, mBlockId))) {
        drop();
        for (ZcDbEntity* e : sources) {
            platform::Internal_Write_Scope scope(e);
            e->transformBy(xform);
        }
        return Zcad::eOk;
    }
    auto* table = platform::Peek<ZcDbBlockTable>(block->database()->blockTableId());
    int last = 0;
    const std::wstring name = platform::Free_Anonymous_Name(table, L"*D", last);
    auto* fresh = new ZcDbBlockTableRecord();
    fresh->setName(name.c_str());
    ZcDbObjectId freshId;
    {
        platform::Internal_Write_Scope scope(table);
        if (table == nullptr || table->add(freshId, fresh) != Zcad::eOk) {
            delete fresh;
            drop();
            return Zcad::eNoDatabase;
        }
    }
    for (ZcDbEntity* copy : copies) {
        if (fresh->appendZcDbEntity(copy) == Zcad::eOk) copy->close();
        else delete copy;
    }
    fresh->close();
    mBlockId = freshId;
    mOwnsBlock = true;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDimension::subTransformBy(const ZcGeMatrix3d& xform)
{
    double scale = 1.0;
    if (!platform::Is_Uniform(xform, scale)) return Zcad::eCannotScaleNonUniformly;
    ZcGeVector3d normal;
    bool mirrored = false;
    if (!platform::Transformed_Plane(xform, mNormal, normal, mirrored)) return Zcad::eDegenerateGeometry;
    // The graphics keep their place relative to the block position (group 12) where the
    // drawing gives one, else the block stays at the origin.
    bool hasPosition = mRaw.empty();
    for (const ZcDbRawGroup& g : mRaw) hasPosition = hasPosition || g.code == 12;
    const ZcGePoint3d position = hasPosition ? Moved_Plane_Point(mBlockPosition, xform, mNormal, normal) : mBlockPosition;
    const ZcGeMatrix3d graphics = ZcGeMatrix3d::translation(ZcGePoint3d::kOrigin - position) * xform *
                                  ZcGeMatrix3d::translation(mBlockPosition - ZcGePoint3d::kOrigin);
    const Zcad::ErrorStatus es = transformBlock(graphics);
    if (es != Zcad::eOk) return es;
    transformRaw(xform, normal, scale);
    mTextPosition = Moved_Plane_Point(mTextPosition, xform, mNormal, normal);
    mBlockPosition = position;
    if (!Is_Angular(this)) mMeasurement *= scale;
    mNormal = normal;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDimension::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbEntity::dwgOutFields(f);
    f->writeHardPointerId(mBlockId);
    f->writePoint3d(mBlockPosition);
    f->writePoint3d(mTextPosition);
    f->writeString(mText);
    f->writeDouble(mMeasurement);
    f->writeBool(mHasMeasurement);
    f->writeString(dimensionStyleName());
    f->writeHardPointerId(dimensionStyle());
    f->writeVector3d(mNormal);
    platform::Raw_Groups_Out(f, mRaw, database());
    return f->filerStatus();
}

Zcad::ErrorStatus ZcDbDimension::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    ZcDbHardPointerId block;
    f->readHardPointerId(&block);
    mBlockId = block;
    f->readPoint3d(&mBlockPosition);
    f->readPoint3d(&mTextPosition);
    f->readString(mText);
    f->readDouble(&mMeasurement);
    f->readBool(&mHasMeasurement);
    f->readString(mStyleName);
    ZcDbHardPointerId style;
    f->readHardPointerId(&style);
    f->readVector3d(&mNormal);
    mStyleId = style;
    return platform::Raw_Groups_In(f, mRaw);
}
