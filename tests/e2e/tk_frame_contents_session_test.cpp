// KV_DivezUrez_22 placing library frames that hold more than lines: a frame with hatches and a
// dimension is placed whole, by its centre and by its corner, straight and turned, and its plot
// matches the plot of the same block placed there by hand as a reference; a frame holding an entity
// that cannot follow names it and places the rest.
#include <gtest/gtest.h>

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
const fs::path Frames = KORVEL_SOURCE_DIR "/tests/fixtures/dxf/tk_框内图元";

// Places the frame of the library folder once (unscaled, no scale text) and saves out.dxf.
Cadhost_Run Place_Frame(const Cadhost_Runner& runner, const std::string& folder, const std::string& mode,
                        bool turned, const std::string& point)
{
    const fs::path library = runner.folder() / "图框 库";
    fs::create_directories(library);
    for (const fs::directory_entry& entry : fs::directory_iterator(Frames / folder))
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

TEST(TK_Frame_Contents_Session, A_Frame_With_Hatches_And_A_Dimension_Is_Placed_Whole_As_By_Hand)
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
        Shell("/usr/bin/python3 " KORVEL_SOURCE_DIR "/tests/e2e/tk_frame_by_hand.py " +
              Quoted(Frames / "填充标注" / "A3_填充标注.dxf") + " K_TK_BK_A3填充标注" + place + Quoted(by_hand));
        for (const Box& zone : zones) {
            const Box window = Placed(zone, c.x, c.y, c.rotation);
            SCOPED_TRACE(Numbers(window, " "));
            const std::string placed = Plot_Window(runner.folder() / "out.dxf", window);
            const std::string by_hand_plot = Plot_Window(by_hand, window);
            ASSERT_FALSE(placed.empty());
            ASSERT_FALSE(by_hand_plot.empty());
            const std::string alike = Shell("/usr/bin/python3 " KORVEL_SOURCE_DIR "/tests/support/plots_alike.py " +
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

TEST(TK_Frame_Contents_Session, An_Entity_That_Cannot_Follow_Is_Named_And_The_Rest_Placed)
{
    Cadhost_Runner runner;
    const Cadhost_Run run = Place_Frame(runner, "实体", "IDC_PTK_MODE_CENTRE", true, "100,100");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("图框中有 1 个图元无法放置 ( 3DSOLID )，其余图元已放置 !"), std::string::npos) << run.out;
    EXPECT_EQ(Saved_Kinds(runner.folder() / "out.dxf"), "LINE 8 TRACE 1\n") << run.out;
    // The trace turned with the frame: along y through 100,100.
    EXPECT_EQ(Shell("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                    "t=d.modelspace().query('TRACE')[0]; "
                    "print(' '.join('%.3f,%.3f' % (t.dxf.get(k)[0], t.dxf.get(k)[1]) for k in ('vtx0','vtx1','vtx2','vtx3')))\" " +
                    Quoted(runner.folder() / "out.dxf") + " 2>&1"),
              "105.000,0.000 105.000,200.000 95.000,0.000 95.000,200.000\n");
}
