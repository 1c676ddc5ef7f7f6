#include "core/head_lines.h"

#include <sstream>
#include <string>

#include "core/text_tokens.h"
#include "core/version_stamp.h"

namespace {

// The next line (without its break) as a stream; false at the end of the input.
bool Next_Line(std::istream& in, std::istringstream& line)
{
    std::string text;
    if (!std::getline(in, text))
        return false;
    line.str(text);
    line.clear();
    return true;
}

}  // namespace

bool Read_Int_Line(std::istream& in, int32_t& value)
{
    std::istringstream line;
    int32_t read = 0;
    if (!Next_Line(in, line) || !Read_Token_Int(line, read) || !Only_White_Space_Left(line))
        return false;
    value = read;
    return true;
}

int32_t Read_Version_Line(std::istream& in)
{
    int32_t stamp = 0;
    return Read_Int_Line(in, stamp) && Is_Version_Stamp(stamp) ? stamp : 0;
}

Record_Count Read_Count_Line(std::istream& in, int64_t limit)
{
    std::istringstream line;
    if (!Next_Line(in, line))
        return Record_Count(-1, limit);
    const Record_Count count = Read_Record_Count(line, limit);
    return Only_White_Space_Left(line) ? count : Record_Count(-1, limit);
}
