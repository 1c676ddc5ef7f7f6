// Records that keep the values a drawing file gave them: dimension styles, named views and UCSs.
#include "db/db_internal.h"
#include "db/dbsymtb.h"
#include "db/raw_groups.h"

Zcad::ErrorStatus platform::Kept_Groups_In(ZcDbDwgFiler* f, std::vector<ZcDbKeptGroup>& groups)
{
    uint64_t count = 0;
    Zcad::ErrorStatus es = f->readUInt64(&count);
    groups.clear();
    for (uint64_t i = 0; es == Zcad::eOk && i < count; ++i) {
        ZcDbKeptGroup g;
        es = f->readInt16(&g.code);
        if (es == Zcad::eOk) es = platform::Bytes_In(f, g.value);
        ZcDbHardPointerId id;
        if (es == Zcad::eOk) es = f->readHardPointerId(&id);
        g.id = id;
        groups.push_back(std::move(g));
    }
    return es != Zcad::eOk ? es : f->filerStatus();
}

void platform::Kept_Groups_Out(ZcDbDwgFiler* f, const std::vector<ZcDbKeptGroup>& groups)
{
    f->writeUInt64(groups.size());
    for (const ZcDbKeptGroup& g : groups) {
        f->writeInt16(g.code);
        platform::Bytes_Out(f, g.value);
        f->writeHardPointerId(g.id);
    }
}

#define ZC_WRITE_OR(ret) \
    if (!assertWriteEnabled()) return ret

#define ZC_DEFINE_KEPT_GROUPS_SETTER(RECORD)                                   \
    ZCRX_CONS_DEFINE_MEMBERS(RECORD, ZcDbSymbolTableRecord, 0)                 \
    Zcad::ErrorStatus RECORD::setKeptGroups(std::vector<ZcDbKeptGroup> groups) \
    {                                                                          \
        ZC_WRITE_OR(Zcad::eNotOpenForWrite);                                   \
        mGroups = std::move(groups);                                           \
        return Zcad::eOk;                                                      \
    }

ZC_DEFINE_KEPT_GROUPS_SETTER(ZcDbDimStyleTableRecord)
ZC_DEFINE_KEPT_GROUPS_SETTER(ZcDbViewTableRecord)
ZC_DEFINE_KEPT_GROUPS_SETTER(ZcDbUCSTableRecord)
#undef ZC_DEFINE_KEPT_GROUPS_SETTER

// Dimension styles.

Zcad::ErrorStatus ZcDbDimStyleTableRecord::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgInFields(f);
    return es != Zcad::eOk ? es : platform::Kept_Groups_In(f, mGroups);
}

Zcad::ErrorStatus ZcDbDimStyleTableRecord::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbSymbolTableRecord::dwgOutFields(f);
    platform::Kept_Groups_Out(f, mGroups);
    return f->filerStatus();
}

// Named views.

void ZcDbViewTableRecord::setCenterPoint(const ZcGePoint2d& pt) { ZC_WRITE_OR(); mCenter = pt; }
void ZcDbViewTableRecord::setHeight(double height) { ZC_WRITE_OR(); mHeight = height; }
void ZcDbViewTableRecord::setWidth(double width) { ZC_WRITE_OR(); mWidth = width; }
void ZcDbViewTableRecord::setTarget(const ZcGePoint3d& target) { ZC_WRITE_OR(); mTarget = target; }
void ZcDbViewTableRecord::setViewDirection(const ZcGeVector3d& direction) { ZC_WRITE_OR(); mDirection = direction; }
void ZcDbViewTableRecord::setViewTwist(double angle) { ZC_WRITE_OR(); mTwist = angle; }
void ZcDbViewTableRecord::setLensLength(double length) { ZC_WRITE_OR(); mLens = length; }
void ZcDbViewTableRecord::setFrontClipDistance(double distance) { ZC_WRITE_OR(); mFrontZ = distance; }
void ZcDbViewTableRecord::setBackClipDistance(double distance) { ZC_WRITE_OR(); mBackZ = distance; }
void ZcDbViewTableRecord::setIsPaperspaceView(bool paper) { ZC_WRITE_OR(); mPaper = paper; }

void ZcDbViewTableRecord::setViewMode(int mode) { ZC_WRITE_OR(); mMode = mode; }

void ZcDbViewTableRecord::setMode(int bit, bool on)
{
    ZC_WRITE_OR();
    mMode = on ? (mMode | bit) : (mMode & ~bit);
}

Zcad::ErrorStatus ZcDbViewTableRecord::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    f->readPoint2d(&mCenter);
    f->readDouble(&mHeight);
    f->readDouble(&mWidth);
    f->readPoint3d(&mTarget);
    f->readVector3d(&mDirection);
    f->readDouble(&mTwist);
    f->readDouble(&mLens);
    int32_t mode = 0;
    f->readInt32(&mode);
    mMode = mode;
    f->readDouble(&mFrontZ);
    f->readDouble(&mBackZ);
    f->readBool(&mPaper);
    return platform::Kept_Groups_In(f, mGroups);
}

Zcad::ErrorStatus ZcDbViewTableRecord::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbSymbolTableRecord::dwgOutFields(f);
    f->writePoint2d(mCenter);
    f->writeDouble(mHeight);
    f->writeDouble(mWidth);
    f->writePoint3d(mTarget);
    f->writeVector3d(mDirection);
    f->writeDouble(mTwist);
    f->writeDouble(mLens);
    f->writeInt32(mMode);
    f->writeDouble(mFrontZ);
    f->writeDouble(mBackZ);
    f->writeBool(mPaper);
    platform::Kept_Groups_Out(f, mGroups);
    return f->filerStatus();
}

// Named UCSs.

void ZcDbUCSTableRecord::setOrigin(const ZcGePoint3d& origin) { ZC_WRITE_OR(); mOrigin = origin; }
void ZcDbUCSTableRecord::setXAxis(const ZcGeVector3d& xAxis) { ZC_WRITE_OR(); mXAxis = xAxis; }
void ZcDbUCSTableRecord::setYAxis(const ZcGeVector3d& yAxis) { ZC_WRITE_OR(); mYAxis = yAxis; }

Zcad::ErrorStatus ZcDbUCSTableRecord::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    f->readPoint3d(&mOrigin);
    f->readVector3d(&mXAxis);
    f->readVector3d(&mYAxis);
    return platform::Kept_Groups_In(f, mGroups);
}

Zcad::ErrorStatus ZcDbUCSTableRecord::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbSymbolTableRecord::dwgOutFields(f);
    f->writePoint3d(mOrigin);
    f->writeVector3d(mXAxis);
    f->writeVector3d(mYAxis);
    platform::Kept_Groups_Out(f, mGroups);
    return f->filerStatus();
}
