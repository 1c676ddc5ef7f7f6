#include "db/group_text.h"

#include <charconv>
#include <cmath>

#include "db/text_codes.h"
#include "script/utf8.h"

namespace platform {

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

std::string Handle_Text(uint64_t handle)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, handle, 16).ptr;
    for (char* c = buffer; c != end; ++c)
        if (*c >= 'a' && *c <= 'f')
            *c = static_cast<char>(*c - 'a' + 'A');
    return std::string(buffer, end);
}

void Append_Real_Text(std::string& out, double value)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(value) ? value : 0.0).ptr;
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));
    out.append(text);
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

void Append_Hex(std::string& out, std::string_view bytes)
{
    static const char kHex[] = "0123456789ABCDEF";
    for (const char b : bytes) {
        out += kHex[static_cast<unsigned char>(b) >> 4];
        out += kHex[static_cast<unsigned char>(b) & 15];
    }
}

}  // namespace platform
