// Copies keep what the drawing is in. One session on a drawing in inches whose "Standard"
// dimension style is its own (DIMLFAC 3, DIMTXT 7, DIMCLRT 5), with a dimension in it, a
// dimension naming a style the drawing does not define and an image named relative to the
// drawing (kept_settings_drawing.py) writes it by every road that copies: saved to another
// folder, the batches' drawing files (KV_DivezUrez_2 and KV_DivezUrez_4, "存为图块" on and off),
// a library frame holding the same kinds placed by KV_DivezUrez_22, and the single plot to a
// drawing file. Every copy is in inches, its dimensions have the settings of the style they were
// drawn in, under a name the copy defines, its image names the picture as found from the
// copy's folder, and it keeps the drawing's image settings (no frames, draft, inches); ezdxf's
// audit finds nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "copy_roads.h"
#include "session_output.h"

namespace fs = std::filesystem;

namespace {

// The check's lines of a copy, each prefixed with its path.
std::vector<std::string> Expected(const std::string& copy, const std::vector<std::string>& lines)
{
    std::vector<std::string> prefixed;
    for (const std::string& line : lines)
        prefixed.push_back(copy + ": " + line);
    return prefixed;
}

TEST(Kept_Settings_Session, Every_Road_That_Copies_Keeps_Units_Dimension_Styles_And_Images)
{
    Cadhost_Runner runner;
    const fs::path root = runner.folder();
    // First saved elsewhere: what follows copies a drawing kept away from its image.
    Copy_Roads roads("kept_settings_drawing.py", "A3_设置.dxf");
    roads.first = "save \"出图/另存.dxf\"\n";
    const Cadhost_Run run = Run_Copy_Roads(runner, roads);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(run.out.find("无法"), std::string::npos) << run.out;

    const std::string inches = "units 1 0 4 3 1 2", clean = "audit []";
    // Read as the drawing's "Standard", the dimension of the undefined style is renamed with it.
    auto sheet = [&](const std::string& copy, const std::string& image) {
        return Expected(copy, {
                                  clean,
                                  inches,
                                  "图像 IMAGE " + image + " found",
                                  "未定义样式 DIMENSION KV<time> DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text 300",
                                  "标准标注 DIMENSION KV<time> DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text 300",
                              });
    };
    std::vector<std::string> expected = Expected(
        "出图/另存.dxf", {
                           clean,
                           inches,
                           "图像 IMAGE ..\\图纸\\图片 素材.png found",
                           "未定义样式 DIMENSION Standard DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text 300",
                           "标准标注 DIMENSION Standard DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text 300",
                       });
    // The placed frame's kinds beside the drawing's own.
    for (const std::string& line : Expected(
             "出图/放置.dxf", {
                                clean,
                                inches,
                                "图像 IMAGE ..\\图框 库\\框 标志.png found",
                                "图像 IMAGE ..\\图纸\\图片 素材.png found",
                                "未定义样式 DIMENSION Standard DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text 300",
                                "未定义样式 DIMENSION Standard DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text 300",
                                "标准标注 DIMENSION Standard DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text 300",
                                "标准标注 DIMENSION Standard DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text 300",
                            }))
        expected.push_back(line);
    for (const std::string& line : sheet("出图/单张.dxf", "..\\图纸\\图片 素材.png"))
        expected.push_back(line);
    std::string copies = " 出图/另存.dxf 出图/放置.dxf 出图/单张.dxf";
    std::vector<std::string> every_copy = {"出图/另存.dxf", "出图/放置.dxf", "出图/单张.dxf"};
    for (const char* folder : {"块", "散", "签块", "签散"}) {
        const std::vector<fs::path> files = Files_In(root / "出图" / folder, ".dxf");
        EXPECT_EQ(files.size(), 4u) << folder;
        for (const fs::path& file : files) {
            const std::string name = fs::relative(file, root).string();
            every_copy.push_back(name);
            if (name.find("02.dxf") == std::string::npos && name.find("KV-002") == std::string::npos)
                continue;
            copies += " " + Quoted(name);
            for (const std::string& line : sheet(name, "..\\..\\图纸\\图片 素材.png"))
                expected.push_back(line);
        }
    }
    std::string lines;
    for (const std::string& line : expected)
        lines += line + "\n";
    EXPECT_EQ(Shell("cd " + Quoted(root) + " && " +
                    korvel_test::Python_Script("tests/fixtures/dxf/kept_settings_check.py") + copies + " 2>&1 | grep -v findfont"),
              lines);

    // Every drawing file of the sheets, model space's and the layouts', block and loose, and the
    // single plot's: its images are shown as the drawing shows them, without a frame.
    const std::string image_settings =
        "import sys,ezdxf\n"
        "for p in sys.argv[1:]:\n"
        "  v=ezdxf.readfile(p).rootdict.get('ACAD_IMAGE_VARS')\n"
        "  print(p, 'none' if v is None else f'frame {v.dxf.frame} quality {v.dxf.quality} units {v.dxf.units}')\n";
    std::string arguments, kept;
    for (const std::string& copy : every_copy) {
        arguments += " " + Quoted(copy);
        kept += copy + " frame 0 quality 0 units 5\n";
    }
    EXPECT_EQ(Shell("cd " + Quoted(root) + " && /usr/bin/python3 -c " + Quoted(image_settings) + arguments), kept);
}

}  // namespace
