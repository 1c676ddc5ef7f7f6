// The styled text primitive in terms of the plain one.
#include <string>

#include "db/gi.h"
#include "db/text_codes.h"

bool ZcGiGeometry::text(const ZcGePoint3d& position, const ZcGeVector3d& normal, const ZcGeVector3d& direction,
                        const wchar_t* pMsg, int32_t length, bool raw, const ZcGiTextStyle& textStyle)
{
    std::wstring message;
    if (pMsg != nullptr)
        message = length < 0 ? std::wstring(pMsg) : std::wstring(pMsg, static_cast<size_t>(length));
    if (!raw)
        message = platform::Decode_Text_Codes(message).plain;
    return text(position, normal, direction, textStyle.textSize(), textStyle.xScale(), textStyle.obliquingAngle(),
                message.c_str());
}
