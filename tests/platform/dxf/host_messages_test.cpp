// What `cadhost` says about a drawing it cannot open, or opened leniently.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dxf_test_support.h"

namespace platform {
namespace {

using namespace dxf_test;

std::string Cadhost() { return std::string(KORVEL_BINARY_DIR) + "/bin/cadhost"; }

std::string Write_Temp(const std::string& name, const std::string& data) {
  const std::string path = Temp_Path(name);
  std::ofstream(path, std::ios::binary) << data;
  return path;
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A refused drawing: one line naming the file and the reader's reason, never a status code.
TEST(CadhostMessages, RefusalNamesTheFileAndTheReasonOnceOnItsOwnLine) {
  ASSERT_TRUE(std::filesystem::exists(Cadhost()));
  struct Case {
    const char* name;
    std::string data;
    const char* reason;
  } cases[] = {
      {"empty.dxf", "", "the file is empty"},
      {"picture.dxf", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "not a DXF file"},
      {"text.dxf", "Dear reader,\nthis is a letter.\n", "not a DXF file"},
      {"平面图.dwg", "AC1032\x01\x02\x03", "a DWG file (AC1032): DWG is not read, DXF is; save the drawing as DXF"},
      {"renamed.dxf", "AC1018\x01\x02\x03", "a DWG file (AC1018): DWG is not read, DXF is; save the drawing as DXF"},
      {"no_section.dxf", "  0\nLINE\n  0\nEOF\n", "line 1: expected 0 SECTION, found 0 LINE"},
      {"cut.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n", "line 7: expected the value of group code 8"},
  };
  for (const Case& c : cases) {
    const std::string path = Write_Temp(c.name, c.data);
    std::string output;
    EXPECT_EQ(Run_Command(Quoted(Cadhost()) + " " + Quoted(path), output), 1) << c.name;
    const std::string expected = "\ncadhost: cannot open the drawing " + path + ": " + c.reason;
    EXPECT_NE(("\n" + output).find(expected), std::string::npos) << c.name << ": " << output;
    EXPECT_EQ(Occurrences(output, "cannot open"), 1u) << output;
    EXPECT_EQ(output.find("eBad"), std::string::npos) << output;
  }
  std::string output;
  EXPECT_EQ(Run_Command(Quoted(Cadhost()) + " /nonexistent/none.dxf", output), 1);
  EXPECT_NE(output.find("cadhost: cannot open the drawing /nonexistent/none.dxf: the file does not exist"),
            std::string::npos)
      << output;
  // A folder exists but is no drawing file, also when named like one.
  const std::string folder = Temp_Path("图纸目录.dxf");
  std::filesystem::create_directories(folder);
  EXPECT_EQ(Run_Command(Quoted(Cadhost()) + " " + Quoted(folder), output), 1);
  EXPECT_NE(output.find("cadhost: cannot open the drawing " + folder + ": is a folder, not a drawing file"), std::string::npos)
      << output;
}

// A module that does not load: the host's line about it ends before cadhost's message.
TEST(CadhostMessages, AModuleThatFailsToLoadEndsItsLine) {
  std::string output;
  const std::string module = Temp_Path("无此模块.so");
  EXPECT_EQ(Run_Command(Quoted(Cadhost()) + " --module " + Quoted(module) + " " + Quoted(Fixture("drawing.dxf")), output), 1);
  EXPECT_NE(output.find("Unable to load " + module + ": module not found: " + module + "\ncadhost: cannot load the module"),
            std::string::npos)
      << output;
}

// A lenient read says how many details it dropped; --list-warnings lists them by line.
TEST(CadhostMessages, WarningsAreCountedAndListedOnRequest) {
  const std::string path = Write_Temp("lenient.dxf",
                                      "  0\nSECTION\n  2\nENTITIES\n"
                                      "  0\nLINE\n  8\n0\n 10\nabc\n 20\n1\n 11\n5\n 21\n5\n"
                                      "  0\nENDSEC\n");
  std::string output;
  ASSERT_EQ(Run_Command(Quoted(Cadhost()) + " " + Quoted(path), output), 0) << output;
  EXPECT_NE(output.find("cadhost: " + path + ": 2 warnings while reading (--list-warnings lists them)"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("line 10:"), std::string::npos) << output;

  ASSERT_EQ(Run_Command(Quoted(Cadhost()) + " --list-warnings " + Quoted(path), output), 0) << output;
  EXPECT_NE(output.find("  line 10: expected a real number for group code 10, found 'abc'; ignored\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("  line 19: the file ends without 0 EOF\n"), std::string::npos) << output;

  // Every warning has its line: here a dictionary entry naming no object, and a layout
  // without a block record.
  const std::string objects = Write_Temp("dictionary.dxf",
                                         "  0\nSECTION\n  2\nOBJECTS\n"
                                         "  0\nDICTIONARY\n  5\nC\n100\nAcDbDictionary\n  3\nKV_条目\n350\nFFFF\n"
                                         "  3\n布局一\n350\nD\n"
                                         "  0\nLAYOUT\n  5\nD\n330\nC\n100\nAcDbPlotSettings\n 70\n0\n"
                                         "100\nAcDbLayout\n  1\n布局一\n 70\n1\n 71\n1\n"
                                         "  0\nENDSEC\n  0\nEOF\n");
  ASSERT_EQ(Run_Command(Quoted(Cadhost()) + " --list-warnings " + Quoted(objects), output), 0) << output;
  EXPECT_NE(output.find("  line 14: dictionary entry KV_条目 names no object of the file; dropped\n"), std::string::npos)
      << output;
  EXPECT_NE(output.find("  line 19: layout '布局一' names no block record of its own"), std::string::npos) << output;
  EXPECT_EQ(output.find("\n  dictionary"), std::string::npos) << output;
  EXPECT_EQ(output.find("\n  layout"), std::string::npos) << output;

  // A block record whose layout link names a layout drawn elsewhere: the line of the link.
  const std::string records = Write_Temp("block_records.dxf",
                                         "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n1\n 70\n2\n"
                                         "  0\nBLOCK_RECORD\n  5\n1F\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
                                         "  2\n*Model_Space\n340\nD\n"
                                         "  0\nBLOCK_RECORD\n  5\n20\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
                                         "  2\n*Paper_Space\n340\nD\n  0\nENDTAB\n  0\nENDSEC\n"
                                         "  0\nSECTION\n  2\nOBJECTS\n"
                                         "  0\nDICTIONARY\n  5\nC\n100\nAcDbDictionary\n  3\nACAD_LAYOUT\n350\nE\n"
                                         "  0\nDICTIONARY\n  5\nE\n100\nAcDbDictionary\n  3\n布局一\n350\nD\n"
                                         "  0\nLAYOUT\n  5\nD\n330\nE\n100\nAcDbPlotSettings\n 70\n0\n"
                                         "100\nAcDbLayout\n  1\n布局一\n 70\n1\n 71\n1\n340\n20\n"
                                         "  0\nENDSEC\n  0\nEOF\n");
  ASSERT_EQ(Run_Command(Quoted(Cadhost()) + " --list-warnings " + Quoted(records), output), 0) << output;
  EXPECT_NE(output.find("  line 36: block record '*Paper_Space' names a layout that does not draw on it"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("\n  block record"), std::string::npos) << output;
  // A file of no section: its first line.
  ASSERT_EQ(Run_Command(Quoted(Cadhost()) + " --list-warnings " + Quoted(Write_Temp("no_section.dxf", "  0\nEOF\n")), output), 0)
      << output;
  EXPECT_NE(output.find("  line 1: the file holds no section"), std::string::npos) << output;
  EXPECT_EQ(output.find("\n  the file"), std::string::npos) << output;

  // A clean drawing says nothing about warnings.
  ASSERT_EQ(Run_Command(Quoted(Cadhost()) + " --list-warnings " + Quoted(Fixture("drawing.dxf")), output), 0) << output;
  EXPECT_EQ(output.find("warning"), std::string::npos) << output;
}

}  // namespace
}  // namespace platform
