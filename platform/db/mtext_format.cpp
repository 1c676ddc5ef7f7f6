#include "db/mtext_format.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "db/text_codes.h"

namespace platform {

namespace {

// What a group "{...}" keeps and gives back at its end.
struct MText_Style {
    MText_Format format;
    MText_Alignment alignment = MText_Alignment::ByAttachment;
};

// The argument of a code that runs to ';' (or the end): its text and the index after it. With
// `escapes`, "\;" is part of the argument.
std::wstring Code_Argument(const std::wstring& s, size_t from, size_t& next, bool escapes = false)
{
    size_t end = from;
    while (end < s.size() && s[end] != L';') end += escapes && s[end] == L'\\' && end + 1 < s.size() ? 2 : 1;
    next = end < s.size() ? end + 1 : end;
    return s.substr(from, end - from);
}

// The values of codes that need no ';': the argument ends where its value ends.
enum class Code_Value {
    Digit,    // "\A1": one digit
    Integer,  // "\C1" "\c16711680"
    Number,   // "\Q-15" "\H2.5" "\H1e2"
    Factor,   // a number, or a multiple of the current value: "\H0.5x"
};

bool Is_Digit(const std::wstring& s, size_t i) { return i < s.size() && s[i] >= L'0' && s[i] <= L'9'; }

size_t Digits_End(const std::wstring& s, size_t i)
{
    while (Is_Digit(s, i)) ++i;
    return i;
}

// The index after a number at s[from] (sign, digits, fraction, exponent); `from` if there is none.
size_t Number_End(const std::wstring& s, size_t from)
{
    size_t start = from;
    if (start < s.size() && (s[start] == L'+' || s[start] == L'-')) ++start;
    size_t end = Digits_End(s, start);
    if (end < s.size() && s[end] == L'.' && (end > start || Is_Digit(s, end + 1))) end = Digits_End(s, end + 1);
    if (end == start) return from;
    if (end < s.size() && (s[end] == L'e' || s[end] == L'E')) {
        const size_t digits = end + 1 < s.size() && (s[end + 1] == L'+' || s[end + 1] == L'-') ? end + 2 : end + 1;
        if (Is_Digit(s, digits)) end = Digits_End(s, digits);
    }
    return end;
}

// The index after the value at s[from] and the ';' that may close it; a missing value takes
// nothing, so the text after the code stays text.
size_t Value_Argument_End(const std::wstring& s, size_t from, Code_Value value)
{
    size_t end = from;
    switch (value) {
    case Code_Value::Digit: end = Is_Digit(s, from) ? from + 1 : from; break;
    case Code_Value::Integer: end = Digits_End(s, from); break;
    case Code_Value::Number: end = Number_End(s, from); break;
    case Code_Value::Factor:
        end = Number_End(s, from);
        if (end > from && end < s.size() && s[end] == L'x') ++end;
        break;
    }
    return end < s.size() && s[end] == L';' ? end + 1 : end;
}

// The number of a code's argument (from `from` to `end`, a closing ';' and a factor's 'x' left
// out); nullopt when there is none.
std::optional<double> Argument_Number(const std::wstring& s, size_t from, size_t end)
{
    const size_t number = Number_End(s, from);
    if (number == from || number > end) return std::nullopt;
    try {
        return std::stod(s.substr(from, number - from));
    } catch (...) {
        return std::nullopt;
    }
}

// "\H2.5" "\H2.5x": the new value of a height, width or tracking; `current` when the argument
// gives no positive number.
double Factor_Value(const std::wstring& s, size_t from, size_t end, double current)
{
    const std::optional<double> v = Argument_Number(s, from, end);
    if (!v || !std::isfinite(*v)) return current;
    const size_t number = Number_End(s, from);
    const double value = number < end && s[number] == L'x' ? current * std::fabs(*v) : std::fabs(*v);
    return value > 0.0 && std::isfinite(value) ? value : current;
}

// "\fArial|b1|i0|c0|p34": the face name and its bold and italic flags; "\Ftxt.shx" (`flags`
// false) names a font alone.
void Font_Format(const std::wstring& arg, bool flags, MText_Format& format)
{
    const size_t bar = arg.find(L'|');
    format.font = arg.substr(0, bar);
    format.bold = format.italic = false;
    if (!flags) return;
    for (size_t at = bar; at != std::wstring::npos; at = arg.find(L'|', at + 1)) {
        if (at + 2 >= arg.size()) continue;
        if (arg[at + 1] == L'b') format.bold = arg[at + 2] == L'1';
        if (arg[at + 1] == L'i') format.italic = arg[at + 2] == L'1';
    }
}

MText_Alignment Paragraph_Alignment(const std::wstring& arg, MText_Alignment current)
{
    size_t start = 0;
    while (start <= arg.size()) {
        size_t comma = arg.find(L',', start);
        std::wstring option = arg.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
        if (!option.empty() && option[0] == L'x') option.erase(0, 1);
        if (option.size() >= 2 && option[0] == L'q') {
            switch (option[1]) {
            case L'c': return MText_Alignment::Center;
            case L'r': return MText_Alignment::Right;
            case L'l': case L'j': case L'd': return MText_Alignment::Left;
            default: break;
            }
        }
        if (comma == std::wstring::npos) break;
        start = comma + 1;
    }
    return current;
}

// "a^b" "a/b" "a#b": the parts around the first separator; "\x" takes x as it stands.
MText_Piece Stack_Piece(const std::wstring& arg)
{
    MText_Piece piece;
    std::wstring* part = &piece.text;
    for (size_t i = 0; i < arg.size(); ++i) {
        const wchar_t c = arg[i];
        if (c == L'\\' && i + 1 < arg.size()) {
            part->push_back(arg[++i]);
        } else if ((c == L'^' || c == L'/' || c == L'#') && piece.stack == 0) {
            piece.stack = c;
            part = &piece.lower;
            if (c == L'^' && i + 1 < arg.size() && arg[i + 1] == L' ') ++i;  // "^ ": a caret kept in a file
        } else if (Text_Code code = Read_Text_Code(arg, i); code.kind == Text_Code_Kind::Character) {
            part->push_back(code.character);
            i += code.length - 1;
        } else {
            part->push_back(c);
        }
    }
    return piece;
}

// The character of "+XXXX" (four hex digits) at s[from]; -1 when there is none.
int Unicode_Escape(const std::wstring& s, size_t from)
{
    if (from + 5 > s.size() || s[from] != L'+')
        return -1;
    int code = 0;
    for (size_t k = from + 1; k < from + 5; ++k) {
        const wchar_t c = s[k];
        const int digit = c >= L'0' && c <= L'9' ? c - L'0'
                          : c >= L'a' && c <= L'f' ? c - L'a' + 10
                          : c >= L'A' && c <= L'F' ? c - L'A' + 10
                                                   : -1;
        if (digit < 0)
            return -1;
        code = code * 16 + digit;
    }
    return code;
}

class MText_Reader {
public:
    explicit MText_Reader(double height) { mStyle.format.height = height > 0.0 ? height : 1.0; }

