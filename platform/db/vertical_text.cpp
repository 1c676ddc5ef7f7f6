/*
 * Decides whether a text style stacks its characters in a column, and lays such a column out. The
 * column's length follows from the character count, as each character sits one pitch below the
 * last.
 */
#include "db/vertical_text.h"

#include <cwctype>
#include <string>

#include "db/dbsymtb.h"
#include "db/text_metrics.h"

namespace platform {

namespace {

// A shape font: a file named ".shx" or without an extension, and no TrueType face.
bool Is_Shape_Font(const ZcDbTextStyleTableRecord& style)
{
    // A TrueType face rules out a shape font. Otherwise a missing extension, or one reading .shx
    // in any case, counts, so "fonts\a.SHX" qualifies.
    if (style.typeface()[0] != 0) return false;
    const wchar_t* file = nullptr;
    if (style.fileName(file) != Zcad::eOk || file == nullptr || *file == 0) return true;  // the host's txt.shx
    std::wstring name(file);
    const size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return true;
    std::wstring extension = name.substr(dot);
    for (wchar_t& c : extension) c = wchar_t(std::towlower(wint_t(c)));
    return extension == L".shx";
}

bool Is_High_Surrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool Is_Low_Surrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

bool Style_Stands_Vertical(ZcDbObjectId style)
{
    ZcDbTextStyleTableRecord* record = nullptr;
    // A null id or a record that fails to open counts as not vertical; an opened record is closed
    // before returning.
    if (style.isNull() || zcdbOpenObject(record, style, ZcDb::kForRead) != Zcad::eOk) return false;
    const bool vertical = record->isVertical() && Is_Shape_Font(*record);
    record->close();
    return vertical;
}

std::vector<Vertical_Character> Vertical_Characters(std::wstring_view text, double height, double widthFactor,
                                                    double top, double& next_top)
{
    std::vector<Vertical_Character> out;
    for (size_t i = 0; i < text.size();) {
        size_t count = 1;
        if (Is_High_Surrogate(text[i]) && i + 1 < text.size() && Is_Low_Surrogate(text[i + 1])) count = 2;
        const double width = Measure_Text_Line(std::wstring(text.substr(i, count)), height, widthFactor).width;
        out.push_back({i, count, -width / 2.0, top - height});
        top -= kVerticalPitch * height;
        i += count;
    }
    next_top = top;
    return out;
}

double Vertical_Column_Length(size_t count, double height)
{
    // Every gap but the last is one pitch, and the last character adds a full height: one
    // character gives just the height, none gives zero.
    return count == 0 ? 0.0 : kVerticalPitch * height * double(count - 1) + height;
}

}  // namespace platform
