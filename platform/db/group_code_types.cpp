// What the value of each DXF group code is, as the database files it.
#include "db/dbmain.h"

namespace {

// The kind of object id a code of that kind carries.
ZcDb::DwgDataType Id_Type(int code)
{
    if (code >= 340 && code <= 349)
        return ZcDb::kDwgHardPointerId;
    if (code >= 350 && code <= 359)
        return ZcDb::kDwgSoftOwnershipId;
    if (code >= 360 && code <= 369)
        return ZcDb::kDwgHardOwnershipId;
    if ((code >= 390 && code <= 399) || code == 480 || code == 481)
        return ZcDb::kDwgHardPointerId;
    return ZcDb::kDwgSoftPointerId;
}

}  // namespace

ZcDb::DwgDataType zcdbGroupCodeToType(ZcDb::DxfCode code)
{
    // The ads type codes share the result buffers but are no group codes.
    if (code >= RTNONE || !zcutIsKnownCode(code))
        return ZcDb::kDwgNotRecognized;
    switch (zcutGroupCodeType(code)) {
    case kRbNone: return ZcDb::kDwgNull;
    case kRbString: return ZcDb::kDwgText;
    case kRbHandle: return ZcDb::kDwgHandle;
    case kRbReal: return ZcDb::kDwgReal;
    case kRbPoint: return ZcDb::kDwg3Real;
    case kRbShort: return code >= 280 && code <= 289 ? ZcDb::kDwgInt8 : ZcDb::kDwgInt16;
    case kRbBool: return ZcDb::kDwgInt8;
    case kRbLong: return ZcDb::kDwgInt32;
    case kRbInt64: return ZcDb::kDwgInt64;
    case kRbObjectId: return Id_Type(code);
    case kRbBinary: return ZcDb::kDwgBChunk;
    }
    return ZcDb::kDwgNotRecognized;
}
