// Stamps on the title-block road in a host session: a PNG stamp in the library, the sheets'
// frames with a stamp position, Print with stamps and merge puts the stamp's red at that
// position on every page, and the drawing keeps no stamp image afterwards. On the sample
// drawing each page shows its own stamp only, also the layout whose viewport looks at model
// space, and a sheet plotted again by the retry shows its stamp without a frame. A stamp of a
// size no whole number of drawing units is printed at its true size and centre, on a drawing in
// millimetres and on the same sheets in metres.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "session_output.h"
#include "tk_library_file.h"
#include "tk_stamp_session.h"

namespace fs = std::filesystem;

namespace {

// The numbers of each line a python script prints about the PDF.
std::vector<std::vector<double>> Number_Lines(const std::string& script, const fs::path& pdf)
{
    std::vector<std::vector<double>> rows;
    std::istringstream lines(Shell("/usr/bin/python3 -c " + Quoted(script) + " " + Quoted(pdf)));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream numbers(line);
        std::vector<double> row;
        for (double v; numbers >> v;) row.push_back(v);
        rows.push_back(row);
    }
    return rows;
}

// Per page of the PDF, rendered at 200 dpi: the page's width and height, the centre of the
// box of the stamp's red pixels from the page's lower left corner and its width and height,
// all in millimetres; only the page's sides on a page without red.
std::vector<std::vector<double>> Red_Boxes_In_Mm(const fs::path& pdf)
{
    const std::string script =
        "import sys,subprocess,glob; import numpy as np; from PIL import Image\n"
        "out=sys.argv[1]+\".mm\"; mm=25.4/200\n"
        "subprocess.run([\"pdftoppm\",\"-r\",\"200\",\"-png\",sys.argv[1],out],check=True)\n"
        "for f in sorted(glob.glob(out+\"*.png\")):\n"
        "  a=np.asarray(Image.open(f).convert(\"RGB\")).astype(int); h,w=a.shape[:2]\n"
        "  ys,xs=np.nonzero((a[:,:,0]>150)&(a[:,:,1]<80)&(a[:,:,2]<80))\n"
        "  if len(xs)==0: print(w*mm,h*mm); continue\n"
        "  x0=xs.min(); x1=xs.max()+1; y0=h-ys.max()-1; y1=h-ys.min()\n"
        "  print(w*mm,h*mm,(x0+x1)/2*mm,(y0+y1)/2*mm,(x1-x0)*mm,(y1-y0)*mm)\n";
    return Number_Lines(script, pdf);
}

// Per page of the PDF: the centre and size of the box of the stamp's red pixels (200,0,0) as
// shares of the page's width and height from its lower left corner, none on a page without them.
std::vector<std::vector<double>> Red_Boxes(const fs::path& pdf)
{
    std::vector<std::vector<double>> boxes;
    for (const std::vector<double>& page : Red_Boxes_In_Mm(pdf)) {
        std::vector<double> box;
        for (size_t i = 2; page.size() == 6 && i < 6; ++i)
            box.push_back(page[i] / page[i % 2]);
        boxes.push_back(box);
    }
    return boxes;
}

