// Columns and background fills of multiline texts in the forms other programs write them
// (tests/fixtures/gen_mtext_columns.py): read as ezdxf reads them, and kept on save for us and
// for ezdxf (Debian's and the newer one).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "db/dbents.h"
#include "db/dbmtext.h"
#include "db/dbsymtb.h"
#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"
#include "ink_compare.h"

namespace platform::dxf_test {
namespace {

std::string Number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// One line per multiline text of model space, as tests/fixtures/dxf/mtext_columns_dump.py
// prints what ezdxf reads.
std::string Dump(ZcDbDatabase* db)
{
    std::string out;
    ZcDbBlockTableRecord* space = nullptr;
    if (zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return out;
    for (ZcDbObjectId id : space->entityIds()) {
        ZcDbObjectPointer<ZcDbMText> m(id, ZcDb::kForRead);
        if (m.openStatus() != Zcad::eOk) continue;
        std::string columns = "-";
        if (m->columnType() != ZcDbMText::kNoColumns) {
            std::string heights;
            for (double h : m->columnHeights()) heights += (heights.empty() ? "" : "/") + Number(h);
            columns = std::to_string(int(m->columnType())) + "," + std::to_string(m->columnCount()) + "," +
                      Number(m->columnWidth()) + "," + Number(m->columnGutterWidth()) + "," +
                      (m->columnAutoHeight() ? "1," : "0,") + (heights.empty() ? "none" : heights);
        }
        std::string bg = "-";
        if (m->backgroundFlags() != 0) {
            const ZcCmColor c = m->backgroundFillColor();
            char color[16] = "-";
            if (c.isByColor()) std::snprintf(color, sizeof color, "#%06X", unsigned(c.trueColor()));
            else if (!c.isNone()) std::snprintf(color, sizeof color, "%d", c.colorIndex());
            bg = std::to_string(m->backgroundFlags()) + "," + color + "," + Number(m->backgroundScaleFactor()) + "," +
                 (m->backgroundTransparency() ? std::to_string(m->backgroundTransparency()) : "-");
        }
        out += "mtext columns=" + columns + " defined=" + Number(m->height()) + " bg=" + bg +
               " chars=" + std::to_string(std::wstring(m->contentsConst()).size()) + "\n";
    }
    space->close();
    return out;
}

// ezdxf's reading of a file (with the newer ezdxf when `site` names it).
std::string Ezdxf_Dump(const std::string& path, const std::string& site = "")
{
    std::string output;
    const std::string env = site.empty() ? "" : "PYTHONPATH=" + Quoted(site) + " ";
    EXPECT_EQ(Run_Command(env + Oracle("mtext_columns_dump.py") + " " + Quoted(path), output), 0) << output;
    return output;
}

int Count_Mtext_Records(const std::string& path)
{
    std::string output;
    Run_Command("grep -c '^MTEXT' " + Quoted(path), output);
    return std::atoi(output.c_str());
}

// Static, dynamic of automatic and of manual height, "\N" breaks: as ezdxf reads them, from the
// R2018 embedded object and from the R2000 extended data (whose later columns join the first).
// The reference's column groups read as ezdxf reads the same text from the embedded object.
TEST(MTextColumnsDxf, ColumnsAndBackgroundsReadAsEzdxfReadsThem)
{
    for (const char* name : {"mtext_columns.dxf", "mtext_columns_r2000.dxf", "mtext_background.dxf"}) {
        SCOPED_TRACE(name);
        std::string error;
        auto db = Read(Fixture(name), &error);
        ASSERT_TRUE(db) << error;
        EXPECT_EQ(Dump(db.get()), Ezdxf_Dump(Fixture(name)));
    }
    auto groups = Read(Fixture("mtext_columns_groups.dxf"));
    ASSERT_TRUE(groups);
    const std::string embedded = Ezdxf_Dump(Fixture("mtext_columns.dxf"));
    const size_t third = embedded.find("mtext columns=2,3,40,5,0,20/40/0");
    ASSERT_NE(third, std::string::npos) << embedded;
    EXPECT_EQ(Dump(groups.get()), embedded.substr(third, embedded.find('\n', third) + 1 - third));
}

// A saved copy keeps the columns and the fills: we, Debian's ezdxf and the newer one read it as
// the original; the later columns of the R2000 form are in the text itself, not entities left
// over; every handle is sound.
TEST(MTextColumnsDxf, ASavedCopyKeepsColumnsAndBackgrounds)
{
    const std::string newer = korvel_test::Newer_Ezdxf();
    for (const char* name : {"mtext_columns.dxf", "mtext_columns_r2000.dxf", "mtext_columns_groups.dxf",
                             "mtext_background.dxf"}) {
        SCOPED_TRACE(name);
        auto db = Read(Fixture(name));
        ASSERT_TRUE(db);
        const std::string ours = Dump(db.get());
        const std::string path = Temp_Path(std::string("副本_") + name);
        ASSERT_EQ(Write_Dxf_File(db.get(), Wide(path)), Zcad::eOk);
        EXPECT_TRUE(Handle_Problems(path).empty());
        auto back = Read(path);
        ASSERT_TRUE(back);
        EXPECT_EQ(Dump(back.get()), ours);
        EXPECT_EQ(Ezdxf_Dump(path), ours);
        if (!newer.empty()) {
            EXPECT_EQ(Ezdxf_Dump(path, newer), ours);
        }
        EXPECT_EQ(Count_Mtext_Records(path), int(std::count(ours.begin(), ours.end(), '\n')));
    }
}

}  // namespace
}  // namespace platform::dxf_test
