#include "db/acis_extents.h"

#include <cmath>
#include <sstream>

namespace platform {

namespace {

using Kind = Acis_Token::Kind;

// The numbers of a record in order (three for a vector), without the record's own number.
std::vector<double> Numbers(const Acis_Data& data, const Acis_Record& record)
{
    std::vector<double> numbers;
    bool skipped = !data.has_history_number();
    for (const Acis_Token& t : record.tokens) {
        // Some writers give a transform's values as one string ("1 0 0 ... 1 no_rotate ...").
        if (t.kind == Kind::Text && record.name == "transform") {
            std::istringstream in(t.text);
            double v = 0.0;
            while (in >> v) numbers.push_back(v);
            continue;
        }
        const bool vector = t.kind == Kind::Location || t.kind == Kind::Direction;
        if (t.kind != Kind::Number && t.kind != Kind::Integer && t.kind != Kind::Real && !vector) continue;
        if (!skipped) {
            skipped = true;
            continue;
        }
        if (t.kind == Kind::Integer) numbers.push_back(double(t.integer));
        else numbers.insert(numbers.end(), t.value, t.value + (vector ? 3 : 1));
    }
    return numbers;
}

std::vector<int64_t> Pointers(const Acis_Record& record)
{
    std::vector<int64_t> pointers;
    for (const Acis_Token& t : record.tokens)
        if (t.kind == Kind::Pointer) pointers.push_back(t.integer);
    return pointers;
}

const Acis_Record* At(const Acis_Data& data, int64_t index)
{
    return index >= 0 && size_t(index) < data.records.size() ? &data.records[size_t(index)] : nullptr;
}

ZcGeVector3d Unit(double x, double y, double z)
{
    const ZcGeVector3d v(x, y, z);
    return v.isZeroLength() ? ZcGeVector3d::kZAxis : v.normal();
}

using Points = std::vector<ZcGePoint3d>;

// The corners of a box, so that a turned body keeps the whole box.
void Add_Box(Points& points, const ZcGePoint3d& centre, const double half[3])
{
    for (int corner = 0; corner < 8; ++corner)
        points.emplace_back(centre.x + ((corner & 1) ? half[0] : -half[0]), centre.y + ((corner & 2) ? half[1] : -half[1]),
                            centre.z + ((corner & 4) ? half[2] : -half[2]));
}

// A whole ellipse: its centre, normal, major axis (its length the major radius) and ratio.
void Add_Ellipse(Points& box, const std::vector<double>& n)
{
    if (n.size() < 10) return;
    const ZcGeVector3d major(n[6], n[7], n[8]);
    const ZcGeVector3d minor = Unit(n[3], n[4], n[5]).crossProduct(major) * std::fabs(n[9]);
    const double half[3] = {std::hypot(major.x, minor.x), std::hypot(major.y, minor.y), std::hypot(major.z, minor.z)};
    Add_Box(box, ZcGePoint3d(n[0], n[1], n[2]), half);
}

// The surface of a face that no edge bounds.
void Add_Surface(Points& box, const Acis_Data& data, const Acis_Record& surface)
{
    const std::vector<double> n = Numbers(data, surface);
    if (surface.name == "sphere-surface" && n.size() >= 4) {
        const double r = std::fabs(n[3]), half[3] = {r, r, r};
        Add_Box(box, ZcGePoint3d(n[0], n[1], n[2]), half);
    } else if (surface.name == "torus-surface" && n.size() >= 8) {
        // Around the axis the tube's centre circle (major radius), then the tube itself.
        const ZcGeVector3d axis = Unit(n[3], n[4], n[5]);
        const double major = std::fabs(n[6]), minor = std::fabs(n[7]);
        double half[3];
        for (int k = 0; k < 3; ++k) half[k] = major * std::sqrt(std::max(0.0, 1.0 - axis[unsigned(k)] * axis[unsigned(k)])) + minor;
        Add_Box(box, ZcGePoint3d(n[0], n[1], n[2]), half);
    }
}

}  // namespace

bool Acis_Extents(const Acis_Data& data, ZcDbExtents& extents)
{
    Points own;
    const Acis_Record* transform = nullptr;
    for (const Acis_Record& record : data.records) {
        if (record.name == "point") {
            const std::vector<double> n = Numbers(data, record);
            if (n.size() >= 3) own.push_back(ZcGePoint3d(n[n.size() - 3], n[n.size() - 2], n[n.size() - 1]));
        } else if (record.name == "ellipse-curve") {
            Add_Ellipse(own, Numbers(data, record));
        } else if (record.name == "face") {
            // ... $loop $shell $subshell $surface
            const std::vector<int64_t> p = Pointers(record);
            const Acis_Record* surface = p.size() >= 4 ? At(data, p.back()) : nullptr;
            if (surface && p[p.size() - 4] < 0) Add_Surface(own, data, *surface);
        } else if (record.name == "body" && transform == nullptr) {
            const std::vector<int64_t> p = Pointers(record);
            const Acis_Record* placed = p.empty() ? nullptr : At(data, p.back());
            if (placed && placed->name == "transform") transform = placed;
        } else if (record.name == "transform" && transform == nullptr) {
            transform = &record;
        }
    }
    if (own.empty()) return false;
    double a[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, t[3] = {0, 0, 0}, scale = 1.0;
    if (transform) {
        const std::vector<double> n = Numbers(data, *transform);
        if (n.size() >= 12) {
            // Rows of the turn, the move and the scale (1 where left out): a point goes to
            // p * rows * scale + move.
            for (int k = 0; k < 9; ++k) a[k] = n[size_t(k)];
            for (int k = 0; k < 3; ++k) t[k] = n[size_t(9 + k)];
            if (n.size() >= 13) scale = n[12];
        }
    }
    for (const ZcGePoint3d& p : own) {
        double q[3];
        for (int k = 0; k < 3; ++k) q[k] = (p.x * a[k] + p.y * a[3 + k] + p.z * a[6 + k]) * scale + t[k];
        extents.addPoint(ZcGePoint3d(q[0], q[1], q[2]));
    }
    return true;
}

}  // namespace platform
