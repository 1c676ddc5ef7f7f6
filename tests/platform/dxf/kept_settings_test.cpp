// What a drawing file keeps of the drawing it was read from, saved elsewhere or copied into
// another drawing (kept_settings.dxf): its units; its dimensions' styles, by the record each
// points at, so that a renamed style renames its dimensions and a copy carries the style's
// settings under its name, and "Standard" for a style the file does not define; its images,
// named as found from the folder of the file written, and drawn from where they were found; the
// same of the kinds kept as read that name a dimension style (kept_dimension_kinds.dxf).
// ezdxf reads each file and its audit finds nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "db/dbblkref.h"
#include "db/dbdict.h"
#include "db/dbdim.h"
#include "db/dbimage.h"
#include "db/gi_recorder.h"
#include "db/idmap.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dxf_test_support.h"
#include "win/machine.h"
#include "win/win_files.h"

namespace platform::dxf_test {
namespace {

namespace fs = std::filesystem;

class Kept_Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_root_ = Machine::instance().root();
        fs::remove_all(root_);
        Machine::instance().set_root(root_);
        const fs::path folder = To_Host_Path(L"C:\\图纸");
        fs::create_directories(folder);
        fs::copy_file(Fixture(fixture_), folder / "样图.dxf");
        std::ofstream(folder / "图片 素材.png") << "picture";
        ASSERT_EQ(drawing_.readDwgFile(L"C:\\图纸\\样图.dxf"), Zcad::eOk);
    }
    void TearDown() override
    {
        Machine::instance().set_root(previous_root_);
        fs::remove_all(root_);
    }

    // The check's lines of a drawing saved at path (a path of the machine), without the path.
    static std::string Saved(ZcDbDatabase& db, const wchar_t* path)
    {
        const fs::path file = To_Host_Path(path);
        fs::create_directories(file.parent_path());
        EXPECT_EQ(db.saveAs(path), Zcad::eOk);
        std::string output;
        Run_Command(Oracle("kept_settings_check.py") + " " + Quoted(file.string()) + " 2>&1 | grep -v findfont",
                    output);
        std::string lines;
        for (size_t at = 0; at < output.size();) {
            const size_t end = std::min(output.find('\n', at), output.size());
            const std::string line = output.substr(at, end - at);
            const size_t colon = line.find(": ");
            lines += (colon == std::string::npos ? line : line.substr(colon + 2)) + "\n";
            at = end + 1;
        }
        return lines;
    }

    ZcDbObjectIdArray Model_Space() const
    {
        ZcDbObjectIdArray ids;
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(drawing_.modelSpaceId(), ZcDb::kForRead);
        for (ZcDbObjectId id : space->entityIds())
            ids.append(id);
        return ids;
    }

    // The drawing's "Standard" dimension and multileader styles renamed `to`, as the
    // drawing-file exports do around a copy; the dimension style's id.
    ZcDbObjectId Rename_Standard(const wchar_t* from = L"Standard", const wchar_t* to = L"KV261208231430")
    {
        const ZcDbObjectId standard = Record_Id(drawing_.dimStyleTableId(), from);
        {
            ZcDbObjectPointer<ZcDbDimStyleTableRecord> style(standard, ZcDb::kForWrite);
            EXPECT_EQ(style.openStatus(), Zcad::eOk);
            if (style.openStatus() == Zcad::eOk) style->setName(to);
        }
        ZcDbObjectPointer<ZcDbDictionary> named(drawing_.namedObjectsDictionaryId(), ZcDb::kForRead);
        ZcDbObjectId multileader_styles;
        if (named.openStatus() == Zcad::eOk && named->getAt(L"ACAD_MLEADERSTYLE", multileader_styles) == Zcad::eOk) {
            ZcDbObjectPointer<ZcDbDictionary> styles(multileader_styles, ZcDb::kForWrite);
            if (styles.openStatus() == Zcad::eOk && styles->has(from)) styles->setName(from, to);
        }
        return standard;
    }

    // The entities written out by wblock, that drawing inserted into a new drawing as a block
    // and placed in its model space.
    static std::unique_ptr<ZcDbDatabase> Inserted_As_Block(ZcDbDatabase& source, const ZcDbObjectIdArray& ids)
    {
        ZcDbDatabase* out = nullptr;
        EXPECT_EQ(source.wblock(out, ids, ZcGePoint3d::kOrigin), Zcad::eOk);
        std::unique_ptr<ZcDbDatabase> written(out), copy = std::make_unique<ZcDbDatabase>(true, true);
        ZcDbObjectId block_id;
        EXPECT_EQ(copy->insert(block_id, L"BK261208231430", written.get(), true), Zcad::eOk);
        ZcDbObjectPointer<ZcDbBlockTableRecord> model(copy->modelSpaceId(), ZcDb::kForWrite);
        auto* reference = new ZcDbBlockReference(ZcGePoint3d::kOrigin, block_id);
        EXPECT_EQ(model->appendZcDbEntity(reference), Zcad::eOk);
        reference->close();
        return copy;
    }

