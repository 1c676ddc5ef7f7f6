// The DXF filers that format what an object files as groups (code and value text, as a drawing
// file holds them): one keeps the groups, so that they can be written back without the object's
// class; the DXF writer's filer writes them into the drawing's stream.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/dbproxy.h"
#include "db/filer.h"
#include "db/group_text.h"

namespace platform {

// Writes each group through put(); reads nothing.
class Group_Text_Filer : public ZcDbDxfFiler {
public:
    explicit Group_Text_Filer(ZcDbDatabase* db) : mDb(db) {}

    Zcad::ErrorStatus filerStatus() const override { return mStatus; }
    ZcDb::FilerType filerType() const override { return ZcDb::kFileFiler; }
    void setFilerStatus(Zcad::ErrorStatus status) override { mStatus = status; }
    void resetFilerStatus() override { mStatus = Zcad::eOk; }
    ZcDbDatabase* database() const override { return mDb; }

    Zcad::ErrorStatus readResBuf(resbuf*) override { return Zcad::eNotApplicable; }
    void pushBackItem() override {}
    bool atEOF() override { return true; }
    bool atEndOfObject() override { return true; }
    bool atExtendedData() override { return false; }
    bool atSubclassData(const wchar_t*) override { return false; }

    Zcad::ErrorStatus writeResBuf(const resbuf& rb) override;
    Zcad::ErrorStatus writeObjectId(ZcDb::DxfCode code, const ZcDbObjectId& id) override;
    Zcad::ErrorStatus writeString(ZcDb::DxfCode code, const wchar_t* value) override;
    Zcad::ErrorStatus writeBool(ZcDb::DxfCode code, bool value) override { return integer(code, value ? 1 : 0); }
    Zcad::ErrorStatus writeInt8(ZcDb::DxfCode code, int8_t value) override { return integer(code, value); }
    Zcad::ErrorStatus writeInt16(ZcDb::DxfCode code, int16_t value) override { return integer(code, value); }
    Zcad::ErrorStatus writeUInt16(ZcDb::DxfCode code, uint16_t value) override { return integer(code, value); }
    Zcad::ErrorStatus writeInt32(ZcDb::DxfCode code, int32_t value) override { return integer(code, value); }
    Zcad::ErrorStatus writeUInt32(ZcDb::DxfCode code, uint32_t value) override { return integer(code, value); }
    Zcad::ErrorStatus writeInt64(ZcDb::DxfCode code, int64_t value) override { return integer(code, value); }
    Zcad::ErrorStatus writeDouble(ZcDb::DxfCode code, double value, int) override { return real(code, value); }
    Zcad::ErrorStatus writeHandle(ZcDb::DxfCode code, const ZcDbHandle& value) override;
    Zcad::ErrorStatus writeBytes(ZcDb::DxfCode code, const void* data, size_t size) override;
    Zcad::ErrorStatus writePoint2d(ZcDb::DxfCode code, const ZcGePoint2d& v, int) override { return point2d(code, v.x, v.y); }
    Zcad::ErrorStatus writePoint3d(ZcDb::DxfCode code, const ZcGePoint3d& v, int) override { return point(code, v.x, v.y, v.z); }
    Zcad::ErrorStatus writeVector2d(ZcDb::DxfCode code, const ZcGeVector2d& v, int) override { return point2d(code, v.x, v.y); }
    Zcad::ErrorStatus writeVector3d(ZcDb::DxfCode code, const ZcGeVector3d& v, int) override { return point(code, v.x, v.y, v.z); }
    Zcad::ErrorStatus writeScale3d(ZcDb::DxfCode code, const ZcGeScale3d& v, int) override { return point(code, v.sx, v.sy, v.sz); }

protected:
    // One group: its code and its value line.
    virtual void put(int code, std::string_view value) = 0;

private:
    bool valid(int code);
    Zcad::ErrorStatus integer(int code, int64_t value);
    Zcad::ErrorStatus real(int code, double value);
    Zcad::ErrorStatus point(int code, double x, double y, double z);
    Zcad::ErrorStatus point2d(int code, double x, double y);

    ZcDbDatabase* mDb;
    Zcad::ErrorStatus mStatus = Zcad::eOk;
};

// Keeps the groups.
class Raw_Group_Filer : public Group_Text_Filer {
public:
    using Group_Text_Filer::Group_Text_Filer;

    std::vector<ZcDbRawGroup> take() { return std::move(mGroups); }

private:
    void put(int code, std::string_view value) override { mGroups.push_back({static_cast<int16_t>(code), std::string(value)}); }

    std::vector<ZcDbRawGroup> mGroups;
};

}  // namespace platform
