// A dictionary with a default entry (the plot-style names of a drawing, whose default is the
// "Normal" placeholder).
#pragma once

#include "db/dbdict.h"

class ZcDbDictionaryWithDefault : public ZcDbDictionary {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbDictionaryWithDefault);
    ZcDbDictionaryWithDefault() = default;

    ZcDbObjectId defaultId() const { return mDefaultId; }
    Zcad::ErrorStatus setDefaultId(const ZcDbObjectId& id);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    ZcDbObjectId mDefaultId;
};
