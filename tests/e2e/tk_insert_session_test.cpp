// KV_DivezUrez_22 in host sessions: the settings dialog points at a library folder and
// picks the mode, the scale step and the scale text; the frame placed in each mode is read
// back from the saved drawing with ezdxf, and KV_DivezUrez_2 finds it as a sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "session_output.h"

namespace fs = std::filesystem;

namespace {

const std::string Insert_Settings = "@IDD_DLG_PUT_TK_SETTING ";

struct Insert_Case {
    const char* label;
    const char* drawing;   // a fixture of tests/fixtures/dxf, or "" for a new drawing
    const char* mode;      // the mode's radio button
    int scale_item;        // of the scale combo: 0 no scaling, 3 the 5 % step
    int text_position;     // 0 no scale text
    const char* placing;   // the steps that place the frame once and end the placement loop
    const char* lines;     // "lines COUNT X0 Y0 X1 Y1" of the saved drawing
    const char* text;      // the scale text line, or "" for none
    const char* paper;     // the paper cell of the frame's row in the sheet list
};

// A title-block folder "lib" beside the session holding the A3 frame with its table.
void Make_Library(const Cadhost_Runner& runner)
{
    fs::create_directories(runner.folder() / "lib");
    fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/tk_library/A3_table.dxf",
                  runner.folder() / "lib" / "A3_table.dxf");
}

