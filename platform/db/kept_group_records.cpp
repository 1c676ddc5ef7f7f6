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

#define ZC_DEFINE_KEPT_GROUPS_SETTER(RECORD, PARENT)                           \
    ZCRX_CONS_DEFINE_MEMBERS(RECORD, PARENT, 0)                                \
    Zcad::ErrorStatus RECORD::setKeptGroups(std::vector<ZcDbKeptGroup> groups) \
    {                                                                          \
        ZC_WRITE_OR(Zcad::eNotOpenForWrite);                                   \
        mGroups = std::move(groups);                                           \
        return Zcad::eOk;                                                      \
    }

ZC_DEFINE_KEPT_GROUPS_SETTER(ZcDbDimStyleTableRecord, ZcDbSymbolTableRecord)
ZC_DEFINE_KEPT_GROUPS_SETTER(ZcDbViewTableRecord, ZcDbAbstractViewTableRecord)
ZC_DEFINE_KEPT_GROUPS_SETTER(ZcDbUCSTableRecord, ZcDbSymbolTableRecord)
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

void ZcDbViewTableRecord::setFrontClipDistance(double distance) { ZC_WRITE_OR(); mFrontZ = distance; }
void ZcDbViewTableRecord::setBackClipDistance(double distance) { ZC_WRITE_OR(); mBackZ = distance; }
void ZcDbViewTableRecord::setIsPaperspaceView(bool paper) { ZC_WRITE_OR(); mPaper = paper; }

void ZcDbViewTableRecord::setFlags(int flags)
{
    ZC_WRITE_OR();
    mPaper = (flags & 1) != 0;
    mOtherFlags = flags & ~1;
}

void ZcDbViewTableRecord::setViewMode(int mode) { ZC_WRITE_OR(); mMode = mode; }

void ZcDbViewTableRecord::setMode(int bit, bool on)
{
    ZC_WRITE_OR();
    mMode = on ? (mMode | bit) : (mMode & ~bit);
}

Zcad::ErrorStatus ZcDbViewTableRecord::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbAbstractViewTableRecord::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    int32_t mode = 0;
    f->readInt32(&mode);
    mMode = mode;
    f->readDouble(&mFrontZ);
    f->readDouble(&mBackZ);
    f->readBool(&mPaper);
    int32_t flags = 0;
    f->readInt32(&flags);
    mOtherFlags = flags;
    return platform::Kept_Groups_In(f, mGroups);
}

Zcad::ErrorStatus ZcDbViewTableRecord::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbAbstractViewTableRecord::dwgOutFields(f);
    f->writeInt32(mMode);
    f->writeDouble(mFrontZ);
    f->writeDouble(mBackZ);
    f->writeBool(mPaper);
    f->writeInt32(mOtherFlags);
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