TEST(TK_Stamp_Session, Print_With_Stamps_Puts_The_Stamp_At_Each_Frames_Position_And_Leaves_None_Behind)
{
    Cadhost_Runner runner;
    const fs::path machine = runner.folder() / "machine";
    fs::create_directories(machine / "c");
    fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/stamps/seal.png", machine / "c" / "seal.png");
    fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/title_blocks.dxf", runner.folder() / "title_blocks.dxf");
    Write_TK_Library(TK_Library_Path(machine));
    auto run = [&](const std::string& name, const std::string& steps, const std::string& drawing) {
        const fs::path script = runner.Write_Script(name, steps);
        return runner.Run({"--root", machine.string(), "--module", MODULE_2025_PATH, "--script", script.string(),
                           drawing});
    };

    // A stamp of any kind, 40 mm wide (20 mm high), valid for long, in the library.
    const Cadhost_Run library = run("library.scr",
                                    "command KV_DivezUrez_13\n"
                                    "@824 click 897\nfile \"C:\\seal.png\"\n"
                                    "@819 text 914 \"Seal\"\n@819 text 916 \"40\"\n@819 click 877\n"
                                    "@819 text 1004 \"2099-01-01\"\n@819 click IDOK\n@824 click IDOK\n",
                                    "");
    ASSERT_EQ(library.status, 0) << library.err << library.out;

    // Stamps ticked, the stamp taken for the first kind, whose position the frames hold.
    const fs::path merged = runner.folder() / "merged.pdf", saved = runner.folder() / "after.dxf";
    const Cadhost_Run plot = run("plot.scr",
                                 "command KV_DivezUrez_4\nenter\npick 2\n"
                                 "@806 choose 862 1\n@806 check 903 1\n@806 check 864 1\n@806 click 1\n"
                                 "@822 check 942 1\n@822 click IDOK\nfile \"" + merged.string() + "\"\nenter\npick 2\n"
                                 "@806 click 2\nsave \"" + saved.string() + "\"\nquit\n",
                                 (runner.folder() / "title_blocks.dxf").string());
    ASSERT_EQ(plot.status, 0) << plot.err << plot.out;

    // The stamp is centred on the position 60,40 mm from the frame's lower left corner, 40 x 20
    // times the sheet's scale, turned with the sheet. In list order: L1, L2, M1, M2 (the frame
    // twice as large, upright), M3, M5 (stretched to 840 mm), M6, M7.
    const std::vector<double> a3 = {60.0 / 420, 40.0 / 297, 40.0 / 420, 20.0 / 297};
    const std::vector<std::vector<double>> expected = {
        a3, a3, a3, {514.0 / 594, 120.0 / 840, 40.0 / 594, 80.0 / 840}, a3, {480.0 / 840, 40.0 / 297, 40.0 / 840, 20.0 / 297},
        a3, a3};
    const std::vector<std::vector<double>> boxes = Red_Boxes(merged);
    ASSERT_EQ(boxes.size(), expected.size()) << plot.out;
    for (size_t page = 0; page < boxes.size(); ++page) {
        ASSERT_EQ(boxes[page].size(), 4u) << "page " << page + 1 << " has no stamp";
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(boxes[page][i], expected[page][i], 0.012) << "page " << page + 1 << " value " << i;
    }

    // The stamps went with the run.
    const std::string images = Shell(
        "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
        "print(sum(1 for l in d.layouts for e in l if e.dxftype()=='IMAGE' or e.dxf.layer=='KV_Stamp'))\" " +
        Quoted(saved));
    EXPECT_EQ(images, "0\n");
}

// The title-block fixture drawn in millimetres, or the same sheets in metres at a thousandth
// of the size.
struct Stamp_Drawing {
    const char* name;
    const char* fixture;
};

void PrintTo(const Stamp_Drawing& drawing, std::ostream* out) { *out << drawing.name; }

class TK_Stamp_Size : public ::testing::TestWithParam<Stamp_Drawing> {};

// A stamp 41.8 mm wide (20.9 mm high) is that size on every page and centred on its title
// block's position, whatever the drawing's unit: not a whole number of drawing units.
TEST_P(TK_Stamp_Size, Every_Sheets_Stamp_Has_Its_True_Size_And_Centre_On_The_Page)
{
    Cadhost_Runner runner;
    const TK_Stamp_Session session(runner, GetParam().fixture, "图纸 一.dxf");
    const Cadhost_Run library = session.Add_Seal("注册章A", "41.8");
    ASSERT_EQ(library.status, 0) << library.err << library.out;

    const fs::path merged = session.drawings / "合并 图纸.pdf";
    const Cadhost_Run plot = session.Run("plot.scr",
                                 "command KV_DivezUrez_4\nenter\npick 2\n"
                                 "@806 choose 862 1\n@806 check 903 1\n@806 check 864 1\n@806 click 1\n"
                                 "@822 check 942 1\n@822 click IDOK\nfile \"" + merged.string() + "\"\nenter\npick 2\n"
                                 "@806 click 2\nquit\n");
    ASSERT_EQ(plot.status, 0) << plot.err << plot.out;
    EXPECT_EQ(plot.out.find("未能放置印章"), std::string::npos) << plot.out;

    // The stamp's centre as shares of the page from its lower left corner (60, 40 of the A3
    // frame; L1, L2, M1, M2 turned a quarter at twice the size, M3, M5 stretched to 840, M6,
    // M7), and its sides on the paper in mm.
    const double a3[] = {60.0 / 420, 40.0 / 297};
    const std::vector<std::vector<double>> expected = {
        {a3[0], a3[1], 41.8, 20.9}, {a3[0], a3[1], 41.8, 20.9}, {a3[0], a3[1], 41.8, 20.9},
        {514.0 / 594, 120.0 / 840, 20.9, 41.8}, {a3[0], a3[1], 41.8, 20.9}, {480.0 / 840, 40.0 / 297, 41.8, 20.9},
        {a3[0], a3[1], 41.8, 20.9}, {a3[0], a3[1], 41.8, 20.9}};
    const std::vector<std::vector<double>> boxes = Red_Boxes_In_Mm(merged);
    ASSERT_EQ(boxes.size(), expected.size()) << plot.out;
    // A pixel at 200 dpi is 0.127 mm; a stamp cut to whole units is up to a unit short and
    // half a unit off.
    const double tolerance = 0.3;
    for (size_t page = 0; page < boxes.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        ASSERT_EQ(boxes[page].size(), 6u) << "no stamp";
        const double width = boxes[page][0], height = boxes[page][1];
        EXPECT_NEAR(boxes[page][2], expected[page][0] * width, tolerance) << "centre x";
        EXPECT_NEAR(boxes[page][3], expected[page][1] * height, tolerance) << "centre y";
        EXPECT_NEAR(boxes[page][4], expected[page][2], tolerance) << "width";
        EXPECT_NEAR(boxes[page][5], expected[page][3], tolerance) << "height";
    }
}

