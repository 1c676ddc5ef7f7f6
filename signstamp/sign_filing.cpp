#include "signstamp/sign_filing.h"

#include "db/dbmain.h"

namespace {

// Frees what a group read into rb holds beside it.
void Release_Value(resbuf& rb)
{
    switch (zcdbGroupCodeToType(ZcDb::DxfCode(rb.restype))) {
    case ZcDb::kDwgText:
    case ZcDb::kDwgHandle: delete[] rb.resval.rstring; break;
    case ZcDb::kDwgBChunk: delete[] rb.resval.rbinary.buf; break;
    default: break;
    }
}

// Reads the next group; pushes it back when its code is not the one asked for.
bool Next_Group(ZcDbDxfFiler* filer, ZcDb::DxfCode code, resbuf& rb)
{
    rb = resbuf{};
    if (filer->atEOF() || filer->readResBuf(&rb) != Zcad::eOk)
        return false;
    if (rb.restype == code)
        return true;
    Release_Value(rb);
    filer->pushBackItem();
    return false;
}

}  // namespace

bool Read_Dxf_Int(ZcDbDxfFiler* filer, ZcDb::DxfCode code, int32_t& value)
{
    resbuf rb;
    if (!Next_Group(filer, code, rb))
        return false;
    switch (zcdbGroupCodeToType(code)) {
    case ZcDb::kDwgInt8:
    case ZcDb::kDwgInt16: value = rb.resval.rint; break;
    case ZcDb::kDwgInt32: value = rb.resval.rlong; break;
    default: Release_Value(rb); return false;
    }
    return true;
}

bool Read_Dxf_Point(ZcDbDxfFiler* filer, ZcDb::DxfCode code, ZcGePoint3d& value)
{
    resbuf rb;
    if (!Next_Group(filer, code, rb))
        return false;
    value.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    return true;
}

bool Read_Dxf_String(ZcDbDxfFiler* filer, ZcDb::DxfCode code, CString& value)
{
    resbuf rb;
    if (!Next_Group(filer, code, rb))
        return false;
    value = rb.resval.rstring != nullptr ? rb.resval.rstring : L"";
    delete[] rb.resval.rstring;
    return true;
}
