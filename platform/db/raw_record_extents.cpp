#include "db/raw_record_extents.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include "db/acis_data.h"
#include "db/acis_extents.h"

namespace platform {

namespace {

bool Number(const std::string& text, double& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

// Drawing files keep SAT text scrambled: each character below 0x20 or past 0x5E is xor'ed
// with 0x5F, the range 0x41..0x5E is mirrored (an 'A' is written as '^' and one more character).
std::string Unscramble(const std::string& line)
{
    std::string plain;
    plain.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == 0x20) plain += ' ';
        else if (c == 0x40) plain += '_';
        else if (c == 0x5F) plain += '@';
        else if (c >= 0x41 && c <= 0x5E) {
            plain += static_cast<char>(0x41 + (0x5E - c));
            if (c == 0x5E) ++i;
        } else plain += static_cast<char>(c ^ 0x5F);
    }
    return plain;
}

}  // namespace

bool Raw_Point_Extents(const std::vector<ZcDbRawGroup>& groups, std::initializer_list<int> codes, ZcDbExtents& extents)
{
    bool any = false;
    for (size_t i = 0; i + 2 < groups.size(); ++i) {
        const int code = groups[i].code;
        bool wanted = false;
        for (int c : codes) wanted = wanted || c == code;
        double x = 0.0, y = 0.0, z = 0.0;
        if (!wanted || groups[i + 1].code != code + 10 || groups[i + 2].code != code + 20 ||
            !Number(groups[i].value, x) || !Number(groups[i + 1].value, y) || !Number(groups[i + 2].value, z))
            continue;
        extents.addPoint(ZcGePoint3d(x, y, z));
        any = true;
        i += 2;
    }
    return any;
}

namespace {

// The SAT text of groups 1 and 3; with carets_escaped, each "^ " of a value stands for a caret
// alone before unscrambling.
std::string Sat_Text(const std::vector<ZcDbRawGroup>& groups, bool carets_escaped)
{
    std::string text;
    bool scrambled = true, first = true;
    for (const ZcDbRawGroup& g : groups) {
        if (g.code != 1 && g.code != 3) continue;
        // Plain SAT begins with its version number; scrambled, the digits are letters.
        if (first) scrambled = g.value.empty() || !std::isdigit(static_cast<unsigned char>(g.value[0]));
        if (g.code == 1 && !first) text += '\n';
        std::string value = g.value;
        if (scrambled && carets_escaped)
            for (size_t at = value.find("^ "); at != std::string::npos; at = value.find("^ ", at + 1)) value.erase(at + 1, 1);
        text += scrambled ? Unscramble(value) : value;
        first = false;
    }
    return text;
}

}  // namespace

std::string Modeler_Sat_Text(const std::vector<ZcDbRawGroup>& groups)
{
    std::string text = Sat_Text(groups, false);
    if (text.empty() || Sat_Header_Checks(text)) return text;
    // Binary files hold an 'A' as a bare caret; those of some writers hold the "^ " of ASCII
    // files, which reads here as a caret and two blanks.
    std::string other = Sat_Text(groups, true);
    return Sat_Header_Checks(other) ? other : text;
}

bool Modeler_Extents(std::string_view sab, const std::vector<ZcDbRawGroup>& groups, ZcDbExtents& extents)
{
    Acis_Data data;
    std::string error;
    const bool read = sab.empty() ? Read_Sat(Modeler_Sat_Text(groups), data, error) : Read_Sab(sab, data, error);
    return read && Acis_Extents(data, extents);
}

}  // namespace platform
