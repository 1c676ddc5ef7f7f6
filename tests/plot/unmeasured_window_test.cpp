// A window of a sheet cannot take an entity nothing measures (a body on a cone alone, a body
// whose data the file lacks): it leaves it out and names it on the command line, kind and
// handle, instead of dropping it without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/hidden_layers.h"
#include "core/space_helpers.h"
#include "dxf_test_support.h"
#include "ed/docman.h"
#include "plot/dwg_window_pick.h"
#include "services_fixture.h"

namespace {

class Unmeasured_Window_Test : public Services_Test {};

TEST_F(Unmeasured_Window_Test, A_Window_Names_What_It_Cannot_Measure)
{
    const std::string solid = "  0\n3DSOLID\n  5\n%s\n100\nAcDbEntity\n  8\n0\n100\nAcDbModelerGeometry\n";
    auto body = [&](const char* handle, const std::string& data) {
        std::string text = solid;
        text.replace(text.find("%s"), 2, handle);
        return text + data + "100\nAcDb3dSolid\n";
    };
    const std::string cone = " 70\n1\n  1\n400 0 1 0\n  1\n4 Test 4 ACIS 0\n  1\n1 1e-06 1e-10\n  1\nbody $-1 $1 $-1 $-1 #\n"
                             "  1\nlump $-1 $-1 $2 $0 #\n  1\nshell $-1 $-1 $-1 $3 $-1 $1 #\n"
                             "  1\nface $-1 $-1 $-1 $2 $-1 $4 forward single #\n"
                             "  1\ncone-surface $-1 0 0 0 0 0 1 10 0 0 1 I I 0 1 10 forward I I I I #\n"
                             "  1\nEnd-of-ACIS-data\n";
    const std::string drawing =
        "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n2A\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n"
        " 11\n100\n 21\n100\n 31\n0\n" +
        body("2B", cone) + body("2C", "290\n1\n  2\n{00000000-0000-0000-0000-000000000001}\n") + "  0\nENDSEC\n  0\nEOF\n";
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("无界 实体_" + std::to_string(getpid()) + ".dxf");
    std::ofstream(path, std::ios::binary) << drawing;
    ASSERT_EQ(zcDocManager->appContextOpenDocument(platform::dxf_test::Wide(path.string()).c_str()), Zcad::eOk);
    std::filesystem::remove(path);
    g_Hidden_Layers.Collect_Hidden_Layers();

    ZcDbObjectIdArray ids;
    Collect_Window_Ids(ZcGePoint2d(-1000, -1000), ZcGePoint2d(1000, 1000), ids);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0].handle().value(), 0x2Au);
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"3DSOLID（句柄 2B）的范围无法确定，窗口未取入它。"), std::wstring::npos) << platform::To_Utf8(printed);
    EXPECT_NE(printed.find(L"3DSOLID（句柄 2C）的范围无法确定，窗口未取入它。"), std::wstring::npos) << platform::To_Utf8(printed);
}

}  // namespace