const Stamp_Drawing Stamp_Drawings[] = {
    {"millimetres", "title_blocks.dxf"},
    {"metres", "title_blocks_m.dxf"},
};

INSTANTIATE_TEST_SUITE_P(Units, TK_Stamp_Size, ::testing::ValuesIn(Stamp_Drawings),
                         [](const ::testing::TestParamInfo<Stamp_Drawing>& info) { return std::string(info.param.name); });

// The numbers a python script prints about the PDF.
std::vector<int> Script_Numbers(const std::string& script, const fs::path& pdf)
{
    std::vector<int> counts;
    std::istringstream numbers(Shell("/usr/bin/python3 -c " + Quoted(script) + " " + Quoted(pdf)));
    for (int n; numbers >> n;) counts.push_back(n);
    return counts;
}

// The number of images on each page of the PDF.
std::vector<int> Images_Per_Page(const fs::path& pdf)
{
    const std::string script =
        "import sys,subprocess\n"
        "pages=int([l.split()[1] for l in subprocess.run([\"pdfinfo\",sys.argv[1]],capture_output=True,text=True)"
        ".stdout.splitlines() if l.startswith(\"Pages:\")][0])\n"
        "rows=subprocess.run([\"pdfimages\",\"-list\",sys.argv[1]],capture_output=True,text=True).stdout.splitlines()[2:]\n"
        "n=[0]*pages\n"
        "for r in rows: n[int(r.split()[0])-1]+=1\n"
        "print(*n)\n";
    return Script_Numbers(script, pdf);
}

// Per page of the PDF, the dark grey or black pixels in a band three pixels wide around the
// box of the stamp's red (-1 on a page without it): an image frame drawn around the stamp.
std::vector<int> Dark_Around_Red(const fs::path& pdf)
{
    const std::string script =
        "import sys,subprocess,glob; from PIL import Image\n"
        "out=sys.argv[1]+\".ring\"\n"
        "subprocess.run([\"pdftoppm\",\"-r\",\"100\",\"-png\",sys.argv[1],out],check=True)\n"
        "for f in sorted(glob.glob(out+\"*.png\")):\n"
        "  im=Image.open(f).convert(\"RGB\"); w,h=im.size; px=im.load()\n"
        "  r=[(x,y) for x in range(w) for y in range(h) if px[x,y][0]>150 and px[x,y][1]<80 and px[x,y][2]<80]\n"
        "  if not r: print(-1); continue\n"
        "  x0=min(p[0] for p in r); x1=max(p[0] for p in r); y0=min(p[1] for p in r); y1=max(p[1] for p in r)\n"
        "  band=[(x,y) for x in range(x0-3,x1+4) for y in range(y0-3,y1+4) if 0<=x<w and 0<=y<h and "
        "not (x0<=x<=x1 and y0<=y<=y1)]\n"
        "  print(sum(1 for x,y in band if max(px[x,y])<110 and max(px[x,y])-min(px[x,y])<40))\n";
    return Script_Numbers(script, pdf);
}