    const char* fixture_ = "kept_settings.dxf";
    const fs::path root_ = fs::temp_directory_path() / ("korvel_kept_settings_" + std::to_string(::getpid()));
    fs::path previous_root_;
    ZcDbDatabase drawing_{false, true};
};

TEST_F(Kept_Settings, SavedElsewhereTheDrawingKeepsUnitsStylesAndImages)
{
    const std::string warnings = Listed(Dxf_Last_Report().warnings);
    EXPECT_NE(warnings.find("dimension style '旧 样式' is not defined; 'Standard' stands"), std::string::npos)
        << warnings;
    EXPECT_EQ(Saved(drawing_, L"C:\\出图\\另存.dxf"),
              "audit []\n"
              "units 1 0 4 3 1 2\n"
              "图像 IMAGE ..\\图纸\\图片 素材.png found\n"
              "外图 IMAGE C:\\素材\\标志.png lost\n"
              "无名 DIMENSION Standard DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text 300\n"
              "未定义 DIMENSION Standard DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text 300\n"
              "标准 DIMENSION Standard DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text 300\n"
              "甲 DIMENSION 标注 甲 DIMLFAC 2 DIMTXT 2.5 DIMCLRT 0 text 200\n");
}

TEST_F(Kept_Settings, ImagesAreNamedAsFoundFromTheFolderOfTheFileWritten)
{
    const struct {
        const wchar_t* file;
        const char* image;
    } cases[] = {
        {L"C:\\图纸\\副本.dxf", "图片 素材.png"},
        {L"C:\\图纸\\子 目录\\深处.dxf", "..\\图片 素材.png"},
        {L"C:\\出图\\另存.dxf", "..\\图纸\\图片 素材.png"},
        // No relative path leads to another drive.
        {L"D:\\外盘\\另存.dxf", "C:\\图纸\\图片 素材.png"},
        // Each save starts from where the drawing was read, whatever it was saved as since.
        {L"C:\\出图\\再存.dxf", "..\\图纸\\图片 素材.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(To_Utf8(c.file));
        const std::string lines = Saved(drawing_, c.file);
        EXPECT_NE(lines.find(std::string("图像 IMAGE ") + c.image + " "), std::string::npos) << lines;
        EXPECT_NE(lines.find("外图 IMAGE C:\\素材\\标志.png lost"), std::string::npos) << lines;
    }
}

// The picture files the drawing's images draw from.
std::vector<std::wstring> Drawn_Pictures(ZcDbObjectId space_id)
{
    std::vector<std::wstring> pictures;
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(space_id, ZcDb::kForRead);
    for (ZcDbObjectId id : space->entityIds()) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        GiRecorder recorder;
        if (ZcDbRasterImage::cast(entity.object()) == nullptr || !recorder.run(entity.object())) continue;
        for (const Gi_Record& image : recorder.ofKind(Gi_Record::kImage))
            pictures.push_back(image.image.sourceFile);
    }
    return pictures;
}

TEST_F(Kept_Settings, ImagesDrawFromWhereTheyWereFoundAfterASaveElsewhereAndInACopy)
{
    const std::vector<std::wstring> found{L"C:\\图纸\\图片 素材.png", L"C:\\素材\\标志.png"};
    EXPECT_EQ(Drawn_Pictures(drawing_.modelSpaceId()), found);
    Saved(drawing_, L"C:\\出图\\另存.dxf");
    EXPECT_EQ(Drawn_Pictures(drawing_.modelSpaceId()), found);

    ZcDbDatabase* copy = nullptr;
    ZcDbObjectIdArray ids = Model_Space();
    ASSERT_EQ(drawing_.wblock(copy, ids, ZcGePoint3d::kOrigin), Zcad::eOk);
    EXPECT_EQ(Drawn_Pictures(copy->modelSpaceId()), found);
    delete copy;
}

