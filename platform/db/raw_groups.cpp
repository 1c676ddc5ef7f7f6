#include "db/raw_groups.h"

#include <charconv>
#include <cstring>
#include <utility>

#include "db/db_internal.h"
#include "db/dbdatabase.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/group_text.h"
#include "script/utf8.h"

ZcDbPackedRawGroups::Group ZcDbPackedRawGroups::const_iterator::operator*() const
{
    Group g;
    uint32_t size = 0;
    std::memcpy(&g.code, mAt, sizeof g.code);
    std::memcpy(&size, mAt + sizeof g.code, sizeof size);
    g.value = std::string_view(mAt + sizeof g.code + sizeof size, size);
    return g;
}

ZcDbPackedRawGroups::const_iterator& ZcDbPackedRawGroups::const_iterator::operator++()
{
    uint32_t size = 0;
    std::memcpy(&size, mAt + sizeof(int16_t), sizeof size);
    mAt += sizeof(int16_t) + sizeof size + size;
    return *this;
}

void ZcDbPackedRawGroups::push_back(int16_t code, std::string_view value)
{
    const uint32_t size = uint32_t(value.size());
    const size_t at = mBytes.size();
    mBytes.resize(at + sizeof code + sizeof size + value.size());
    std::memcpy(mBytes.data() + at, &code, sizeof code);
    std::memcpy(mBytes.data() + at + sizeof code, &size, sizeof size);
    std::memcpy(mBytes.data() + at + sizeof code + sizeof size, value.data(), value.size());
}

namespace platform {

void Bytes_Out(ZcDbDwgFiler* filer, const std::string& bytes)
{
    filer->writeUInt64(bytes.size());
    if (!bytes.empty()) filer->writeBytes(bytes.data(), bytes.size());
}

Zcad::ErrorStatus Bytes_In(ZcDbDwgFiler* filer, std::string& bytes)
{
    uint64_t size = 0;
    Zcad::ErrorStatus es = filer->readUInt64(&size);
    if (es != Zcad::eOk) return es;
    bytes.assign(size_t(size), '\0');
    return size ? filer->readBytes(bytes.data(), size_t(size)) : Zcad::eOk;
}

bool Files_Handles_As_Ids(const ZcDbDwgFiler* filer)
{
    const ZcDb::FilerType type = filer->filerType();
    return type == ZcDb::kDeepCloneFiler || type == ZcDb::kWblockCloneFiler;
}

namespace {

// The kind of reference a group naming an object files it under; kDwgNotRecognized for a
// group that names none (entity names, -1 and -2, are no stored references).
ZcDb::DwgDataType Reference_Kind(int code)
{
    if (code == 1005) return ZcDb::kDwgHardPointerId;
    if (code < 0) return ZcDb::kDwgNotRecognized;
    const ZcDb::DwgDataType type = zcdbGroupCodeToType(ZcDb::DxfCode(code));
    switch (type) {
    case ZcDb::kDwgSoftPointerId:
    case ZcDb::kDwgHardPointerId:
    case ZcDb::kDwgSoftOwnershipId:
    case ZcDb::kDwgHardOwnershipId: return type;
    default: return ZcDb::kDwgNotRecognized;
    }
}

}  // namespace

bool Names_Object(int code)
{
    return Reference_Kind(code) != ZcDb::kDwgNotRecognized;
}

ZcDbObjectId Id_Of_Handle_Text(const ZcDbDatabase* db, std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    ZcDbObjectId id;
    if (db == nullptr || value == 0 || error != std::errc() || end != text.data() + text.size()) return id;
    const_cast<ZcDbDatabase*>(db)->getZcDbObjectId(id, false, ZcDbHandle(value));
    return id;
}

namespace {

// An id under the kind of reference its group code gives.
void Id_Out(ZcDbDwgFiler* filer, int code, ZcDbObjectId id)
{
    switch (Reference_Kind(code)) {
    case ZcDb::kDwgHardOwnershipId: filer->writeHardOwnershipId(id); break;
    case ZcDb::kDwgSoftOwnershipId: filer->writeSoftOwnershipId(id); break;
    case ZcDb::kDwgSoftPointerId: filer->writeSoftPointerId(id); break;
    default: filer->writeHardPointerId(id); break;
    }
}

template <class Id, class Read>
ZcDbObjectId Read_Id(ZcDbDwgFiler* filer, Read read)
{
    Id id;
    (filer->*read)(&id);
    return id;
}

ZcDbObjectId Id_In(ZcDbDwgFiler* filer, int code)
{
    switch (Reference_Kind(code)) {
    case ZcDb::kDwgHardOwnershipId: return Read_Id<ZcDbHardOwnershipId>(filer, &ZcDbDwgFiler::readHardOwnershipId);
    case ZcDb::kDwgSoftOwnershipId: return Read_Id<ZcDbSoftOwnershipId>(filer, &ZcDbDwgFiler::readSoftOwnershipId);
    case ZcDb::kDwgSoftPointerId: return Read_Id<ZcDbSoftPointerId>(filer, &ZcDbDwgFiler::readSoftPointerId);
    default: return Read_Id<ZcDbHardPointerId>(filer, &ZcDbDwgFiler::readHardPointerId);
    }
}

}  // namespace

std::string Copied_Handle(const std::string& original, ZcDbObjectId id)
{
    if (id.isNull()) return original.find_first_not_of(" \t0") == std::string::npos ? original : "0";
    return Handle_Text(id.handle().value());
}

namespace {

// The subclasses whose group 3 names a dimension style.
bool Is_Dim_Style_Data(std::string_view marker)
{
    return marker == "AcDbDimension" || marker == "AcDbFcf";
}

// Where the groups hold a dimension style's name: [begin, end) of the data of its subclass, all
// groups where they have no subclass marker; empty at the end when they hold none.
std::pair<size_t, size_t> Dim_Style_Data(const std::vector<ZcDbRawGroup>& groups)
{
    const size_t none = groups.size();
    size_t begin = none;
    bool marked = false;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].code != 100) continue;
        if (begin != none) return {begin, i};
        marked = true;
        if (Is_Dim_Style_Data(groups[i].value)) begin = i + 1;
    }
    return {marked ? begin : 0, none};
}