// The sample's title-block definitions, each with a registration-stamp range 100 x 50 mm whose
// centre lies 350, 65 mm from the frame's lower left corner (500, 65 on the A2 frame).
std::string Sample_Title_Blocks_With_Stamps()
{
    std::ifstream in(KORVEL_SOURCE_DIR "/samples/title_blocks.scr", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    const std::string ok = "@IDD_DLG_TK_SET click IDOK\n";
    const char* const ranges[] = {"point 300,40\npoint 400,90\n", "point 1450,40\npoint 1550,90\n"};
    size_t at = 0;
    for (const char* range : ranges) {
        at = script.find(ok, at);
        if (at == std::string::npos)
            return "";
        const std::string steps = "@IDD_DLG_TK_SET click IDC_TKS_STAMP_1\n" + std::string(range);
        script.insert(at, steps);
        at += steps.size() + ok.size();
    }
    return script;
}

TEST(TK_Stamp_Session, Each_Sample_Sheet_Shows_Its_Own_Stamp_Only_And_The_Retry_Draws_No_Frame)
{
    Cadhost_Runner runner;
    const fs::path machine = runner.folder() / "machine", drawings = runner.folder() / "项目 图纸";
    fs::create_directories(machine / "c");
    fs::create_directories(drawings);
    fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/stamps/seal.png", machine / "c" / "seal.png");
    fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", drawings / "示例.dxf");
    auto run = [&](const std::string& name, const std::string& steps) {
        const fs::path script = runner.Write_Script(name, steps);
        return runner.Run({"--root", machine.string(), "--module", MODULE_2025_PATH, "--script", script.string(),
                           (drawings / "示例.dxf").string()});
    };
    const std::string title_blocks = Sample_Title_Blocks_With_Stamps();
    ASSERT_FALSE(title_blocks.empty()) << "samples/title_blocks.scr has no title-block OK steps";
    for (const auto& [name, steps] :
         {std::pair<std::string, std::string>{"title_blocks.scr", title_blocks},
          {"library.scr", "command KV_DivezUrez_13\n@824 click 897\nfile \"C:\\seal.png\"\n@819 text 914 \"印章\"\n"
                          "@819 text 916 \"40\"\n@819 click 877\n@819 text 1004 \"2099-01-01\"\n@819 click IDOK\n"
                          "@824 click IDOK\n"}}) {
        const Cadhost_Run made = run(name, steps);
        ASSERT_EQ(made.status, 0) << name << "\n" << made.err << made.out;
    }
    // Print with the stamp of the first kind; the folder a subfolder named after the format.
    auto print = [](const std::string& merge) {
        return "command KV_DivezUrez_4\nenter\npick 2\n@806 choose 862 1\n@806 check 903 " + merge +
               "\n@806 check 864 1\n@806 click 1\n@822 check 942 1\n@822 click IDOK\n";
    };
    const std::string after = "enter\npick 2\n@806 click 2\nquit\n";

    // Merged: KV-001, KV-002 and KV-003 in model space, KV-004 in the layout "布局1", whose 1:2
    // viewport looks at KV-001 in model space.
    const fs::path merged = runner.folder() / "合并.pdf";
    const Cadhost_Run plot = run("plot.scr", print("1") + "file \"" + merged.string() + "\"\n" + after);
    ASSERT_EQ(plot.status, 0) << plot.err << plot.out;
    EXPECT_EQ(Images_Per_Page(merged), (std::vector<int>{1, 1, 1, 1})) << plot.out;
    // Page 4's stamp is its own: 40 x 20 mm centred at its title block's stamp position.
    const std::vector<std::vector<double>> boxes = Red_Boxes(merged);
    ASSERT_EQ(boxes.size(), 4u);
    const std::vector<double> own = {350.0 / 420, 65.0 / 297, 40.0 / 420, 20.0 / 297};
    ASSERT_EQ(boxes[3].size(), 4u) << "page 4 has no stamp";
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(boxes[3][i], own[i], 0.012) << "value " << i;

    // One file a sheet; the first write of KV-002's comes out short, so the retry plots it again.
    const fs::path pdf_folder = drawings / "PDF";
    std::ofstream(machine / ".short-write-once") << "100\t" << (pdf_folder / "KV-002_立面图.~new.pdf").string() << "\n";
    const Cadhost_Run retried = run("retry.scr", print("0") + after);
    ASSERT_EQ(retried.status, 0) << retried.err << retried.out;
    ASSERT_NE(retried.out.find("Plot_BaseFun2_Standby"), std::string::npos) << retried.out;
    const std::vector<std::string> names = {"KV-001_总平面图", "KV-002_立面图", "KV-003_剖面图", "KV-004_详图"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const fs::path pdf = pdf_folder / (name + ".pdf");
        ASSERT_TRUE(fs::exists(pdf)) << retried.out;
        EXPECT_EQ(Images_Per_Page(pdf), std::vector<int>{1});
        EXPECT_EQ(Dark_Around_Red(pdf), std::vector<int>{0});
    }
}

}  // namespace
