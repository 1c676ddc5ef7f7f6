#include "db/raw_group_filer.h"

#include <charconv>
#include <cmath>

#include "db/raw_groups.h"
#include "db/text_codes.h"
#include "script/utf8.h"

namespace platform {

namespace {

constexpr int kHighestGroupCode = 1071;

std::string Hex_Handle(uint64_t handle)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, handle, 16).ptr;
    for (char* c = buffer; c != end; ++c)
        if (*c >= 'a' && *c <= 'f')
            *c = static_cast<char>(*c - 'a' + 'A');
    return std::string(buffer, end);
}

}  // namespace

std::string Caret_Encoded(std::wstring_view text)
{
    std::wstring line;
    line.reserve(text.size());
    for (const wchar_t c : text) {
        if (c == L'^') {
            line += L"^ ";
        } else if (static_cast<uint32_t>(c) < 0x20) {
            line += L'^';
            line += static_cast<wchar_t>(c + 0x40);
        } else {
            line += c;
        }
    }
    return To_Utf8(line);
}

std::wstring Caret_Decoded(std::wstring_view line)
{
    const std::wstring in(line);
    std::wstring text;
    text.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        wchar_t c = 0;
        if (const size_t n = Read_Caret_Code(in, i, c); n > 0 && c != 0) {
            text += c;
            i += n;
        } else {
            text += in[i++];
        }
    }
    return text;
}

bool Raw_Group_Filer::valid(int code)
{
    if (code >= 0 && code <= kHighestGroupCode)
        return true;
    mStatus = Zcad::eInvalidDxfCode;
    return false;
}

void Raw_Group_Filer::put(int code, std::string value)
{
    mGroups.push_back({static_cast<int16_t>(code), std::move(value)});
}

Zcad::ErrorStatus Raw_Group_Filer::integer(int code, int64_t value)
{
    if (!valid(code))
        return mStatus;
    put(code, std::to_string(value));
    return Zcad::eOk;
}

Zcad::ErrorStatus Raw_Group_Filer::real(int code, double value)
{
    if (!valid(code))
        return mStatus;
    std::string text = Raw_Real(std::isfinite(value) ? value : 0.0);
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    put(code, std::move(text));
    return Zcad::eOk;
}

Zcad::ErrorStatus Raw_Group_Filer::point(int code, double x, double y, double z)
{
    if (!valid(code) || !valid(code + 20))
        return mStatus;
    real(code, x);
    real(code + 10, y);
    return real(code + 20, z);
}

Zcad::ErrorStatus Raw_Group_Filer::point2d(int code, double x, double y)
{
    if (!valid(code) || !valid(code + 10))
        return mStatus;
    real(code, x);
    return real(code + 10, y);
}

Zcad::ErrorStatus Raw_Group_Filer::writeResBuf(const resbuf& rb)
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

Zcad::ErrorStatus Raw_Group_Filer::writeObjectId(ZcDb::DxfCode code, const ZcDbObjectId& id)
{
    if (!valid(code))
        return mStatus;
    put(code, Hex_Handle(id.isNull() ? 0 : id.handle().value()));
    return Zcad::eOk;
}

Zcad::ErrorStatus Raw_Group_Filer::writeString(ZcDb::DxfCode code, const wchar_t* value)
{
    if (!valid(code))
        return mStatus;
    put(code, Caret_Encoded(value != nullptr ? value : L""));
    return Zcad::eOk;
}

Zcad::ErrorStatus Raw_Group_Filer::writeDouble(ZcDb::DxfCode code, double value, int) { return real(code, value); }

Zcad::ErrorStatus Raw_Group_Filer::writeHandle(ZcDb::DxfCode code, const ZcDbHandle& value)
{
    if (!valid(code))
        return mStatus;
    put(code, Hex_Handle(value.value()));
    return Zcad::eOk;
}

// Binary data as hex chunks of at most 127 bytes, as drawing files hold it.
Zcad::ErrorStatus Raw_Group_Filer::writeBytes(ZcDb::DxfCode code, const void* data, size_t size)
{
    if (!valid(code))
        return mStatus;
    static const char kHex[] = "0123456789ABCDEF";
    constexpr size_t kChunk = 127;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t at = 0; bytes != nullptr && at < size; at += kChunk) {
        std::string chunk;
        for (size_t i = at; i < size && i < at + kChunk; ++i) {
            chunk += kHex[bytes[i] >> 4];
            chunk += kHex[bytes[i] & 15];
        }
        put(code, std::move(chunk));
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus Raw_Group_Filer::writePoint2d(ZcDb::DxfCode code, const ZcGePoint2d& v, int) { return point2d(code, v.x, v.y); }
Zcad::ErrorStatus Raw_Group_Filer::writePoint3d(ZcDb::DxfCode code, const ZcGePoint3d& v, int) { return point(code, v.x, v.y, v.z); }
Zcad::ErrorStatus Raw_Group_Filer::writeVector2d(ZcDb::DxfCode code, const ZcGeVector2d& v, int) { return point2d(code, v.x, v.y); }
Zcad::ErrorStatus Raw_Group_Filer::writeVector3d(ZcDb::DxfCode code, const ZcGeVector3d& v, int) { return point(code, v.x, v.y, v.z); }
Zcad::ErrorStatus Raw_Group_Filer::writeScale3d(ZcDb::DxfCode code, const ZcGeScale3d& v, int) { return point(code, v.sx, v.sy, v.sz); }

}  // namespace platform
