#include "db/dbdictdflt.h"

#include "db/filer.h"

ZCRX_DXF_DEFINE_MEMBERS(ZcDbDictionaryWithDefault, ZcDbDictionary, 0, 0, 0, ACDBDICTIONARYWDFLT, AutoCAD)

Zcad::ErrorStatus ZcDbDictionaryWithDefault::setDefaultId(const ZcDbObjectId& id)
{
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite;
    mDefaultId = id;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDictionaryWithDefault::dwgInFields(ZcDbDwgFiler* f)
{
    const Zcad::ErrorStatus es = ZcDbDictionary::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    ZcDbHardPointerId id;
    f->readHardPointerId(&id);
    mDefaultId = id;
    return f->filerStatus();
}

Zcad::ErrorStatus ZcDbDictionaryWithDefault::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbDictionary::dwgOutFields(f);
    f->writeHardPointerId(mDefaultId);
    return f->filerStatus();
}
