// Drawings with details other programs write (tests/fixtures/gen_other_writers.py), plotted as
// ezdxf reads them: format codes without their ';', block references with "43 0.0", text in a
// DOS code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "db/dbdatabase.h"
#include "plot/plot_job.h"
#include "plot/render/render_page.h"
#include "render_test_drawing.h"
#include "script/utf8.h"
#include "ink_compare.h"
#include "ink_plot.h"
#include "win/host_path_text.h"

using render_test::Quote;
using render_test::Run_Command;

namespace {

std::string Fixture(const char* name) { return std::string(KORVEL_SOURCE_DIR) + "/tests/fixtures/dxf/" + name; }

// The fixture's A4 landscape sheet plotted 1:1 to a PDF named in Chinese; the PDF's text.
std::string Plotted_Text(const char* fixture)
{
    ZcDbDatabase db(false, true);
    EXPECT_EQ(db.readDwgFile(platform::From_Utf8(Fixture(fixture)).c_str()), Zcad::eOk);
    const auto pdf = render_test::Output_Folder(fixture) / "图纸.pdf";
    platform::PlotJob job = render_test::A4_Landscape_Job(&db);
    job.output_path = platform::Text_From_Host_Path(pdf);
    const platform::PlotResult r = platform::Render_Plot(job);
    EXPECT_TRUE(r.ok) << platform::To_Utf8(r.error);
    return Run_Command("pdftotext " + Quote(pdf) + " -");
}

// The text's characters in reading order, blanks left out (letters spaced out by tracking
// read as words of their own).
std::string Letters(const std::string& text)
{
    std::string letters;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) letters.push_back(c);
    return letters;
}

// The words of the multiline texts are those of ezdxf's accurate plain text: a code without
// its ';' takes its value only.
TEST(OtherWritersPlot, CodesWithoutSemicolonKeepTheTextAfterThem)
{
    const std::string fixture = Fixture("mtext_codes_without_semicolon.dxf");
    int status = 0;
    const std::string ezdxf = Run_Command(
        "/usr/bin/python3 -c \"import ezdxf, sys\n"
        "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('MTEXT'): print(e.plain_text(fast=False))\" " +
            Quote(fixture),
        &status);
    ASSERT_EQ(status, 0) << ezdxf;
    ASSERT_NE(ezdxf.find("ghi"), std::string::npos) << ezdxf;
    EXPECT_EQ(Letters(Plotted_Text("mtext_codes_without_semicolon.dxf")), Letters(ezdxf));
}

// References scaled 1.5, mirrored, and scaled 2 x -1 and turned, each with a zero z scale, plot
// at their size and on their side: against ezdxf's drawing, and by the extents.
TEST(OtherWritersPlot, ZeroZScaleKeepsTheOtherFactors)
{
    const std::string fixture = Fixture("insert_zero_z_scale.dxf");
    ZcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(platform::From_Utf8(fixture).c_str()), Zcad::eOk);
    const auto dir = render_test::Output_Folder("zero_z_scale");
    const struct {
        const char* what;
        double window[4];
    } windows[] = {
        {"scaled 1.5", {30, 30, 70, 80}},
        {"mirrored", {120, 30, 150, 70}},
        {"scaled 2 x -1, turned", {210, 110, 250, 150}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.what);
        const std::string pdf = (dir / (std::string("参照_") + std::to_string(&w - windows) + ".pdf")).string();
        const korvel_test::Ink_Figures ink = korvel_test::Window_Ink(db, fixture, pdf, w.window, 297, 210, "--dpi 100");
        ASSERT_TRUE(ink.ok) << ink.output;
        EXPECT_GE(ink.ezdxf_in_plot, 0.98) << ink.output;
        EXPECT_GE(ink.plot_in_ezdxf, 0.98) << ink.output;
    }
}

// "$DWGCODEPAGE dos932": the Shift-JIS text plots in Japanese.
TEST(OtherWritersPlot, DosJapaneseCodePagePlotsItsText)
{
    const std::string text = Plotted_Text("dos932_text.dxf");
    EXPECT_NE(text.find("図面番号"), std::string::npos) << text;
    EXPECT_NE(text.find("テスト"), std::string::npos) << text;
}

}  // namespace