// Sets the insertion up in the settings dialog, places the frame, saves the drawing and
// lets KV_DivezUrez_2 list the sheets of model space.
Cadhost_Run Run_Insert(const Cadhost_Runner& runner, const Insert_Case& c)
{
    std::string steps = "command KV_DivezUrez_22\npick 0\n" + Insert_Settings + "click IDC_PTK_FOLDER\nfile \"lib\"\n" +
                        Insert_Settings + "click " + c.mode + "\n" + Insert_Settings + "choose IDC_PTK_SCALE_COMBO " +
                        std::to_string(c.scale_item) + "\n" + Insert_Settings + "click IDC_PTK_TEXT_POS\npick " +
                        std::to_string(c.text_position) + "\n" + Insert_Settings + "click IDOK\npick 2\n" + c.placing +
                        "save \"" + (runner.folder() / "out.dxf").string() +
                        "\"\ncommand KV_DivezUrez_2\nenter\npick 0\n@712 rows 1164\n";
    const fs::path script = runner.Write_Script("insert.scr", steps);
    std::string drawing;
    if (*c.drawing != '\0') {
        drawing = (runner.folder() / c.drawing).string();
        fs::copy_file(std::string(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/") + c.drawing, drawing);
    }
    return runner.Run_In(runner.folder(), {"--root", (runner.folder() / "machine").string(), "--module",
                                           MODULE_2025_PATH, "--script", script.string(), drawing});
}

// What ezdxf reads of the saved drawing, the frame's own "TITLE" text left out.
std::vector<std::string> Saved_Frame(const Cadhost_Runner& runner)
{
    const std::string dump = Shell(korvel_test::Python_Script("tests/e2e/tk_frame_dump.py") + " " +
                                   Quoted(runner.folder() / "out.dxf") + " 2>&1");
    std::vector<std::string> lines;
    for (const std::string& line : Lines(dump, ""))
        if (!line.empty() && line.rfind("text TITLE ", 0) != 0)
            lines.push_back(line);
    return lines;
}

const fs::path Frame_Folders = KORVEL_SOURCE_DIR "/tests/fixtures/dxf/tk_框内图元";

// Places the frame of the library folder once (unscaled, no scale text) and saves out.dxf.
Cadhost_Run Place_Frame(const Cadhost_Runner& runner, const std::string& folder, const std::string& mode,
                        bool turned, const std::string& point)
{
    const fs::path library = runner.folder() / "图框 库";
    fs::create_directories(library);
    for (const fs::directory_entry& entry : fs::directory_iterator(Frame_Folders / folder))
        fs::copy_file(entry.path(), library / entry.path().filename());
    const fs::path script = runner.Write_Script(
        "place.scr", "command KV_DivezUrez_22\npick 0\n" + Insert_Settings + "click IDC_PTK_FOLDER\nfile \"图框 库\"\n" +
                         Insert_Settings + "click " + mode + "\n" + Insert_Settings + "choose IDC_PTK_SCALE_COMBO 0\n" +
                         Insert_Settings + "click IDC_PTK_TEXT_POS\npick 0\n" + Insert_Settings + "click IDOK\npick 2\n" +
                         (turned ? "key TAB\n" : "") + "point " + point + "\nwait pumps 1\nesc\nsave \"out.dxf\"\n");
    return runner.Run_In(runner.folder(),
                         {"--root", "machine", "--module", MODULE_2025_PATH, "--script", script.string(), ""});
}

// The kinds of model space's entities as ezdxf reads them, with their counts ("HATCH 2 LINE 8").
std::string Saved_Kinds(const fs::path& drawing)
{
    return Shell("/usr/bin/python3 -c \"import ezdxf,sys,collections; d=ezdxf.readfile(sys.argv[1]); "
                 "c=collections.Counter(e.dxftype() for e in d.modelspace()); "
                 "print(' '.join('%s %d' % k for k in sorted(c.items())))\" " +
                 Quoted(drawing) + " 2>&1");
}

struct Box {
    double x0, y0, x1, y1;
};

// The box of the block's box b placed at x, y turned by the angle (degrees, a multiple of 90).
Box Placed(const Box& b, double x, double y, double degrees)
{
    const double a = degrees * M_PI / 180.0, c = std::round(std::cos(a)), s = std::round(std::sin(a));
    Box out{1e300, 1e300, -1e300, -1e300};
    for (double px : {b.x0, b.x1})
        for (double py : {b.y0, b.y1}) {
            const double qx = x + c * px - s * py, qy = y + s * px + c * py;
            out = {std::min(out.x0, qx), std::min(out.y0, qy), std::max(out.x1, qx), std::max(out.y1, qy)};
        }
    return out;
}

std::string Numbers(const Box& b, const char* separator)
{
    char text[200];
    std::snprintf(text, sizeof text, "%.6g%s%.6g%s%.6g%s%.6g", b.x0, separator, b.y0, separator, b.x1, separator,
                  b.y1);
    return text;
}

// Plots the window of the drawing's model space, 1:1 on a page of its size, to a PDF beside it;
// "" when the plot fails.
std::string Plot_Window(const fs::path& drawing, const Box& window)
{
    const fs::path pdf = fs::path(drawing).replace_extension(".pdf");
    char page[80];
    std::snprintf(page, sizeof page, "%.6g,%.6g", window.x1 - window.x0, window.y1 - window.y0);
    const std::string plotted = Shell(Quoted(KORVEL_BINARY_DIR "/tests/ink_plot") + " " + Quoted(drawing) + " " +
                                      Quoted(pdf) + " --page " + page + " --window " + Numbers(window, ",") + " 2>&1");
    return plotted.find("window ") != std::string::npos ? pdf.string() : std::string();
}

}  // namespace

TEST(TK_Insert_Session, A_Library_Frame_Is_Placed_In_Each_Mode_And_Found_As_An_A3_Sheet)
{
    const Insert_Case cases[] = {
        {"centred, scaled to 200 % by the second point, the text above the upper left", "", "IDC_PTK_MODE_CENTRE",
         3, 2, "point 100,100\nwait pumps 1\npoint 520,100\nwait pumps 1\nesc\n",
         "lines 12 -320.000 -197.000 520.000 397.000", "text 200% -320.000 402.940 23.760 0.0", "A1 (841x594)"},
        {"by the area's lower-left corner, unscaled, without text", "", "IDC_PTK_MODE_CORNER", 0, 0,
         "point 0,0\nwait pumps 1\nesc\n", "lines 12 -25.000 -5.000 395.000 292.000", "", "A3 (420x297)"},
        {"wrapped around a rectangle, the text below the middle", "tk_insert_target.dxf", "IDC_PTK_MODE_WRAP", 0, 6,
         "select window 990,-10 1310,210\nesc\n", "lines 12 930.000 -48.500 1350.000 248.500",
         "text 100% 1140.000 -51.470 11.880 0.0", "A3 (420x297)"},
        // Measured without the clip the frame would be centred on 6000,500 instead.
        {"wrapped around a clipped block inside another", "tk_insert_target.dxf", "IDC_PTK_MODE_WRAP", 0, 0,
         "select window 4990,-10 7010,1010\nesc\n", "lines 12 4980.000 1.500 5400.000 298.500", "", "A3 (420x297)"},
    };
    for (const Insert_Case& c : cases) {
        SCOPED_TRACE(c.label);
        Cadhost_Runner runner;
        Make_Library(runner);
        const Cadhost_Run run = Run_Insert(runner, c);
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        std::vector<std::string> expected{c.lines};
        if (*c.text != '\0')
            expected.push_back(c.text);
        EXPECT_EQ(Saved_Frame(runner), expected) << run.out;
        // The command is sent again at the end, and that run only clears its guard (a picker
        // would have taken the script's next command).
        EXPECT_EQ(Lines(run.out, "Command: KV_DivezUrez_22").size(), 2u);
        // The frame is a sheet of the paper its size calls for.
        bool found = false;
        for (const std::vector<std::string>& row : Rows(run.out))
            found = found || (row.size() > 4 && row[4] == c.paper);
        EXPECT_TRUE(found) << run.out;
    }
}

TEST(TK_Insert_Session, Attributed_Blocks_Of_A_Placed_Frame_Are_Synchronised_Before_The_Command_Ends)
{
    Cadhost_Runner runner;
    fs::create_directories(runner.folder() / "lib");
    fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/tk_signed_frame.dxf",
                  runner.folder() / "lib" / "signed.dxf");
    const fs::path script = runner.Write_Script(
        "signed.scr", "command KV_DivezUrez_22\npick 0\n" + Insert_Settings + "click IDC_PTK_FOLDER\nfile \"lib\"\n" +
                          Insert_Settings + "choose IDC_PTK_SCALE_COMBO 0\n" + Insert_Settings +
                          "click IDC_PTK_TEXT_POS\npick 0\n" + Insert_Settings +
                          "click IDOK\npick 2\npoint 0,0\nwait pumps 1\nesc\nsave \"" +
                          (runner.folder() / "out.dxf").string() + "\"\n");
    const Cadhost_Run run = runner.Run_In(runner.folder(), {"--root", (runner.folder() / "machine").string(),
                                                            "--module", MODULE_2025_PATH, "--script", script.string(),
                                                            ""});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::string attsync = "Command: _ATTSYNC\nEnter an option [?/Name/Select] <Select>: Name\n"
                                "Enter name of block to synchronize: SIGN";
    const size_t synced = run.out.find(attsync);
    EXPECT_NE(synced, std::string::npos) << run.out;
    EXPECT_LT(synced, run.out.rfind("Command: KV_DivezUrez_22")) << run.out;
    const std::string attributes = Shell(
        "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
        "print([(a.dxf.tag, a.dxf.text) for i in d.modelspace().query('INSERT') for a in i.attribs])\" " +
        Quoted(runner.folder() / "out.dxf") + " 2>&1");
    EXPECT_EQ(attributes, "[('NAME', 'ZHANG')]\n");
}

