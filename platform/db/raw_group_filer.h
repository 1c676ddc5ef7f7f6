// A DXF filer that keeps what an object files as groups (code and value text, as a drawing
// file holds them), so that the groups can be kept and written back without the object's class.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/dbproxy.h"
#include "db/filer.h"

namespace platform {

// A text as a value line holds it (UTF-8): control characters in caret notation ("^J" a line
// feed, "^I" a tab) and a caret as "^ ", as drawing files write them.
std::string Caret_Encoded(std::wstring_view text);
// The text a value line in caret notation stands for (a "^@" is kept as it stands).
std::wstring Caret_Decoded(std::wstring_view line);

class Raw_Group_Filer : public ZcDbDxfFiler {
public:
    explicit Raw_Group_Filer(ZcDbDatabase* db) : mDb(db) {}

    const std::vector<ZcDbRawGroup>& groups() const { return mGroups; }
    std::vector<ZcDbRawGroup> take() { return std::move(mGroups); }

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
    Zcad::ErrorStatus writeDouble(ZcDb::DxfCode code, double value, int) override;
    Zcad::ErrorStatus writeHandle(ZcDb::DxfCode code, const ZcDbHandle& value) override;
    Zcad::ErrorStatus writeBytes(ZcDb::DxfCode code, const void* data, size_t size) override;
    Zcad::ErrorStatus writePoint2d(ZcDb::DxfCode code, const ZcGePoint2d& value, int) override;
    Zcad::ErrorStatus writePoint3d(ZcDb::DxfCode code, const ZcGePoint3d& value, int) override;
    Zcad::ErrorStatus writeVector2d(ZcDb::DxfCode code, const ZcGeVector2d& value, int) override;
    Zcad::ErrorStatus writeVector3d(ZcDb::DxfCode code, const ZcGeVector3d& value, int) override;
    Zcad::ErrorStatus writeScale3d(ZcDb::DxfCode code, const ZcGeScale3d& value, int) override;

private:
    bool valid(int code);
    void put(int code, std::string value);
    Zcad::ErrorStatus integer(int code, int64_t value);
    Zcad::ErrorStatus real(int code, double value);
    Zcad::ErrorStatus point(int code, double x, double y, double z);
    Zcad::ErrorStatus point2d(int code, double x, double y);

    ZcDbDatabase* mDb;
    std::vector<ZcDbRawGroup> mGroups;
    Zcad::ErrorStatus mStatus = Zcad::eOk;
};

}  // namespace platform
