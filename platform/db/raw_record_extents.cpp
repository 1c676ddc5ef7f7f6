#include "db/raw_record_extents.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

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

// One SAT record: its kind (the word before its first pointer) and its numbers after it.
struct Sat_Record {
    std::string kind;
    std::vector<double> numbers;
};

Sat_Record Read_Record(const std::string& text)
{
    Sat_Record record;
    std::istringstream in(text);
    std::string token, previous;
    bool pointers = false;
    while (in >> token) {
        if (!pointers && token[0] == '$') {
            pointers = true;
            record.kind = previous;
            continue;
        }
        double value = 0.0;
        if (pointers && token[0] != '$' && Number(token, value)) record.numbers.push_back(value);
        previous = token;
    }
    return record;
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

std::string Modeler_Sat_Text(const std::vector<ZcDbRawGroup>& groups)
{
    std::string text;
    bool scrambled = true, first = true;
    for (const ZcDbRawGroup& g : groups) {
        if (g.code != 1 && g.code != 3) continue;
        // Plain SAT begins with its version number; scrambled, the digits are letters.
        if (first) scrambled = g.value.empty() || !std::isdigit(static_cast<unsigned char>(g.value[0]));
        if (g.code == 1 && !first) text += '\n';
        text += scrambled ? Unscramble(g.value) : g.value;
        first = false;
    }
    return text;
}

bool Sat_Point_Extents(const std::string& sat, ZcDbExtents& extents)
{
    std::vector<ZcGePoint3d> points;
    bool moved = false;
    double a[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, t[3] = {0, 0, 0}, scale = 1.0;
    size_t start = 0;
    while (start < sat.size()) {
        size_t end = sat.find('#', start);
        if (end == std::string::npos) end = sat.size();
        const Sat_Record record = Read_Record(sat.substr(start, end - start));
        start = end + 1;
        const size_t n = record.numbers.size();
        if (record.kind == "point" && n >= 3) {
            points.emplace_back(record.numbers[n - 3], record.numbers[n - 2], record.numbers[n - 1]);
        } else if (record.kind == "transform" && !moved && n >= 13) {
            // Rows of the turn, the move and the scale: a point goes to p * rows * scale + move.
            for (int k = 0; k < 9; ++k) a[k] = record.numbers[n - 13 + size_t(k)];
            for (int k = 0; k < 3; ++k) t[k] = record.numbers[n - 4 + size_t(k)];
            scale = record.numbers[n - 1];
            moved = true;
        }
    }
    for (const ZcGePoint3d& p : points) {
        double q[3];
        for (int k = 0; k < 3; ++k) q[k] = (p.x * a[k] + p.y * a[3 + k] + p.z * a[6 + k]) * scale + t[k];
        extents.addPoint(ZcGePoint3d(q[0], q[1], q[2]));
    }
    return !points.empty();
}

}  // namespace platform