// The frame of a library drawing placed by its centre lands centred on the picked point,
// wherever its block's base point lies: at the frame's centre (a frame added from the drawing
// with "录入", written around the centre of what was selected), at a corner, at the origin.
TEST(TK_Insert_Session, A_Library_Frame_Is_Centred_On_The_Point_Whatever_Its_Base_Point)
{
    const struct {
        const char* label;
        const char* library;  // a folder of tests/fixtures/dxf/tk_块基点, or "" for a frame added first
    } cases[] = {
        {"added from the sample drawing: base point at the frame's centre", ""},
        {"base point at the lower-left corner", "角点"},
        {"base point at the origin, the frame far from it", "原点"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Cadhost_Runner runner;
        const fs::path library = runner.folder() / "图框 库";
        fs::create_directories(library);
        if (*c.library != '\0')
            for (const fs::directory_entry& entry :
                 fs::directory_iterator(fs::path(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/tk_块基点") / c.library))
                fs::copy_file(entry.path(), library / entry.path().filename());
        fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", runner.folder() / "sample.dxf");
        // The sample's first A3 sheet (0,0 .. 420,297 with its parts) added as "总平面 图框".
        const std::string add = *c.library != '\0' ? ""
                                                  : Insert_Settings + "click IDC_PTK_ADD\nselect window -10,-10 430,307\n"
                                                                      "@IDD_DLG_STR text IDC_EDIT_TEXT \"总平面 图框\"\n"
                                                                      "@IDD_DLG_STR click IDOK\n";
        const fs::path script = runner.Write_Script(
            "centred.scr", "command KV_DivezUrez_22\npick 0\n" + Insert_Settings + "click IDC_PTK_FOLDER\nfile \"图框 库\"\n" +
                               Insert_Settings + "click IDC_PTK_MODE_CENTRE\n" + Insert_Settings +
                               "choose IDC_PTK_SCALE_COMBO 0\n" + Insert_Settings + "click IDC_PTK_TEXT_POS\npick 0\n" +
                               add + Insert_Settings + "click IDOK\npick 2\npoint 3000,0\nwait pumps 1\nesc\n" +
                               "save \"out.dxf\"\n");
        const Cadhost_Run run = runner.Run_In(runner.folder(), {"--root", "machine", "--module", MODULE_2025_PATH,
                                                                "--script", script.string(), "sample.dxf"});
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        // The box of what model space holds beyond x 2000, where the sample has nothing: the
        // A3 frame around 3000,0.
        const std::string box = Shell(
            "/usr/bin/python3 -c \"import ezdxf,sys; from ezdxf import bbox; "
            "d=ezdxf.readfile(sys.argv[1]); "
            "b=bbox.extents(e for e in d.modelspace() if bbox.extents([e]).has_data and bbox.extents([e]).extmin.x > 2000); "
            "print('%.3f %.3f %.3f %.3f' % (b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y))\" " +
            Quoted(runner.folder() / "out.dxf") + " 2>/dev/null");
        EXPECT_EQ(box, "2790.000 -148.500 3210.000 148.500\n") << run.out;
    }
}

// A frame holding hatches and a dimension is placed whole, by its centre and by its corner,
// straight and turned, and its plot matches the plot of the same block placed there by hand as
// a reference.
TEST(TK_Insert_Session, A_Frame_With_Hatches_And_A_Dimension_Is_Placed_Whole_As_By_Hand)
{
    const struct {
        const char* label;
        const char* mode;
        bool turned;
        const char* point;
        double x, y, rotation;  // where the block lands, as a reference placed by hand
    } cases[] = {
        {"by its centre", "IDC_PTK_MODE_CENTRE", false, "100,100", 100, 100, 0},
        {"by its corner", "IDC_PTK_MODE_CORNER", false, "0,0", 185, 143.5, 0},
        {"by its centre, turned", "IDC_PTK_MODE_CENTRE", true, "100,100", 100, 100, 90},
        {"by its corner, turned", "IDC_PTK_MODE_CORNER", true, "0,0", 143.5, 185, 90},
    };
    // The whole frame, and the patterned hatch alone (its lines are a small part of the ink).
    const Box zones[] = {{-215, -153.5, 215, 153.5}, {-170, 15, -25, 85}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Cadhost_Runner runner;
        const Cadhost_Run run = Place_Frame(runner, "填充标注", c.mode, c.turned, c.point);
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_EQ(Saved_Kinds(runner.folder() / "out.dxf"), "DIMENSION 1 HATCH 2 LINE 8\n") << run.out;
        EXPECT_EQ(run.out.find("无法放置"), std::string::npos) << run.out;

        const fs::path by_hand = runner.folder() / "by_hand.dxf";
        char place[120];
        std::snprintf(place, sizeof place, " %.6g %.6g %.6g ", c.x, c.y, c.rotation);
        Shell(korvel_test::Python_Script("tests/e2e/tk_frame_by_hand.py") + " " +
              Quoted(Frame_Folders / "填充标注" / "A3_填充标注.dxf") + " K_TK_BK_A3填充标注" + place + Quoted(by_hand));
        for (const Box& zone : zones) {
            const Box window = Placed(zone, c.x, c.y, c.rotation);
            SCOPED_TRACE(Numbers(window, " "));
            const std::string placed = Plot_Window(runner.folder() / "out.dxf", window);
            const std::string by_hand_plot = Plot_Window(by_hand, window);
            ASSERT_FALSE(placed.empty());
            ASSERT_FALSE(by_hand_plot.empty());
            const std::string alike = Shell(korvel_test::Python_Script("tests/support/plots_alike.py") + " " +
                                            Quoted(placed) + " " + Quoted(by_hand_plot) + " 2>&1");
            double placed_in_hand = 0, hand_in_placed = 0;
            long placed_px = 0, hand_px = 0;
            ASSERT_EQ(std::sscanf(alike.c_str(), "alike first_in_second=%lf second_in_first=%lf first_px=%ld second_px=%ld",
                                  &placed_in_hand, &hand_in_placed, &placed_px, &hand_px),
                      4)
                << alike;
            EXPECT_GE(placed_in_hand, 0.99) << alike;
            EXPECT_GE(hand_in_placed, 0.99) << alike;
            EXPECT_GT(hand_px, 1000) << alike;
        }
    }
}

// A 3DSOLID cannot be moved: it comes unchanged through a reference that carries the
// placement, and nothing is said.
TEST(TK_Insert_Session, An_Entity_That_Cannot_Follow_Comes_Through_A_Reference_Of_Its_Own)
{
    Cadhost_Runner runner;
    const Cadhost_Run run = Place_Frame(runner, "实体", "IDC_PTK_MODE_CENTRE", true, "100,100");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(run.out.find("无法放置"), std::string::npos) << run.out;
    EXPECT_EQ(Saved_Kinds(runner.folder() / "out.dxf"), "INSERT 1 LINE 8 TRACE 1\n") << run.out;
    EXPECT_EQ(Shell("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                    "i=d.modelspace().query('INSERT')[0]; "
                    "print(i.dxf.name, '%.3f,%.3f' % (i.dxf.insert[0], i.dxf.insert[1]), round(i.dxf.rotation), "
                    "[e.dxftype() for e in d.blocks[i.dxf.name]])\" " +
                    Quoted(runner.folder() / "out.dxf") + " 2>&1"),
              "K_TK_BK_A3实体_原样 100.000,100.000 90 ['3DSOLID']\n");
    // The trace turned with the frame: along y through 100,100.
    EXPECT_EQ(Shell("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                    "t=d.modelspace().query('TRACE')[0]; "
                    "print(' '.join('%.3f,%.3f' % (t.dxf.get(k)[0], t.dxf.get(k)[1]) for k in ('vtx0','vtx1','vtx2','vtx3')))\" " +
                    Quoted(runner.folder() / "out.dxf") + " 2>&1"),
              "105.000,0.000 105.000,200.000 95.000,0.000 95.000,200.000\n");
}
