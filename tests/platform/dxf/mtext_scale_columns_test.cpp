// Column data that R2010 and R2013 writers keep for an annotation scale counts only for the
// representation the text's own groups describe: the one its annotation context data shows
// (tests/fixtures/gen_mtext_scale_context.py), else the scale in force
// (tests/fixtures/gen_mtext_scale_columns.py). Another scale's column width does not wrap
// the text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "db/dbmtext.h"
#include "db/dbsymtb.h"
#include "dxf/dxf_mtext.h"
#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"

namespace platform::dxf_test {
namespace {

// A text of model space, by the y of its insertion point, and what it should hold.
struct Text_Case {
    double y;
    const char* what;
    double width;
    double column_width;  // of its dynamic columns; 0: no columns
};

void Expect_Texts(const std::string& path, const std::vector<Text_Case>& cases)
{
    std::string error;
    SCOPED_TRACE(path);
    auto db = Read(path, &error);
    ASSERT_TRUE(db) << error;
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId());
    ASSERT_EQ(space.openStatus(), Zcad::eOk);
    size_t seen = 0;
    for (ZcDbObjectId id : space->entityIds()) {
        ZcDbObjectPointer<ZcDbMText> m(id);
        if (m.openStatus() != Zcad::eOk) continue;
        for (const Text_Case& c : cases) {
            if (std::fabs(m->location().y - c.y) > 1e-9) continue;
            SCOPED_TRACE(c.what);
            ++seen;
            EXPECT_NEAR(m->width(), c.width, 1e-9);
            if (c.column_width > 0) {
                EXPECT_EQ(m->columnType(), ZcDbMText::kDynamicColumns);
                EXPECT_NEAR(m->columnWidth(), c.column_width, 1e-9);
            } else {
                EXPECT_EQ(m->columnType(), ZcDbMText::kNoColumns);
            }
        }
    }
    EXPECT_EQ(seen, cases.size());
}

const std::vector<Text_Case> kScaleInForceCases = {
    {100, "annotative, data for 1:1 while 1:100 is in force", 159.18, 0},
    {80, "annotative, data for 1:100, the scale in force", 159.18, 95.814},
    {60, "not annotative, data for 1:100", 159.18, 0},
    {40, "data without a scale", 159.18, 95.814},
};

TEST(MTextScaleColumns, OnlyTheDataOfTheScaleInForceApplies)
{
    Expect_Texts(Fixture("mtext_scale_columns.dxf"), kScaleInForceCases);
}

// No $CANNOSCALE: the context data tells which representation the groups describe, with the
// key before the block or, as the host writes it, inside it with the scale's name; a text
// without context data takes the dictionary variable CANNOSCALE.
const std::vector<Text_Case> kContextCases = {
    {400, "the 1:40 representation, data for 1:1", 1591.8, 0},
    {100, "the 1:1 representation, data for 1:1", 39.795, 30},
    {700, "the 1:40 representation, data for 1:1 keyed in the block", 1591.8, 0},
    {250, "the 1:1 representation, data for 1:1 keyed in the block", 39.795, 30},
    {50, "no context data, data for CANNOSCALE 1:1 keyed in the block", 39.795, 30},
    {550, "no context data, data for 1:40 keyed in the block", 39.795, 0},
};

TEST(MTextScaleColumns, TheContextDataNamesTheRepresentationOfTheGroups)
{
    Expect_Texts(Fixture("mtext_scale_context.dxf"), kContextCases);
}

// Where the key stands: inside its block (anywhere, the scale in the same string or the next),
// or before the blocks it governs; a key inside a block governs that block only.
TEST(MTextScaleColumns, TheKeyIsReadWhereverItStands)
{
    using Groups = std::vector<DxfGroup>;
    const DxfGroup acad{1001, "ACAD", 0}, begin{1000, "ACAD_MTEXT_COLUMN_INFO_BEGIN", 0},
        end{1000, "ACAD_MTEXT_COLUMN_INFO_END", 0}, one{1000, "ACAD_MTEXT_CONTEXT_DATA_SCALE_KEY: 1:1", 0},
        key{1000, "ACAD_MTEXT_CONTEXT_DATA_SCALE_KEY", 0}, name{1000, "1:1", 0};
    const Groups info = {{1070, "75", 0}, {1070, "2", 0}, {1070, "48", 0}, {1040, "958.14", 0}};
    const Groups height = {{1000, "ACAD_MTEXT_DEFINED_HEIGHT_BEGIN", 0}, {1070, "46", 0}, {1040, "300", 0},
                           {1000, "ACAD_MTEXT_DEFINED_HEIGHT_END", 0}};
    auto join = [](std::initializer_list<Groups> parts) {
        Groups all;
        for (const Groups& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const struct {
        const char* what;
        Groups xdata;
        bool own_info, own_height;  // the text's own: the width, the defined height
    } cases[] = {
        {"one string, first in the block", join({{acad, begin, one}, info, {end}}), false, false},
        {"one string, last in the block", join({{acad, begin}, info, {one, end}}), false, false},
        {"key and name inside the block", join({{acad, begin}, info, {key, name, end}}), false, false},
        {"key and name before the block", join({{acad, key, name, begin}, info, {end}}), false, false},
        {"one string before the block", join({{acad, one, begin}, info, {end}}), false, false},
        {"before the blocks, up to the next key", join({{acad, key, name, begin}, info, {end}, height}), false, false},
        {"inside a block, that block only", join({{acad, begin, one}, info, {end}, height}), false, true},
        {"no key", join({{acad, begin}, info, {end}, height}), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DxfSpan xdata(c.xdata.data(), c.xdata.data() + c.xdata.size());
        const Mtext_Column_Xdata own = Read_Mtext_Column_Xdata(xdata), kept = Read_Mtext_Column_Xdata(xdata, "1:1");
        EXPECT_EQ(own.width, c.own_info ? 958.14 : 0.0);
        EXPECT_EQ(kept.width, c.own_info ? 0.0 : 958.14);
        EXPECT_EQ(own.has_defined_height, c.own_height);
        EXPECT_EQ(Mtext_Column_Scales(xdata), c.own_info && c.own_height ? std::vector<std::string>()
                                                                           : std::vector<std::string>{"1:1"});
    }
}

// The "ACAD" extended data of each multiline text of a file, by handle: its groups, reals as
// numbers.
std::map<std::string, std::vector<std::string>> Acad_Xdata(const std::string& path)
{
    namespace check = korvel_test::dxf_handle_check_detail;
    const std::string text = Read_Text(path);
    std::map<std::string, std::vector<std::string>> texts;
    std::vector<std::string>* groups = nullptr;
    std::string type;
    bool acad = false;
    for (const check::Group& g : check::Groups(text)) {
        const std::string value(check::Trim(g.value));
        if (g.code == 0) type = value, groups = nullptr, acad = false;
        if (type != "MTEXT") continue;
        if (g.code == 5 && groups == nullptr) groups = &texts[value];
        if (g.code == 1001) acad = value == "ACAD";
        if (groups && acad && g.code >= 1000 && g.code != 1001)
            groups->push_back(std::to_string(g.code) + " " +
                              (g.code == 1040 ? std::to_string(std::strtod(value.c_str(), nullptr)) : value));
    }
    return texts;
}

// The copy of a fixture (in the temporary folder).
std::string Copy_Of(const char* fixture)
{
    std::string error;
    auto db = Read(Fixture(fixture), &error);
    const std::string copy = Temp_Path(std::string("副本_") + fixture);
    if (!db) {
        ADD_FAILURE() << error;
        return copy;
    }
    EXPECT_EQ(Write_Dxf_File(db.get(), Wide(copy)), Zcad::eOk);
    return copy;
}

// A copy keeps the column data as read, keys included, and adds none of the text's own where
// the kept data gives its columns: the copy reads back the same. (The copy names no $CANNOSCALE:
// a text that took the data of the header's scale has it as its own there.)
TEST(MTextScaleColumns, TheCopyKeepsTheDataAsRead)
{
    const std::string copy = Copy_Of("mtext_scale_context.dxf");
    const auto original = Acad_Xdata(Fixture("mtext_scale_context.dxf"));
    EXPECT_EQ(original.size(), kContextCases.size());
    EXPECT_EQ(Acad_Xdata(copy), original);
    Expect_Texts(copy, kContextCases);
    const std::string in_force = Copy_Of("mtext_scale_columns.dxf");
    Expect_Texts(in_force, kScaleInForceCases);
    for (const std::string& path : {copy, in_force}) std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform::dxf_test
