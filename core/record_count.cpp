#include "core/record_count.h"

#include <istream>
#include <limits>

#include "core/text_tokens.h"

Record_Count Read_Record_Count(std::istream& in, int64_t limit)
{
    const Record_Count garbled(-1, limit);
    CString token;
    if (!Read_Token_Plain(in, token))
        return garbled;
    const wchar_t* digits = token.GetString();
    const bool negative = *digits == L'-';
    if (*digits == L'-' || *digits == L'+')
        ++digits;
    if (*digits == L'\0')
        return garbled;
    int64_t value = 0;
    for (; *digits != L'\0'; ++digits) {
        if (*digits < L'0' || *digits > L'9')
            return garbled;
        // Past the limit the size no longer matters.
        if (value <= limit)
            value = value * 10 + (*digits - L'0');
    }
    return Record_Count(negative ? -value : value, limit);
}
