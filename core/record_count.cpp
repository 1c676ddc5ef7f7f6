#include "core/record_count.h"

#include <istream>
#include <limits>

#include "core/text_tokens.h"

std::optional<Record_Count> Read_Record_Count(std::istream& in, int64_t limit)
{
    CString token;
    if (!Read_Token_Plain(in, token))
        return std::nullopt;
    const wchar_t* digits = token.GetString();
    const bool negative = *digits == L'-';
    if (*digits == L'-' || *digits == L'+')
        ++digits;
    if (*digits == L'\0')
        return std::nullopt;
    int64_t value = 0;
    for (; *digits != L'\0'; ++digits) {
        if (*digits < L'0' || *digits > L'9')
            return std::nullopt;
        // Past the limit the size no longer matters.
        if (value <= limit)
            value = value * 10 + (*digits - L'0');
    }
    return Record_Count(negative ? -value : value, limit);
}
