#include "dxf/dxf_mtext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "db/dbmtext.h"
#include "dxf/dxf_mtext_scales.h"
#include "dxf/dxf_output.h"
#include "dxf/dxf_write_context.h"
#include "rx/zcadstrc.h"
#include "script/utf8.h"

namespace platform {

namespace {

constexpr std::string_view kColumnInfoBegin = "ACAD_MTEXT_COLUMN_INFO_BEGIN";
constexpr std::string_view kColumnInfoEnd = "ACAD_MTEXT_COLUMN_INFO_END";
constexpr std::string_view kColumnsBegin = "ACAD_MTEXT_COLUMNS_BEGIN";
constexpr std::string_view kColumnsEnd = "ACAD_MTEXT_COLUMNS_END";
constexpr std::string_view kHeightBegin = "ACAD_MTEXT_DEFINED_HEIGHT_BEGIN";
constexpr std::string_view kHeightEnd = "ACAD_MTEXT_DEFINED_HEIGHT_END";
// Column data kept for an annotation scale: the key names the scale after a colon, or in the
// next group.
constexpr std::string_view kScaleKey = "ACAD_MTEXT_CONTEXT_DATA_SCALE_KEY";

ZcDbMText::ColumnType Mtext_Column_Type(int type)
{
    return type == 1 ? ZcDbMText::kStaticColumns : (type == 2 ? ZcDbMText::kDynamicColumns : ZcDbMText::kNoColumns);
}

// Sets what a file gives; values it cannot hold (negative, not finite) are left as they were.
void Set_Columns(ZcDbMText* e, int type, int count, bool autoHeight, bool reversed, double width, double gutter,
                 const std::vector<double>& heights)
{
    e->setColumnType(Mtext_Column_Type(type));
    e->setColumnCount(std::max(0, count));
    e->setColumnAutoHeight(autoHeight);
    e->setColumnFlowReversed(reversed);
    e->setColumnWidth(width);
    e->setColumnGutterWidth(gutter);
    e->setColumnHeights(heights);
}

// The group after a "1070 code" pair's code: its value group.
const DxfGroup* Value_After(const DxfGroup* g, const DxfGroup* end) { return g + 1 < end ? g + 1 : nullptr; }

}  // namespace

void Read_Mtext_Background(DxfSpan s, ZcDbMText* e)
{
    const int flags = s.integer(90, 0);
    if (flags <= 0) return;
    e->setBackgroundFlags(flags);
    ZcCmColor color;
    color.setColorMethod(ZcCm::kNone);
    if (const DxfGroup* g = s.find(421)) {
        const int32_t rgb = g->to_int();
        color.setRGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
    } else if (const DxfGroup* g = s.find(63)) {
        const int index = g->to_int(-1);
        if (index >= 0 && index <= 256) color.setColorIndex(int16_t(index));
    }
    e->setBackgroundFillColor(color);
    if (s.has(45)) e->setBackgroundScaleFactor(std::clamp(s.real(45, 1.5), 1.0, 5.0));
    if (s.has(441)) e->setBackgroundTransparency(s.integer(441, 0));
}

void Write_Mtext_Background(DxfOutput& out, const ZcDbMText* e)
{
    if (e->backgroundFlags() == 0) return;
    out.integer(90, e->backgroundFlags());
    const ZcCmColor color = e->backgroundFillColor();
    if (color.isByColor()) {
        out.integer(63, ZcCmEntityColor::lookUpACI(color.red(), color.green(), color.blue()));
        out.integer(421, int32_t(color.trueColor()));
    } else if (!color.isNone()) {
        out.integer(63, color.colorIndex());
    }
    out.real(45, e->backgroundScaleFactor());
    if (e->backgroundTransparency() != 0) out.integer(441, e->backgroundTransparency());
}

void Read_Mtext_Embedded_Placement(const DxfRecord& r, DxfSpan s, ZcDbMText* e)
{
    DxfSpan o = r.embedded_object();
    if (o.empty() || s.has(11)) return;
    if (o.has(10)) {
        const ZcGeVector3d direction(o.real(10), o.real(20), o.real(30));
        if (!direction.isZeroLength()) e->setDirection(direction);
    }
    if (o.has(11) && !s.has(10)) e->setLocation(ZcGePoint3d(o.real(11), o.real(21), o.real(31)));
    if (o.has(40) && !s.has(41)) {
        const double width = o.real(40, 0);
        if (width >= 0.0 && std::isfinite(width)) e->setWidth(width);
    }
}

void Read_Mtext_Columns(const DxfRecord& r, DxfSpan s, ZcDbMText* e)
{
    if (s.has(46)) {
        const double h = s.real(46, 0);
        if (h >= 0.0 && std::isfinite(h)) e->setHeight(h);
    }
    DxfSpan o = r.embedded_object();
    if (!o.empty()) {
        // 71 type, 72 number of heights, 44 width, 45 gutter, 73 auto height, 74 reversed,
        // 46 heights; 42 the width of all columns, 41 the defined height.
        std::vector<double> heights;
        for (const DxfGroup& g : o)
            if (g.code == 46) heights.push_back(g.to_double());
        const double width = o.real(44, 0), gutter = o.real(45, 0), total = o.real(42, 0);
        int count = o.integer(72, 0);
        if (count <= 0 && width > 0.0 && total > 0.0) count = int(std::lround((total + gutter) / (width + gutter)));
        Set_Columns(e, o.integer(71, 0), count, o.integer(73, 0) != 0, o.integer(74, 0) != 0, width, gutter, heights);
        if (o.has(41) && !s.has(46)) e->setHeight(std::max(0.0, o.real(41, 0)));
        return;
    }
    // The groups named by the reference: 75 type, 76 count, 78 reversed, 79 auto height,
    // 48 width, 49 gutter, then 50 with the number of heights and one 50 per height.
    const DxfGroup* type = s.find(75);
    if (type == nullptr) return;
    DxfSpan after(type, s.end());
    std::vector<double> values;
    for (const DxfGroup& g : after)
        if (g.code == 50) values.push_back(g.to_double());
    std::vector<double> heights = values;
    if (!values.empty() && values[0] == std::floor(values[0]) && size_t(values[0]) + 1 == values.size())
        heights.erase(heights.begin());
    Set_Columns(e, type->to_int(), after.integer(76, 0), after.integer(79, 0) != 0, after.integer(78, 0) != 0,
                after.real(48, 0), after.real(49, 0), heights);
}

bool Is_Annotative(DxfSpan xdata)
{
    bool section = false;
    int values = 0;  // 1070 groups read after "AnnotativeData"
    for (const DxfGroup& g : xdata) {
        if (g.code == 1001) {
            section = g.trimmed() == "AcadAnnotative";
            values = -1;
        } else if (section && g.code == 1000 && g.trimmed() == "AnnotativeData") {
            values = 0;
        } else if (section && values >= 0 && g.code == 1070 && ++values == 2) {
            return g.to_int() != 0;
        }
    }
    return false;
}

namespace {

bool Is_Begin(std::string_view v) { return v == kColumnInfoBegin || v == kColumnsBegin || v == kHeightBegin; }
bool Is_End(std::string_view v) { return v == kColumnInfoEnd || v == kColumnsEnd || v == kHeightEnd; }

// A block of column data of the "ACAD" section, from its BEGIN marker to past its END marker
// (or to the section's end), and the annotation scale it is kept for.
struct Column_Block {
    std::string_view marker;  // the BEGIN marker
    bool keyed = false;       // kept for an annotation scale (an unnamed one when `scale` is empty)
    std::string_view scale;
    const DxfGroup* first = nullptr;
    const DxfGroup* last = nullptr;
};

// Whether the group is a key, and the scale it names: the key and the name in one string
// ("ACAD_MTEXT_CONTEXT_DATA_SCALE_KEY: 1:1"), or the key with the name in the next group, onto
// which `g` then moves.
bool Scale_Key(const DxfGroup*& g, const DxfGroup* end, std::string_view& scale)
{
    if (g->code != 1000) return false;
    std::string_view v = g->trimmed();
    if (v.substr(0, kScaleKey.size()) != kScaleKey) return false;
    v.remove_prefix(kScaleKey.size());
    scale = {};
    if (v.empty()) {
        if (g + 1 != end && g[1].code == 1000) scale = (++g)->trimmed();
        return true;
    }
    if (v.front() != ':') return false;
    v.remove_prefix(1);
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    scale = v;
    return true;
}

// Calls f with each block of column data. A key inside a block names the scale of that block;
// one outside names the scale of the blocks after it, up to the next key.
template <class F>
void For_Each_Column_Block(DxfSpan xdata, F&& f)
{
    bool acad = false, open = false;
    Column_Block outer, block;
    auto close = [&](const DxfGroup* last) {
        if (!open) return;
        block.last = last;
        open = false;
        f(block);
    };
    for (const DxfGroup* g = xdata.begin(); g != xdata.end(); ++g) {
        if (g->code == 1001) {
            close(g);
            acad = g->trimmed() == "ACAD";
            outer = {};
            continue;
        }
        if (!acad) continue;
        std::string_view scale;
        if (Scale_Key(g, xdata.end(), scale)) {
            Column_Block& keyed = open ? block : outer;
            keyed.keyed = true;
            keyed.scale = scale;
            continue;
        }
        if (g->code != 1000) continue;
        const std::string_view v = g->trimmed();
        if (Is_Begin(v)) {
            close(g);
            block = outer;
            block.marker = v;
            block.first = g;
            open = true;
        } else if (Is_End(v)) {
            close(g + 1);
        }
    }
    close(xdata.end());
}

// The values of a block ("1070 code" then the value group; the heights after their number).
void Read_Column_Block(const Column_Block& b, Mtext_Column_Xdata& x)
{
    x.found = true;
    const DxfGroup* end = b.last;
    for (const DxfGroup* g = b.first + 1; g < end; ++g) {
        if (g->code == 1005 && b.marker == kColumnsBegin) {
            if (const uint64_t h = g->to_handle()) x.linked.push_back(h);
            continue;
        }
        if (g->code != 1070) continue;
        const DxfGroup* v = Value_After(g, end);
        if (v == nullptr) break;
        switch (g->to_int()) {
        case 75: x.type = v->to_int(); break;
        case 76: x.count = v->to_int(); break;
        case 78: x.reversed = v->to_int() != 0; break;
        case 79: x.auto_height = v->to_int() != 0; break;
        case 48: x.width = v->to_double(); break;
        case 49: x.gutter = v->to_double(); break;
        case 46:
            x.defined_height = v->to_double();
            x.has_defined_height = true;
            break;
        case 50: {
            const int n = std::max(0, v->to_int());
            for (int k = 0; k < n && v + 1 != end && v[1].code == 1040; ++k) x.heights.push_back((++v)->to_double());
            break;
        }
        default: break;  // 47: the number of column entities, known from the handles
        }
        g = v;
    }
}

}  // namespace

Mtext_Column_Xdata Read_Mtext_Column_Xdata(DxfSpan xdata, std::string_view scale)
{
    Mtext_Column_Xdata x;
    For_Each_Column_Block(xdata, [&](const Column_Block& b) {
        if (b.keyed == !scale.empty() && b.scale == scale) Read_Column_Block(b, x);
    });
    return x;
}

std::vector<std::string> Mtext_Column_Scales(DxfSpan xdata)
{
    std::vector<std::string> scales;
    For_Each_Column_Block(xdata, [&](const Column_Block& b) {
        if (b.scale.empty() || std::find(scales.begin(), scales.end(), b.scale) != scales.end()) return;
        scales.emplace_back(b.scale);
    });
    return scales;
}

void Apply_Mtext_Column_Xdata(const Mtext_Column_Xdata& x, ZcDbMText* e)
{
    if (!x.found) return;
    if (x.has_defined_height && x.defined_height >= 0.0 && std::isfinite(x.defined_height)) e->setHeight(x.defined_height);
    if (e->columnType() != ZcDbMText::kNoColumns || x.type == 0) return;
    Set_Columns(e, x.type, x.count, x.auto_height, x.reversed, x.width, x.gutter, x.heights);
}

DxfRecord Without_Mtext_Column_Xdata(const DxfRecord& r)
{
    std::vector<std::pair<size_t, size_t>> own;  // the text's own blocks, [first, last) in r.groups
    For_Each_Column_Block(r.xdata(), [&](const Column_Block& b) {
        if (!b.keyed) own.emplace_back(size_t(b.first - r.groups.data()), size_t(b.last - r.groups.data()));
    });
    DxfRecord out = r;
    out.groups.resize(r.data_end);
    // An "ACAD" section left with nothing goes too.
    auto drop_empty_acad = [&] {
        if (out.groups.size() > r.data_end && out.groups.back().code == 1001 && out.groups.back().trimmed() == "ACAD")
            out.groups.pop_back();
    };
    size_t next = 0;
    for (size_t i = r.data_end; i < r.groups.size(); ++i) {
        if (next < own.size() && i == own[next].first) {
            i = own[next++].second - 1;
            continue;
        }
        if (r.groups[i].code == 1001) drop_empty_acad();
        out.groups.push_back(r.groups[i]);
    }
    drop_empty_acad();
    return out;
}

namespace {

void Column_Groups(DxfOutput& out, const ZcDbMText* e)
{
    auto pair = [&](int code, int value) {
        out.integer(1070, code);
        out.integer(1070, value);
    };
    auto real = [&](int code, double value) {
        out.integer(1070, code);
        out.real(1040, value);
    };
    const bool manual = e->columnType() == ZcDbMText::kDynamicColumns && !e->columnAutoHeight();
    out.raw(1000, kColumnInfoBegin);
    pair(75, e->columnType());
    pair(79, e->columnAutoHeight() ? 1 : 0);
    pair(76, e->columnCount());
    pair(78, e->columnFlowReversed() ? 1 : 0);
    real(48, e->columnWidth());
    real(49, e->columnGutterWidth());
    if (manual) {
        pair(50, int(e->columnHeights().size()));
        for (double h : e->columnHeights()) out.real(1040, h);
    }
    out.raw(1000, kColumnInfoEnd);
    out.raw(1000, kColumnsBegin);
    pair(47, e->columnCount());
    out.raw(1000, kColumnsEnd);
    if (!manual) {
        out.raw(1000, kHeightBegin);
        real(46, e->height());
        out.raw(1000, kHeightEnd);
    }
}

// The groups of extended data with the values a file would hold (the texts, numbers and
// handles the column data reads).
class Xdata_Groups {
public:
    explicit Xdata_Groups(const resbuf* rb)
    {
        for (; rb; rb = rb->rbnext) {
            std::string& value = values_.emplace_back();
            switch (zcutGroupCodeType(rb->restype)) {
            case kRbReal: {
                char text[32];
                std::snprintf(text, sizeof text, "%.17g", rb->resval.rreal);
                value = text;
                break;
            }
            case kRbShort:
            case kRbBool: value = std::to_string(rb->resval.rint); break;
            case kRbLong: value = std::to_string(rb->resval.rlong); break;
            case kRbString:
            case kRbHandle: value = To_Utf8(rb->resval.rstring ? rb->resval.rstring : L""); break;
            default: break;
            }
            groups_.push_back({rb->restype, value, 0});
        }
    }
    DxfSpan span() const { return {groups_.data(), groups_.data() + groups_.size()}; }

private:
    std::deque<std::string> values_;  // stays where it is as it grows
    std::vector<DxfGroup> groups_;
};

bool Same_Columns(const ZcDbMText* a, const ZcDbMText* b)
{
    return a->columnType() == b->columnType() && a->columnCount() == b->columnCount() &&
           a->columnAutoHeight() == b->columnAutoHeight() && a->columnFlowReversed() == b->columnFlowReversed() &&
           a->columnWidth() == b->columnWidth() && a->columnGutterWidth() == b->columnGutterWidth() &&
           a->columnHeights() == b->columnHeights();
}

// Whether the column data kept for the annotation scale that counts for the annotative text
// gives its columns (and its defined height, when the data has one): a reader of the copy
// takes them from there.
bool Columns_Kept_For_Scale(const resbuf* chain, const ZcDbMText* e)
{
    const Xdata_Groups xdata(chain);
    if (!Is_Annotative(xdata.span())) return false;
    const std::string scale = Mtext_Columns_Scale(e, Current_Annotation_Scale(e->database(), {}));
    const Mtext_Column_Xdata kept = scale.empty() ? Mtext_Column_Xdata() : Read_Mtext_Column_Xdata(xdata.span(), scale);
    if (!kept.found) return false;
    auto columns = std::make_unique<ZcDbMText>();
    Apply_Mtext_Column_Xdata(kept, columns.get());
    return Same_Columns(columns.get(), e) && (!kept.has_defined_height || columns->height() == e->height());
}

}  // namespace

void Write_Mtext_Xdata(DxfWriteContext& ctx, const ZcDbMText* e)
{
    resbuf* chain = e->xData();
    const bool own = e->columnType() != ZcDbMText::kNoColumns && !Columns_Kept_For_Scale(chain, e);
    bool written = false;
    // Section by section; the text's own columns go first in the "ACAD" one, before any key
    // (whose scale governs what follows it).
    for (resbuf* rb = chain; rb != nullptr;) {
        resbuf* last = rb;
        while (last->rbnext && last->rbnext->restype != 1001) last = last->rbnext;
        resbuf* next = last->rbnext;
        last->rbnext = nullptr;
        resbuf* rest = rb->rbnext;
        const bool acad = rb->restype == 1001 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, L"ACAD") == 0;
        rb->rbnext = nullptr;
        ctx.chain(rb);
        rb->rbnext = rest;
        if (acad && own && !written) {
            Column_Groups(ctx.out(), e);
            written = true;
        }
        ctx.chain(rest);
        last->rbnext = next;
        rb = next;
    }
    if (chain) zcutRelRb(chain);
    if (own && !written) {
        ctx.out().raw(1001, "ACAD");
        Column_Groups(ctx.out(), e);
    }
}

}  // namespace platform
