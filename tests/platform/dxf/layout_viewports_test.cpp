// Layout viewports as other programs save them (tests/fixtures/gen_layout_viewports.py): which
// one is the layout's overall viewport, which are on, and the numbers and statuses a copy
// carries on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "db/dblayout.h"
#include "db/dbviewport.h"
#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"

namespace platform {
namespace {

using namespace dxf_test;

// The layout's viewports in the order it gives them, "centre number on|off" each.
std::vector<std::string> Viewports(ZcDbDatabase* db, const wchar_t* name) {
  std::vector<std::string> out;
  ZcDbObjectPointer<ZcDbLayout> layout(zcdbHostApplicationServices()->layoutManager()->findLayoutNamed(name, db));
  if (layout.openStatus() != Zcad::eOk) return out;
  for (ZcDbObjectId id : layout->getViewportArray()) {
    ZcDbObjectPointer<ZcDbViewport> vp(id);
    char line[96];
    std::snprintf(line, sizeof line, "%g,%g %d %s", vp->centerPoint().x, vp->centerPoint().y, vp->number(),
                  vp->isOn() ? "on" : "off");
    out.push_back(line);
  }
  return out;
}

// The viewports each layout of the fixture has, as read and as read back from a saved copy.
struct Layout_Viewports {
  const wchar_t* layout;
  std::vector<std::string> viewports;
};
template <size_t N>
void Expect_Viewports_Read_And_Kept(const char* fixture, const Layout_Viewports (&cases)[N]) {
  auto db = Read(Fixture(fixture));
  ASSERT_TRUE(db);
  const std::string saved = Temp_Path(std::string("saved_") + fixture);
  ASSERT_EQ(Write_Dxf_File(db.get(), Wide(saved)), Zcad::eOk);
  auto copy = Read(saved);
  ASSERT_TRUE(copy);
  for (const auto& c : cases) {
    SCOPED_TRACE(To_Utf8(c.layout));
    EXPECT_EQ(Viewports(db.get(), c.layout), c.viewports);
    EXPECT_EQ(Viewports(copy.get(), c.layout), c.viewports) << "read back";
  }
}

// Layouts saved current and not: the overall viewport first and numbered 1 whatever its place
// and status; the others on unless flagged off, numbered 2, 3.. in the order of their numbers
// (gaps closed), those without one in their order.
TEST(LayoutViewports, TheOverallViewportIsKnownByWhatItShowsAndTheOthersAreOnUnlessFlaggedOff) {
  const Layout_Viewports cases[] = {
      {L"视口层", {"210,148.5 1 on", "70,150 2 on", "165,150 3 on", "260,150 4 on", "355,150 5 on"}},
      // Ids and statuses 0: the overall viewport is the second, the third is flagged off, the
      // last looks at the paper at 1:1 but covers a corner of it only.
      {L"编号丢失", {"210,148.5 1 on", "110,200 2 on", "310,200 3 off", "300,100 4 on"}},
  };
  Expect_Viewports_Read_And_Kept("layout_viewports.dxf", cases);
}

// The database's viewports on screen, for each layout made current: its paper-space viewport
// the overall one, given with the floating ones only when asked for.
TEST(LayoutViewports, TheCurrentLayoutsPaperSpaceViewportIsItsOverallOne) {
  auto db = Read(Fixture("layout_viewports.dxf"));
  ASSERT_TRUE(db);
  auto centre = [](ZcDbObjectId id) {
    ZcDbObjectPointer<ZcDbViewport> vp(id);
    char text[48];
    std::snprintf(text, sizeof text, "%g,%g", vp->centerPoint().x, vp->centerPoint().y);
    return std::string(vp.openStatus() == Zcad::eOk ? text : "none");
  };
  const struct {
    const wchar_t* layout;
    std::vector<std::string> floating;
  } cases[] = {
      {L"视口层", {"70,150", "165,150", "260,150", "355,150"}},
      {L"编号丢失", {"110,200", "310,200", "300,100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(To_Utf8(c.layout));
    ASSERT_EQ(zcdbHostApplicationServices()->layoutManager()->setCurrentLayout(c.layout, db.get()), Zcad::eOk);
    EXPECT_EQ(centre(db->paperSpaceVportId()), "210,148.5");
    ZcDbObjectIdArray all, floating;
    ASSERT_EQ(db->getViewportArray(all), Zcad::eOk);
    ASSERT_EQ(db->getViewportArray(floating, false), Zcad::eOk);
    std::vector<std::string> seen;
    for (ZcDbObjectId id : floating) seen.push_back(centre(id));
    EXPECT_EQ(seen, c.floating);
    ASSERT_EQ(all.length(), floating.length() + 1);
    EXPECT_EQ(centre(all[0]), "210,148.5");
  }
}

// The copy says so to other programs: ids 1 for the overall viewport and 2.. for the others
// of each layout, status the id when on and 0 with the off flag when off.
TEST(LayoutViewports, ACopyCarriesConsistentIdsAndStatuses) {
  auto db = Read(Fixture("layout_viewports.dxf"));
  ASSERT_TRUE(db);
  const std::string saved = Temp_Path("layout_viewports_ids.dxf");
  ASSERT_EQ(Write_Dxf_File(db.get(), Wide(saved)), Zcad::eOk);
  std::string out;
  ASSERT_EQ(Run_Command("/usr/bin/python3 -c \"import ezdxf,sys\n"
                        "d = ezdxf.readfile(sys.argv[1])\n"
                        "for name in ('视口层', '编号丢失'):\n"
                        "    for v in d.layouts.get(name).query('VIEWPORT'):\n"
                        "        print(name, '%g,%g' % (v.dxf.center.x, v.dxf.center.y), v.dxf.id, v.dxf.status,\n"
                        "              'off' if v.dxf.flags & 0x20000 else 'on')\n\" " +
                            Quoted(saved) + " 2>&1",
                        out),
            0)
      << out;
  EXPECT_EQ(out,
            "视口层 210,148.5 1 1 on\n视口层 70,150 2 2 on\n视口层 165,150 3 3 on\n视口层 260,150 4 4 on\n"
            "视口层 355,150 5 5 on\n"
            "编号丢失 110,200 2 2 on\n编号丢失 210,148.5 1 1 on\n编号丢失 310,200 3 0 off\n编号丢失 300,100 4 4 on\n");
}

// Whether a viewport is on: the off flag of group 90 where the file's version has it (status
// 68 is derived on save, 0 for layouts that were not current), else the status.
TEST(LayoutViewports, OnIsTheOffFlagAndOnlyOlderFilesSayItInTheStatusAlone) {
  const struct {
    const char* version;
    const char* status;
    const char* flags;  // group 90, or none
    bool on;
  } cases[] = {
      {"AC1027", "0", "32768", true},    {"AC1027", "1", "163840", false}, {"AC1027", "0", nullptr, true},
      {"AC1015", "2", "131072", false},  {"AC1009", "0", nullptr, false},  {"AC1009", "-1", nullptr, true},
      {"AC1009", "2", nullptr, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " 68=" + c.status + " 90=" + (c.flags ? c.flags : "none"));
    std::string text = std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n") + c.version +
                       "\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nVIEWPORT\n  5\n80\n 67\n1\n  8\n0\n"
                       " 10\n100\n 20\n100\n 30\n0\n 40\n50\n 41\n40\n 68\n" + c.status + "\n 69\n2\n" +
                       (c.flags ? std::string(" 90\n") + c.flags + "\n" : std::string()) +
                       "  0\nENDSEC\n  0\nEOF\n";
    const std::string path = Temp_Path("viewport_on_" + std::to_string(++n) + ".dxf");
    std::ofstream(path, std::ios::binary) << text;
    auto db = Read(path);
    ASSERT_TRUE(db);
    ZcDbObjectPointer<ZcDbBlockTableRecord> paper(db->paperSpaceId());
    ASSERT_EQ(paper.openStatus(), Zcad::eOk);
    int found = 0;
    for (ZcDbObjectId id : paper->entityIds()) {
      ZcDbObjectPointer<ZcDbViewport> vp(id);
      if (vp.openStatus() != Zcad::eOk) continue;
      ++found;
      EXPECT_EQ(vp->isOn(), c.on);
    }
    EXPECT_EQ(found, 1);
  }
}

// Where a file lacks the paper's size, the layout's limits say how large its sheet is: a small
// viewport at 1:1 saved without id is a floating one; without either it is taken for the
// overall one as before (tests/fixtures/gen_layout_limits.py).
TEST(LayoutViewports, TheLimitsSayHowLargeTheSheetIsWhereThePaperSizeIsMissing) {
  const Layout_Viewports cases[] = {
      {L"图纸一", {"210,148.5 1 on", "100,100 2 on"}},
      {L"无纸张", {"300,100 2 on"}},
      {L"无界限", {"300,100 1 on"}},
  };
  Expect_Viewports_Read_And_Kept("layout_limits.dxf", cases);
}

// What ezdxf reads of each layout's sheet (tests/fixtures/dxf/layout_sheets.py), a line each
// for its limits and insertion base and for its extents.
std::vector<std::string> Sheet_Lines(const std::string& path) {
  std::string out;
  EXPECT_EQ(Run_Command(Oracle("layout_sheets.py") + " " + Quoted(path) + " 2>&1", out), 0) << out;
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A copy keeps each layout's limits, insertion base and extents as the file gave them; limits
// the file lacks stay unknown (an empty rectangle).
TEST(LayoutViewports, ACopyKeepsTheLimitsInsertionBaseAndExtentsOfEachLayout) {
  for (const char* name : {"dxf-parser/samples/data/api-cw750-details.dxf", "qcad/examples/flange.dxf"}) {
    SCOPED_TRACE(name);
    KORVEL_REQUIRE_REAL_DRAWING(name);
    auto db = Read(Real_Drawing(name));
    ASSERT_TRUE(db);
    const std::string saved = Temp_Path("sheets_of_" + std::filesystem::path(name).filename().string());
    ASSERT_EQ(Write_Dxf_File(db.get(), Wide(saved)), Zcad::eOk);
    const std::vector<std::string> original = Sheet_Lines(Real_Drawing(name));
    EXPECT_GT(original.size(), 2u);
    EXPECT_EQ(Sheet_Lines(saved), original);
  }
  auto db = Read(Fixture("layout_limits.dxf"));
  ASSERT_TRUE(db);
  const std::string saved = Temp_Path("layout_limits_sheets.dxf");
  ASSERT_EQ(Write_Dxf_File(db.get(), Wide(saved)), Zcad::eOk);
  const std::string none = " extents 1e+20,1e+20,1e+20 -1e+20,-1e+20,-1e+20";
  EXPECT_EQ(Sheet_Lines(saved), (std::vector<std::string>{"Model limits 0,0 420,297 base 0,0,0", "Model" + none,
                                                          "图纸一 limits -10,-7.5 410,289.5 base 20,10,0", "图纸一" + none,
                                                          "无纸张 limits 0,0 420,297 base 0,0,0", "无纸张" + none,
                                                          "无界限 limits 0,0 0,0 base 0,0,0", "无界限" + none}));
}

}  // namespace
}  // namespace platform