    void read(const std::wstring& s, const std::function<void(MText_Paragraph&& paragraph)>& take)
    {
        mTake = &take;
        mParagraph = MText_Paragraph();
        size_t i = 0, n = s.size();
        while (i < n) {
            const wchar_t c = s[i];
            if (c == L'{') {
                mGroups.push_back(mStyle);
                ++i;
            } else if (c == L'}') {
                if (!mGroups.empty()) {
                    mStyle = mGroups.back();
                    mGroups.pop_back();
                }
                ++i;
            } else if (c == L'\n') {
                new_paragraph();
                ++i;
            } else if (c == L'%') {
                i += percent_code(s, i);
            } else if (wchar_t decoded = 0; c == L'^' && Read_Caret_Code(s, i, decoded) > 0) {
                // Control characters: a line feed breaks the paragraph, a carriage return goes,
                // the others (tabs among them) show as blanks.
                if (decoded == L'\n') new_paragraph();
                else if (decoded != L'\r') put(decoded >= L' ' ? decoded : L' ');
                i += 2;
            } else if (c == L'\\' && i + 1 < n) {
                i = backslash_code(s, i);
            } else {
                put(c);
                ++i;
            }
        }
        mParagraph.height = mStyle.format.height;
        take(std::move(mParagraph));
    }

private:
    size_t percent_code(const std::wstring& s, size_t i)
    {
        const Text_Code code = Read_Text_Code(s, i);
        switch (code.kind) {
        case Text_Code_Kind::None: put(s[i]); return 1;
        case Text_Code_Kind::Character: put(code.character); break;
        case Text_Code_Kind::Underline: mStyle.format.underline = !mStyle.format.underline; break;
        case Text_Code_Kind::Overline: mStyle.format.overline = !mStyle.format.overline; break;
        }
        return code.length;
    }

