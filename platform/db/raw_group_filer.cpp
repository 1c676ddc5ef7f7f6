#include "db/raw_group_filer.h"

#include <charconv>

namespace platform {

namespace {

constexpr int kHighestGroupCode = 1071;

}  // namespace

bool Group_Text_Filer::valid(int code)
{
    if (code >= 0 && code <= kHighestGroupCode)
        return true;
    mStatus = Zcad::eInvalidDxfCode;
    return false;
}

Zcad::ErrorStatus Group_Text_Filer::integer(int code, int64_t value)
{
    if (!valid(code))
        return mStatus;
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    put(code, std::string_view(buffer, static_cast<size_t>(end - buffer)));
    return Zcad::eOk;
}

Zcad::ErrorStatus Group_Text_Filer::real(int code, double value)
{
    if (!valid(code))
        return mStatus;
    std::string text;
    Append_Real_Text(text, value);
    put(code, text);
    return Zcad::eOk;
}

Zcad::ErrorStatus Group_Text_Filer::point(int code, double x, double y, double z)
{
    if (!valid(code) || !valid(code + 20))
        return mStatus;
    real(code, x);
    real(code + 10, y);
    return real(code + 20, z);
}

Zcad::ErrorStatus Group_Text_Filer::point2d(int code, double x, double y)
{
    if (!valid(code) || !valid(code + 10))
        return mStatus;
    real(code, x);
    return real(code + 10, y);
}

Zcad::ErrorStatus Group_Text_Filer::writeResBuf(const resbuf& rb)
{
    const int code = rb.restype;
    if (!valid(code))
        return mStatus;
    switch (zcutGroupCodeType(code)) {
    case kRbPoint:
        return point(code, rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    case kRbReal:
        return real(code, rb.resval.rreal);
    case kRbShort:
    case kRbBool:
        return integer(code, rb.resval.rint);
    case kRbLong:
        return integer(code, rb.resval.rlong);
    case kRbInt64:
        return integer(code, rb.resval.mnInt64);
    case kRbObjectId: {
        ZcDbObjectId id;
        id.setFromOldId(rb.resval.rlname[0]);
        return writeObjectId(ZcDb::DxfCode(code), id);
    }
    case kRbBinary:
        return writeBytes(ZcDb::DxfCode(code), rb.resval.rbinary.buf, rb.resval.rbinary.buf ? size_t(rb.resval.rbinary.clen) : 0);
    case kRbString:
    case kRbHandle:
        return writeString(ZcDb::DxfCode(code), rb.resval.rstring);
    case kRbNone:
        break;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus Group_Text_Filer::writeObjectId(ZcDb::DxfCode code, const ZcDbObjectId& id)
{
    if (!valid(code))
        return mStatus;
    put(code, Handle_Text(id.isNull() ? 0 : id.handle().value()));
    return Zcad::eOk;
}

Zcad::ErrorStatus Group_Text_Filer::writeString(ZcDb::DxfCode code, const wchar_t* value)
{
    if (!valid(code))
        return mStatus;
    put(code, Caret_Encoded(value != nullptr ? value : L""));
    return Zcad::eOk;
}

Zcad::ErrorStatus Group_Text_Filer::writeHandle(ZcDb::DxfCode code, const ZcDbHandle& value)
{
    if (!valid(code))
        return mStatus;
    put(code, Handle_Text(value.value()));
    return Zcad::eOk;
}

Zcad::ErrorStatus Group_Text_Filer::writeBytes(ZcDb::DxfCode code, const void* data, size_t size)
{
    if (!valid(code))
        return mStatus;
    const std::string_view bytes(static_cast<const char*>(data), data != nullptr ? size : 0);
    std::string chunk;
    for (size_t at = 0; at < bytes.size(); at += kBinaryChunk) {
        chunk.clear();
        Append_Hex(chunk, bytes.substr(at, kBinaryChunk));
        put(code, chunk);
    }
    return Zcad::eOk;
}

}  // namespace platform
