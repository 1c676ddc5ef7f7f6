// DXF text written compactly in tests: "0|CIRCLE|8|图层 一|10|1" for the groups (code, value)
// one after the other.
#pragma once

#include <string>
#include <string_view>

namespace korvel_test {

// DXF text of "code|value|code|value..." (blanks belong to the values; "" gives "").
inline std::string Dxf_Group_Text(std::string_view pipes)
{
    std::string text;
    if (pipes.empty())
        return text;
    size_t start = 0;
    bool code = true;
    while (start <= pipes.size()) {
        size_t end = pipes.find('|', start);
        if (end == std::string_view::npos)
            end = pipes.size();
        const std::string_view part = pipes.substr(start, end - start);
        if (code && part.size() < 3)
            text.append(3 - part.size(), ' ');
        text.append(part).append("\n");
        code = !code;
        start = end + 1;
    }
    return text;
}

}  // namespace korvel_test