    size_t backslash_code(const std::wstring& s, size_t i)
    {
        const wchar_t code = s[i + 1];
        size_t next = i + 2;
        switch (code) {
        case L'P': new_paragraph(); break;
        case L'N':
            new_paragraph();
            mParagraph.column_break = true;
            break;
        case L'~': put(L' '); break;
        case L'\\':
        case L'{':
        case L'}': put(code); break;
        case L'L': mStyle.format.underline = true; break;
        case L'l': mStyle.format.underline = false; break;
        case L'O': mStyle.format.overline = true; break;
        case L'o': mStyle.format.overline = false; break;
        case L'K': mStyle.format.strike = true; break;
        case L'k': mStyle.format.strike = false; break;
        case L'U':
            if (const int code = Unicode_Escape(s, i + 2); code >= 0) {
                next = i + 7;
                // A character above U+FFFF comes as its two UTF-16 halves; a lone half is no character.
                const bool high = code >= 0xD800 && code <= 0xDBFF;
                const int low = high && next + 1 < s.size() && s[next] == L'\\' && s[next + 1] == L'U'
                                    ? Unicode_Escape(s, next + 2) : -1;
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    put(static_cast<wchar_t>(0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00)));
                    next += 7;
                } else {
                    put(code >= 0xD800 && code <= 0xDFFF ? L'\uFFFD' : static_cast<wchar_t>(code));
                }
            } else {
                put(L'U');
            }
            break;
        case L'S': {
            MText_Piece piece = Stack_Piece(Code_Argument(s, i + 2, next, true));
            piece.format = mStyle.format;
            if (piece.stack == 0) {
                for (wchar_t ch : piece.text) put(ch);
            } else {
                mParagraph.pieces.push_back(std::move(piece));
            }
            break;
        }
        case L'p':
            mStyle.alignment = Paragraph_Alignment(Code_Argument(s, i + 2, next), mStyle.alignment);
            mParagraph.alignment = mStyle.alignment;
            break;
        case L'f': case L'F': Font_Format(Code_Argument(s, i + 2, next), code == L'f', mStyle.format); break;
        case L'A': case L'a':
            next = Value_Argument_End(s, i + 2, Code_Value::Digit);
            if (next > i + 2 && s[i + 2] <= L'2') mStyle.format.align = MText_Line_Align(s[i + 2] - L'0');
            break;
        case L'C': case L'c': {
            next = Value_Argument_End(s, i + 2, Code_Value::Integer);
            const std::optional<double> v = Argument_Number(s, i + 2, next);
            if (!v) break;
            if (code == L'C' && *v <= 256.0) {
                // 0 ByBlock, 256 ByLayer; 1..255 the index colours.
                mStyle.format.color.emplace();
                mStyle.format.color->setColorIndex(int16_t(*v));
            } else if (code == L'c') {
                // The value holds red in its low byte, blue in its high one.
                const uint32_t bgr = uint32_t(std::fmod(*v, 16777216.0));
                mStyle.format.color.emplace(uint8_t(bgr), uint8_t(bgr >> 8), uint8_t(bgr >> 16));
            }
            break;
        }
        case L'Q': case L'q': {
            next = Value_Argument_End(s, i + 2, Code_Value::Number);
            const std::optional<double> v = Argument_Number(s, i + 2, next);
            if (v && std::isfinite(*v)) mStyle.format.oblique = std::clamp(*v, -85.0, 85.0);
            break;
        }
        case L'H': case L'h': case L'W': case L'w': case L'T': case L't': {
            next = Value_Argument_End(s, i + 2, Code_Value::Factor);
            MText_Format& f = mStyle.format;
            double& value = code == L'H' || code == L'h' ? f.height : (code == L'W' || code == L'w' ? f.width_factor : f.tracking);
            value = Factor_Value(s, i + 2, next, value);
            // Tracking runs from 0.75 to 4 times the characters' own spacing.
            if (&value == &f.tracking) value = std::clamp(value, 0.75, 4.0);
            break;
        }
        default: put(code); break;
        }
        return next;
    }

    // Hands the paragraph read to its end over and begins the next.
    void new_paragraph()
    {
        mParagraph.height = mStyle.format.height;
        (*mTake)(std::move(mParagraph));
        mParagraph = MText_Paragraph();
        mParagraph.alignment = mStyle.alignment;
    }

    void put(wchar_t c)
    {
        std::vector<MText_Piece>& pieces = mParagraph.pieces;
        if (pieces.empty() || pieces.back().stack != 0 || !(pieces.back().format == mStyle.format)) {
            MText_Piece piece;
            piece.format = mStyle.format;
            pieces.push_back(piece);
        }
        pieces.back().text.push_back(c);
    }

    const std::function<void(MText_Paragraph&&)>* mTake = nullptr;
    MText_Paragraph mParagraph;  // the one being read
    std::vector<MText_Style> mGroups;
    MText_Style mStyle;
};

}  // namespace

void MText_Parse(const std::wstring& contents, double height,
                 const std::function<void(MText_Paragraph&& paragraph)>& take)
{
    MText_Reader(height).read(contents, take);
}

}  // namespace platform
