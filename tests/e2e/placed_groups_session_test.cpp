// A drawing whose circle, arc and ellipse hold their groups on the other side of their subclass
// markers, opened by cadhost with the module from a folder of Chinese name with a blank: read
// without a warning, and both the session's save and --save hold the geometry the records give
// (read back by ezdxf).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cadhost_runner.h"
#include "dxf_group_text.h"
#include "session_output.h"

namespace {

using korvel_test::Dxf_Group_Text;

const std::string Dump = KORVEL_SOURCE_DIR "/tests/fixtures/dxf/entity_values_dump.py";

// What ezdxf reads of the records of the drawing, as tests/fixtures/dxf/entity_values_dump.py
// prints it.
const char* const Expected_Lines[] = {
    "圆 前|CIRCLE (10,20,0) r=5",
    "圆弧 后|ARC (30,20,0) r=6 10..80",
    "椭圆 前|ELLIPSE (60,20,0) axis=(20,0,0) ratio=0.5 0..3.141593",
};

std::string Drawing()
{
    return Dxf_Group_Text(
        "0|SECTION|2|HEADER|9|$ACADVER|1|AC1021|0|ENDSEC|0|SECTION|2|ENTITIES|"
        "0|CIRCLE|5|A1|100|AcDbEntity|8|圆 前|10|10|20|20|30|0|40|5|100|AcDbCircle|"
        "0|ARC|5|A2|100|AcDbEntity|8|圆弧 后|100|AcDbCircle|10|30|20|20|30|0|100|AcDbArc|40|6|50|10|51|80|"
        "0|ELLIPSE|5|A3|100|AcDbEntity|8|椭圆 前|10|60|20|20|30|0|11|20|21|0|31|0|40|0.5|41|0|42|3.14159265358979|"
        "100|AcDbEllipse|"
        "0|ENDSEC|0|EOF");
}

TEST(Placed_Groups_Session, Groups_Across_Markers_Are_Read_And_Saved_By_Every_Save)
{
    Cadhost_Runner runner;
    const std::filesystem::path folder = runner.folder() / "图纸 目录";
    std::filesystem::create_directories(folder);
    const std::filesystem::path drawing = folder / "圆弧 图.dxf";
    std::ofstream(drawing, std::ios::binary) << Drawing();
    const std::filesystem::path step_saved = folder / "存档 副本.dxf", saved = folder / "另存 图.dxf";

    const Cadhost_Run run = runner.Run(
        {"--root", (runner.folder() / "machine").string(), "--module", MODULE_2025_PATH, "--list-warnings", "--script",
         runner.Write_Script("session.txt", "save \"" + step_saved.string() + "\"\nquit\n").string(), "--save",
         saved.string(), drawing.string()});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;

    for (const std::filesystem::path& copy : {step_saved, saved}) {
        SCOPED_TRACE(copy.filename().string());
        const std::string dump = Shell("/usr/bin/python3 " + Quoted(Dump) + " " + Quoted(copy));
        for (const char* line : Expected_Lines)
            EXPECT_NE(dump.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << dump;
    }
}

}  // namespace
