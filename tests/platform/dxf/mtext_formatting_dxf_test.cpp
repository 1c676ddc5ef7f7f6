// Multiline texts with format codes (tests/fixtures/gen_mtext_formatting.py) keep their codes as
// they were written when the drawing is saved, for us and for ezdxf.
#include <gtest/gtest.h>

#include <string>

#include "db/dbents.h"
#include "db/dbmtext.h"
#include "db/dbsymtb.h"
#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"

namespace platform::dxf_test {
namespace {

// The contents of the multiline texts of model space, one a line (UTF-8).
std::string Contents(ZcDbDatabase* db)
{
    std::string out;
    ZcDbBlockTableRecord* space = nullptr;
    if (zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return out;
    for (ZcDbObjectId id : space->entityIds()) {
        ZcDbObjectPointer<ZcDbMText> m(id, ZcDb::kForRead);
        if (m.openStatus() == Zcad::eOk) out += To_Utf8(m->contentsConst()) + "\n";
    }
    space->close();
    return out;
}

// What ezdxf reads as the contents of the same texts.
std::string Ezdxf_Contents(const std::string& path)
{
    std::string output;
    EXPECT_EQ(Run_Command("/usr/bin/python3 -c \"import ezdxf, sys\n"
                          "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('MTEXT'): print(e.text)\" " +
                              Quoted(path),
                          output),
              0)
        << output;
    return output;
}

TEST(MTextFormattingDxf, ASavedCopyKeepsTheFormatCodesAsWritten)
{
    const std::string fixture = Fixture("mtext_formatting.dxf");
    auto db = Read(fixture);
    ASSERT_TRUE(db);
    const std::string written = Ezdxf_Contents(fixture);
    ASSERT_NE(written.find("{\\H2.5x;图 名}"), std::string::npos) << written;
    EXPECT_EQ(Contents(db.get()), written);
    const std::string path = Temp_Path("格式_副本.dxf");
    ASSERT_EQ(Write_Dxf_File(db.get(), Wide(path)), Zcad::eOk);
    auto back = Read(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(Contents(back.get()), written);
    EXPECT_EQ(Ezdxf_Contents(path), written);
}

}  // namespace
}  // namespace platform::dxf_test
