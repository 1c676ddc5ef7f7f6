#include "dxf/dxf_mtext_scales.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbmtext.h"
#include "db/dbproxy.h"

namespace platform {

namespace {

bool Same_Width(double a, double b) { return std::fabs(a - b) <= 1e-9 + 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

double Context_Number(const std::string& text)
{
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end != text.c_str() && std::isfinite(v) ? v : NAN;
}

// The object a dictionary holds under the name (null when none).
ZcDbObjectId Dictionary_Entry(ZcDbObjectId dictionary, const wchar_t* name)
{
    ZcDbObjectId id;
    ZcDbObjectPointer<ZcDbDictionary> dict(dictionary, ZcDb::kForRead);
    if (dict.openStatus() == Zcad::eOk) dict->getAt(name, id);
    return id;
}

// What a representation's context data says: its scale object, whether it is the default one,
// and whether it is as wide as the text (its width is group 40 or 41, after the scale).
struct Representation {
    ZcDbObjectId scale;
    bool is_default = false;
    bool text_width = false;
};

Representation Read_Representation(ZcDbObjectId id, const ZcDbMText* text)
{
    Representation r;
    ZcDbObjectPointer<ZcDbProxyObject> data(id, ZcDb::kForRead);
    if (data.openStatus() != Zcad::eOk) return r;
    bool after_scale = false, seen_40 = false, seen_41 = false;
    for (const ZcDbRawGroup& g : data->rawGroups()) {
        if (!after_scale && g.code == 290) r.is_default = Context_Number(g.value) != 0;
        if (!after_scale && g.code == 340) {
            after_scale = true;
            const uint64_t handle = std::strtoull(g.value.c_str(), nullptr, 16);
            if (handle != 0) text->database()->getZcDbObjectId(r.scale, false, ZcDbHandle(handle));
            continue;
        }
        if (!after_scale || (g.code != 40 && g.code != 41)) continue;
        bool& seen = g.code == 40 ? seen_40 : seen_41;
        if (!seen) r.text_width = r.text_width || Same_Width(Context_Number(g.value), text->width());
        seen = true;
    }
    return r;
}

// The name of a SCALE object (its group 300).
std::string Scale_Name(ZcDbObjectId id)
{
    ZcDbObjectPointer<ZcDbProxyObject> scale(id, ZcDb::kForRead);
    if (scale.openStatus() != Zcad::eOk) return {};
    for (const ZcDbRawGroup& g : scale->rawGroups())
        if (g.code == 300) return g.value;
    return {};
}

}  // namespace

std::string Mtext_Representation_Scale(const ZcDbMText* text)
{
    const ZcDbObjectId manager = Dictionary_Entry(text->extensionDictionary(), L"AcDbContextDataManager");
    const ZcDbObjectId scales = manager.isNull() ? ZcDbObjectId() : Dictionary_Entry(manager, L"ACDB_ANNOTATIONSCALES");
    ZcDbObjectPointer<ZcDbDictionary> dict(scales, ZcDb::kForRead);
    if (dict.openStatus() != Zcad::eOk) return {};
    std::vector<Representation> matching;
    std::unique_ptr<ZcDbDictionaryIterator> it(dict->newIterator());
    for (; !it->done(); it->next()) {
        const Representation r = Read_Representation(it->objectId(), text);
        if (r.text_width && !r.scale.isNull()) matching.push_back(r);
    }
    // Representations as wide as the text (all of them when it does not wrap): the default
    // one among them decides.
    if (matching.size() > 1)
        std::erase_if(matching, [](const Representation& r) { return !r.is_default; });
    return matching.size() == 1 ? Scale_Name(matching.front().scale) : std::string();
}

std::string Current_Annotation_Scale(const ZcDbDatabase* db, const std::string& header)
{
    if (!header.empty() || db == nullptr) return header;
    const ZcDbObjectId variables = Dictionary_Entry(db->namedObjectsDictionaryId(), L"AcDbVariableDictionary");
    ZcDbObjectPointer<ZcDbProxyObject> variable(Dictionary_Entry(variables, L"CANNOSCALE"), ZcDb::kForRead);
    if (variable.openStatus() != Zcad::eOk) return {};
    for (const ZcDbRawGroup& g : variable->rawGroups())
        if (g.code == 1) return g.value;
    return {};
}

std::string Mtext_Columns_Scale(const ZcDbMText* text, const std::string& current)
{
    const ZcDbObjectId manager = Dictionary_Entry(text->extensionDictionary(), L"AcDbContextDataManager");
    const bool has_context = !Dictionary_Entry(manager, L"ACDB_ANNOTATIONSCALES").isNull();
    return has_context ? Mtext_Representation_Scale(text) : current;
}

void Apply_Mtext_Scale_Columns(const std::vector<Mtext_Scale_Columns>& texts, const std::string& current)
{
    for (const Mtext_Scale_Columns& t : texts) {
        ZcDbObjectPointer<ZcDbMText> text(t.text, ZcDb::kForWrite);
        if (text.openStatus() != Zcad::eOk || text->columnType() != ZcDbMText::kNoColumns) continue;
        const std::string scale = Mtext_Columns_Scale(text.object(), current);
        if (scale.empty()) continue;
        for (const auto& [name, columns] : t.by_scale)
            if (name == scale) Apply_Mtext_Column_Xdata(columns, text.object());
    }
}

}  // namespace platform