// Groups of the block reference, dimension and tolerance subclasses that name a record: 2 a
// block (a table's, an arc dimension's graphics), 3 a dimension style. A copy names the
// record's copy.
class Named_Records {
public:
    bool names(const ZcDbRawGroup& g)
    {
        if (g.code == 100) {
            mDimension = g.value == "AcDbDimension";
            mStyled = Is_Dim_Style_Data(g.value);
            mReference = g.value == "AcDbBlockReference";
        }
        return (g.code == 2 && (mDimension || mReference)) || (g.code == 3 && mStyled);
    }
    // The record a group that names one names in db (null when db has none of the name).
    static ZcDbObjectId record(const ZcDbRawGroup& g, const ZcDbDatabase* db)
    {
        ZcDbObjectId id;
        if (db == nullptr) return id;
        if (auto* table = Peek<ZcDbSymbolTable>(g.code == 2 ? db->blockTableId() : db->dimStyleTableId()))
            table->getAt(From_Utf8(g.value).c_str(), id);
        return id;
    }

private:
    bool mDimension = false;
    bool mStyled = false;
    bool mReference = false;
};

}  // namespace

bool Names_Dim_Style(const std::vector<ZcDbRawGroup>& groups)
{
    for (const ZcDbRawGroup& g : groups)
        if (g.code == 100 && Is_Dim_Style_Data(g.value)) return true;
    return false;
}

std::string Dim_Style_Name(const std::vector<ZcDbRawGroup>& groups)
{
    const auto [begin, end] = Dim_Style_Data(groups);
    for (size_t i = begin; i < end; ++i)
        if (groups[i].code == 3) return groups[i].value;
    return "Standard";
}

void Set_Dim_Style_Name(std::vector<ZcDbRawGroup>& groups, const std::string& name)
{
    const auto [begin, end] = Dim_Style_Data(groups);
    for (size_t i = begin; i < end; ++i)
        if (groups[i].code == 3) {
            groups[i].value = name;
            return;
        }
    groups.insert(groups.begin() + long(end), {3, name});
}

