// The view values viewport configurations and named views share.
#include "db/db_internal.h"
#include "db/dbsymtb.h"

ZCRX_NO_CONS_DEFINE_MEMBERS(ZcDbAbstractViewTableRecord, ZcDbSymbolTableRecord)

#define ZC_WRITE_OR(ret) \
    if (!assertWriteEnabled()) return ret

void ZcDbAbstractViewTableRecord::setCenterPoint(const ZcGePoint2d& pt) { ZC_WRITE_OR(); mCenter = pt; }
// Each setter returns without a change when the record is not open for writing (assertWriteEnabled
// fails).
void ZcDbAbstractViewTableRecord::setHeight(double height) { ZC_WRITE_OR(); mHeight = height; }
void ZcDbAbstractViewTableRecord::setWidth(double width) { ZC_WRITE_OR(); mWidth = width; }
void ZcDbAbstractViewTableRecord::setTarget(const ZcGePoint3d& target) { ZC_WRITE_OR(); mTarget = target; }
void ZcDbAbstractViewTableRecord::setViewDirection(const ZcGeVector3d& direction) { ZC_WRITE_OR(); mDirection = direction; }
void ZcDbAbstractViewTableRecord::setViewTwist(double angle) { ZC_WRITE_OR(); mTwist = angle; }
void ZcDbAbstractViewTableRecord::setLensLength(double length) { ZC_WRITE_OR(); mLens = length; }

Zcad::ErrorStatus ZcDbAbstractViewTableRecord::dwgInFields(ZcDbDwgFiler* f)
{
    // The base class's fields are read first, and a failure there stops the read before any view
    // value.
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    // The seven view values are read in the order dwgOutFields writes them; the two lists must
    // stay matched. An error is reported through filerStatus.
    f->readPoint2d(&mCenter);
    f->readDouble(&mHeight);
    f->readDouble(&mWidth);
    f->readPoint3d(&mTarget);
    f->readVector3d(&mDirection);
    f->readDouble(&mTwist);
    f->readDouble(&mLens);
    return f->filerStatus();
}

Zcad::ErrorStatus ZcDbAbstractViewTableRecord::dwgOutFields(ZcDbDwgFiler* f) const
{
    // The base's result is not checked here; the filer's status at the end is what the caller
    // receives.
    ZcDbSymbolTableRecord::dwgOutFields(f);
    f->writePoint2d(mCenter);
    f->writeDouble(mHeight);
    f->writeDouble(mWidth);
    f->writePoint3d(mTarget);
    f->writeVector3d(mDirection);
    f->writeDouble(mTwist);
    f->writeDouble(mLens);
    return f->filerStatus();
}