TEST_F(Kept_Settings, ACopyTakesTheRenamedStylesSettingsAndFindsTheImageFromItsFolder)
{
    // The style renamed around the copy: its dimensions follow.
    const ZcDbObjectId standard = Rename_Standard();
    ZcDbObjectIdArray ids = Model_Space();
    for (ZcDbObjectId id : ids) {
        ZcDbObjectPointer<ZcDbDimension> dim(id, ZcDb::kForRead);
        if (dim.openStatus() != Zcad::eOk) continue;
        const bool own = dim->dimensionStyle() == standard;
        EXPECT_EQ(own, std::wstring(dim->dimensionStyleName()) == L"KV261208231430") << To_Utf8(dim->dimensionStyleName());
    }

    std::unique_ptr<ZcDbDatabase> copy = Inserted_As_Block(drawing_, ids);
    EXPECT_EQ(Saved(*copy, L"C:\\出图\\块 一\\副本.dxf"),
              "audit []\n"
              "units 4 1 2 4 0 0\n"
              "图像 IMAGE ..\\..\\图纸\\图片 素材.png found\n"
              "外图 IMAGE C:\\素材\\标志.png lost\n"
              "无名 DIMENSION KV<time> DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text 300\n"
              "未定义 DIMENSION KV<time> DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text 300\n"
              "标准 DIMENSION KV<time> DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text 300\n"
              "甲 DIMENSION 标注 甲 DIMLFAC 2 DIMTXT 2.5 DIMCLRT 0 text 200\n");
}

// The kinds kept as read that name their dimension style by name (arc and large radial
// dimensions, a tolerance), beside a leader and a multileader, each in the drawing's own
// "Standard" style (kept_dimension_kinds.dxf).
class Kept_Dimension_Kinds : public Kept_Settings {
protected:
    Kept_Dimension_Kinds() { fixture_ = "kept_dimension_kinds.dxf"; }

    // The check's lines of every kind, in "Standard" under this name.
    static std::string Kinds_In(const std::string& standard)
    {
        const std::string settings = " DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text ";
        return "audit []\n"
               "units 4 1 2 4 0 0\n"
               "公差 TOLERANCE " + standard + settings + "-\n"
               "多重引线 MULTILEADER " + standard + " CHAR_HEIGHT 6\n"
               "大半径 LARGE_RADIAL_DIMENSION " + standard + settings + "-\n"
               "引线 LEADER " + standard + settings + "-\n"
               "弧长 ARC_DIMENSION " + standard + settings + "94,25\n"
               "无名弧长 ARC_DIMENSION " + standard + settings + "94,25\n"
               "未定义弧长 ARC_DIMENSION " + standard + settings + "94,25\n"
               "甲弧长 ARC_DIMENSION 标注 甲 DIMLFAC 2 DIMTXT 2.5 DIMCLRT 0 text 62,83\n";
    }
};

TEST_F(Kept_Dimension_Kinds, SavedTheyNameTheirStyleAndAnUndefinedOneReadsAsStandard)
{
    const std::string warnings = Listed(Dxf_Last_Report().warnings);
    EXPECT_NE(warnings.find("dimension style '旧 样式' is not defined; 'Standard' stands"), std::string::npos)
        << warnings;
    EXPECT_EQ(Saved(drawing_, L"C:\\出图\\另存.dxf"), Kinds_In("Standard"));
}

TEST_F(Kept_Dimension_Kinds, EveryCopyTakesTheRenamedStylesSettingsUnderItsName)
{
    const ZcDbObjectId standard = Rename_Standard();
    const ZcDbObjectIdArray ids = Model_Space();
    const struct {
        const char* road;
        std::function<std::unique_ptr<ZcDbDatabase>()> copy;
    } roads[] = {
        {"wblock",
         [&] {
             ZcDbDatabase* out = nullptr;
             EXPECT_EQ(drawing_.wblock(out, ids, ZcGePoint3d::kOrigin), Zcad::eOk);
             return std::unique_ptr<ZcDbDatabase>(out);
         }},
        {"wblockCloneObjects",
         [&] {
             auto copy = std::make_unique<ZcDbDatabase>(true, true);
             ZcDbIdMapping map;
             EXPECT_EQ(drawing_.wblockCloneObjects(ids, copy->modelSpaceId(), map, ZcDb::kDrcIgnore), Zcad::eOk);
             return copy;
         }},
        {"insert", [&] { return Inserted_As_Block(drawing_, ids); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        std::unique_ptr<ZcDbDatabase> copy = road.copy();
        ASSERT_TRUE(copy);
        EXPECT_EQ(Saved(*copy, L"C:\\出图\\副本 一.dxf"), Kinds_In("KV<time>"));
    }
    // The drawing itself names the style as it reads now, until it is given its name back.
    EXPECT_EQ(Saved(drawing_, L"C:\\出图\\改名.dxf"), Kinds_In("KV<time>"));
    EXPECT_EQ(Rename_Standard(L"KV261208231430", L"Standard"), standard);
    EXPECT_EQ(Saved(drawing_, L"C:\\出图\\复名.dxf"), Kinds_In("Standard"));
}

}  // namespace
}  // namespace platform::dxf_test