const std::vector<ZcDbRawGroup>& Naming_Dim_Style(const std::vector<ZcDbRawGroup>& groups, ZcDbObjectId style,
                                                 std::vector<ZcDbRawGroup>& named)
{
    auto* record = Peek<ZcDbDimStyleTableRecord>(style);
    if (record == nullptr) return groups;
    named = groups;
    Set_Dim_Style_Name(named, To_Utf8(record->name()));
    return named;
}

ZcDbObjectId Pointed_Dim_Style(const ZcDbDatabase* db, ZcDbObjectId pointed, const wchar_t* name)
{
    if (!pointed.isNull() && !pointed.isErased() && (db == nullptr || pointed.database() == db)) return pointed;
    ZcDbObjectId id;
    if (db != nullptr)
        if (auto* table = Peek<ZcDbDimStyleTable>(db->dimStyleTableId())) table->getAt(name, id);
    return id;
}

void Raw_Groups_Out(ZcDbDwgFiler* filer, const std::vector<ZcDbRawGroup>& groups, const ZcDbDatabase* db)
{
    const bool ids = Files_Handles_As_Ids(filer);
    Named_Records records;
    filer->writeUInt64(groups.size());
    for (const ZcDbRawGroup& g : groups) {
        filer->writeInt16(g.code);
        Bytes_Out(filer, g.value);
        if (!ids) continue;
        if (Names_Object(g.code)) Id_Out(filer, g.code, Id_Of_Handle_Text(db, g.value));
        else if (records.names(g)) filer->writeHardPointerId(Named_Records::record(g, db));
    }
}

Zcad::ErrorStatus Raw_Groups_In(ZcDbDwgFiler* filer, std::vector<ZcDbRawGroup>& groups)
{
    const bool ids = Files_Handles_As_Ids(filer);
    Named_Records records;
    uint64_t count = 0;
    Zcad::ErrorStatus es = filer->readUInt64(&count);
    groups.clear();
    for (uint64_t i = 0; es == Zcad::eOk && i < count; ++i) {
        ZcDbRawGroup g;
        es = filer->readInt16(&g.code);
        if (es == Zcad::eOk) es = Bytes_In(filer, g.value);
        if (es == Zcad::eOk && ids && Names_Object(g.code)) {
            g.value = Copied_Handle(g.value, Id_In(filer, g.code));
        } else if (es == Zcad::eOk && ids && records.names(g)) {
            ZcDbHardPointerId named;
            filer->readHardPointerId(&named);
            if (auto* record = Peek<ZcDbSymbolTableRecord>(named)) g.value = To_Utf8(record->name());
        }
        groups.push_back(std::move(g));
    }
    return es != Zcad::eOk ? es : filer->filerStatus();
}

void Packed_Raw_Groups_Out(ZcDbDwgFiler* filer, const ZcDbPackedRawGroups& groups, const ZcDbDatabase* db)
{
    if (!Files_Handles_As_Ids(filer)) return Bytes_Out(filer, groups.bytes());
    std::vector<ZcDbRawGroup> unpacked;
    for (const ZcDbPackedRawGroups::Group g : groups) unpacked.push_back({g.code, std::string(g.value)});
    Raw_Groups_Out(filer, unpacked, db);
}

Zcad::ErrorStatus Packed_Raw_Groups_In(ZcDbDwgFiler* filer, ZcDbPackedRawGroups& groups)
{
    if (!Files_Handles_As_Ids(filer)) {
        std::string bytes;
        const Zcad::ErrorStatus es = Bytes_In(filer, bytes);
        groups.setBytes(std::move(bytes));
        return es;
    }
    std::vector<ZcDbRawGroup> unpacked;
    const Zcad::ErrorStatus es = Raw_Groups_In(filer, unpacked);
    groups.clear();
    for (const ZcDbRawGroup& g : unpacked) groups.push_back(g.code, g.value);
    return es;
}

std::string Raw_Real(double value)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

}  // namespace platform
