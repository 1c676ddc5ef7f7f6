// Signatures in cadhost sessions: one recorded from picked curves (a rectangle with a round
// hole and an ellipse), saved to the library, placed turned by Tab between two points, saved
// and plotted filled; and the library manager's rename, delete, code change and preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cadhost_runner.h"
#include "dxf_file_records.h"
#include "session_output.h"

namespace fs = std::filesystem;

namespace {

// The folder the session shows as C:\Users\korvel\AppData\Roaming\Korvel, where Sign.kvlib1 lives;
// the machine root's "c" folder is drive C: to the session.
fs::path Config_Folder(const fs::path& machine)
{
    return machine / "c" / "Users" / "korvel" / "AppData" / "Roaming" / "Korvel";
}

// Splits on any whitespace, so CRLF line ends and the spaces inside a point line such as "0   5"
// both separate words, and each point becomes two words. A missing file gives no words.
std::vector<std::string> Words_Of(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> words;
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// The x-y box of the vertices of the first KV_Sign_Class in a DXF file, and its layer.
struct Saved_Box {
    // The number of KV_Sign_Class records in the file, not a flag. The box is read from the first
    // record only.
    int found = 0;
    std::string layer;
    // These start beyond any coordinate so the first vertex replaces them; with no vertices they
    // stay as set.
    double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;
};

Saved_Box Read_Signature_Box(const fs::path& path)
{
    const std::vector<korvel_test::Dxf_Groups> records = korvel_test::Dxf_File_Records(path, "KV_Sign_Class");
    Saved_Box box;
    box.found = int(records.size());
    if (records.empty())
        return box;
    // Every group 10 and 20 of the record counts, whatever subclass holds it.
    for (const auto& [code, value] : records.front()) {
        if (code == 8) {
            box.layer = value;
        } else if (code == 10) {
            box.min_x = std::min(box.min_x, std::stod(value)), box.max_x = std::max(box.max_x, std::stod(value));
        } else if (code == 20) {
            box.min_y = std::min(box.min_y, std::stod(value)), box.max_y = std::max(box.max_y, std::stod(value));
        }
    }
    return box;
}

// Share of dark pixels of the page's grey picture at 10 dpi-per-mm inside the box (in mm
// from the page's lower left corner).
double Dark_Share(const fs::path& pdf, double x0, double y0, double x1, double y1)
{
    // pdftoppm at 254 dpi gives 10 pixels per mm, and k takes the scale from the picture width
    // over 420 mm. The box is sampled on a 40 by 40 grid of cell centres, y is turned because
    // picture rows run downwards, and a grey value under 160 counts as dark.
    const std::string script =
        "import sys,subprocess; from PIL import Image; import io\n"
        "png=subprocess.run([\"pdftoppm\",\"-gray\",\"-r\",\"254\",\"-png\",sys.argv[1]],capture_output=True).stdout\n"
        "im=Image.open(io.BytesIO(png)).convert(\"L\"); w,h=im.size; k=w/420.0\n"
        "x0,y0,x1,y1=[float(v) for v in sys.argv[2:6]]\n"
        "px=[im.getpixel((int(x*k),int(h-1-y*k))) for x in [x0+(x1-x0)*(i+0.5)/40 for i in range(40)]"
        " for y in [y0+(y1-y0)*(j+0.5)/40 for j in range(40)]]\n"
        "print(sum(1 for p in px if p<160)/len(px))\n";
    std::ostringstream command;
    command << "/usr/bin/python3 -c " << Quoted(script) << " " << Quoted(pdf) << " " << x0 << " " << y0 << " " << x1
            << " " << y1;
    // std::stod throws when the script prints nothing, so a failed render ends the test with an
    // exception instead of a share.
    return std::stod(Shell(command.str()));
}

}  // namespace

TEST(Signature_Session, A_Signature_From_Picked_Curves_Is_Placed_Turned_And_Plots_Filled)
{
    Cadhost_Runner runner;
    const fs::path machine = runner.folder() / "machine";
    fs::create_directories(machine / "c");
    fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/sign_curves.dxf", machine / "c" / "sheet.dxf");
    // The signature: 112 x 30 enlarged to width + height 200; turned it fills the height of the
    // rectangle (250,50)-(350,150).
    const fs::path script = runner.Write_Script(
        "sign.scr",
        "command OPEN\nfile \"C:\\sheet.dxf\"\n"
        "command KV_DivezUrez_6\n@IDD_DLG_SIGN_LIB click IDC_SIGN_LIB_ADD\nselect window 990,-10 1120,40\n"
        "@IDD_DLG_SIGN text IDC_SIGN_NAME \"  Zhang San \"\n@IDD_DLG_SIGN text IDC_SIGN_CODE \"0\"\n"
        "@IDD_DLG_SIGN click IDOK\n@IDD_DLG_SIGN_LIB click IDOK\n"
        "command KV_DivezUrez_7\npick 0\npoint 250,50\npoint 300,60\nkey TAB\npoint 350,150\n"
        "save \"C:\\signed.dxf\"\n"
        "command KV_DivezUrez_1\npoint 0,0\npoint 420,297\n");
    const Cadhost_Run run = runner.Run({"--root", machine.string(), "--module", MODULE_2025_PATH, "--script",
                                        script.string(), ""});
    ASSERT_EQ(run.status, 0) << run.err << run.out;

    // The library: one signer, three outlines (the rectangle, its hole, the ellipse).
    const std::vector<std::string> words = Words_Of(Config_Folder(machine) / "Sign.kvlib1");
    ASSERT_GE(words.size(), 6u) << run.out;
    EXPECT_EQ(words[2], "1");
    EXPECT_EQ(words[4], "3");
    EXPECT_NE(std::find(words.begin(), words.end(), "Zhang*?*San"), words.end());
    std::vector<std::string> kinds;
    // Walks the outlines from word 5. Each is read as one word, its kind, its point count n, then
    // 2n coordinate words, so an outline of 4 points moves i on by 3 + 8 = 11. The walk stops
    // after three kinds or when fewer than three words remain.
    for (size_t i = 5; i + 2 < words.size() && kinds.size() < 3; ) {
        kinds.push_back(words[i + 1]);
        i += 3 + 2 * static_cast<size_t>(std::stoi(words[i + 2]));
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"1", "0", "1"}));

    const Saved_Box box = Read_Signature_Box(machine / "c" / "signed.dxf");
    ASSERT_EQ(box.found, 1) << run.out;
    EXPECT_EQ(box.layer, "KV_Sign");
    // e is the enlargement: 112 + 30 = 142 grows to 200, so e ≈ 1.408. Turned, the 112 side (≈
    // 157.7 after e) is fitted to the rectangle's height of 100, so s ≈ 0.634. The 30 side then
    // reaches 15 * s * e ≈ 13.39 each way of x 300, the middle of 250..350, giving 286.61..313.39.
    const double e = 200.0 / 142.0, s = 100.0 / (112.0 * e);
    EXPECT_NEAR(box.min_y, 50.0, 0.01);
    EXPECT_NEAR(box.max_y, 150.0, 0.01);
    EXPECT_NEAR(box.min_x, 300.0 - 15.0 * s * e, 0.01);
    EXPECT_NEAR(box.max_x, 300.0 + 15.0 * s * e, 0.01);

    const std::vector<fs::path> pdfs =
        Files_In(machine / "c" / "Users" / "korvel" / "Documents" / "Korvel_Temp", ".pdf");
    ASSERT_EQ(pdfs.size(), 1u) << run.out;
    // Filled: the turned rectangle spans y 50..121 (the circle's hole around y 63, radius 7);
    // its solid part is dark, the hole and the page away from it are white.
    EXPECT_GT(Dark_Share(pdfs[0], 292, 85, 308, 112), 0.9);
    // Each Dark_Share check takes 1,600 samples. This small box around (300, 63) lies in the hole
    // and must stay nearly white.
    EXPECT_LT(Dark_Share(pdfs[0], 298, 61, 302, 66), 0.1);
    // A 100 by 90 mm stretch left of the signature must be almost blank.
    EXPECT_LT(Dark_Share(pdfs[0], 100, 60, 200, 150), 0.01);
}

TEST(Signature_Session, The_Library_Manager_Renames_Deletes_Recodes_And_Previews)
{
    Cadhost_Runner runner;
    const fs::path machine = runner.folder() / "machine";
    fs::create_directories(Config_Folder(machine));
    {
        // Codes are written encoded the same way the later check of the new code 777 expects, and
        // "no code" is written as "0".
        auto encoded = [](long code) { return code == 0 ? std::string("0") : std::to_string(code * 389 + 1609343); };
        std::ofstream file(Config_Folder(machine) / "Sign.kvlib1", std::ios::binary);
        file << "20260101\r\n0\r\n3\r\n";
        const std::tuple<int, const char*, long> signers[] = {
            {2, "Li*?*Si", 654321}, {3, "Wang*?*Wu", 0}, {1, "Zhang*?*San", 123456}};
        // Written in the order Li Si, Wang Wu, Zhang San, which the script's rows 0, 1 and 2
        // follow. Each signer's outline is the triangle (-5,-5), (5,-5), (0,5).
        for (const auto& [person, name, code] : signers)
            file << "20260101\r\n1\r\n20260101\r\n1\r\n3\r\n-5   -5\r\n5   -5\r\n0   5\r\n10\r\n10\r\n" << person
                 << "\r\n" << name << "\r\n" << encoded(code) << "\r\n0\r\n0\r\n0\r\n1\r\n";
    }
    const fs::path picture = runner.folder() / "view.png";
    // Previews row 0, changes Li Si's code from 654321 to 777, renames row 1 (Wang Wu) to Zhao
    // Liu, deletes row 2 (Zhang San), then prints the rows and confirms. The clicked cell's column
    // picks which dialog or action follows.
    const fs::path script = runner.Write_Script(
        "library.scr",
        "command KV_DivezUrez_6\n"
        "@IDD_DLG_SIGN_LIB cell IDC_SIGN_LIB_LIST 0 1\n@IDD_DLG_SIGNVIEW snapshot \"" + picture.string() + "\"\n"
        "@IDD_DLG_SIGNVIEW click IDOK\n"
        "@IDD_DLG_SIGN_LIB cell IDC_SIGN_LIB_LIST 0 4\n@IDD_DLG_PSD text IDC_PSD_OLD_CODE \"654321\"\n"
        "@IDD_DLG_PSD text IDC_PSD_NEW_CODE \"777\"\n@IDD_DLG_PSD click IDOK\n"
        "@IDD_DLG_SIGN_LIB cell IDC_SIGN_LIB_LIST 1 2\n@IDD_DLG_STR text IDC_EDIT_TEXT \"Zhao Liu\"\n"
        "@IDD_DLG_STR click IDOK\n"
        "@IDD_DLG_SIGN_LIB cell IDC_SIGN_LIB_LIST 2 3\n"
        "@IDD_DLG_SIGN_LIB rows 1164\n@IDD_DLG_SIGN_LIB click IDOK\n");
    const Cadhost_Run run = runner.Run({"--root", machine.string(), "--module", MODULE_2025_PATH, "--script",
                                        script.string(), ""});
    ASSERT_EQ(run.status, 0) << run.err << run.out;

    const std::vector<std::vector<std::string>> rows = ::Rows(run.out);
    ASSERT_EQ(rows.size(), 2u) << run.out;
    EXPECT_EQ(rows[0][2], "Li Si");
    EXPECT_EQ(rows[1][2], "Zhao Liu");
    // Zhao Liu keeps the code Wang Wu never had, shown as not set.
    EXPECT_EQ(rows[1][4], "未设置");

    const std::vector<std::string> words = Words_Of(Config_Folder(machine) / "Sign.kvlib1");
    ASSERT_EQ(words[2], "2");
    const std::vector<std::string> expected_names{"Li*?*Si", "Zhao*?*Liu"};
    std::vector<std::string> names, codes;
    // Each code is taken as the word right after its name, as the file is laid out above. The
    // names must come out in list order, Li Si before Zhao Liu.
    for (size_t i = 0; i < words.size(); ++i)
        if (words[i] == expected_names[0] || words[i] == expected_names[1]) {
            names.push_back(words[i]);
            codes.push_back(words[i + 1]);
        }
    EXPECT_EQ(names, expected_names);
    EXPECT_EQ(codes, (std::vector<std::string>{std::to_string(777 * 389 + 1609343), "0"}));

    // The preview shows the outline filled dark green on grey.
    const std::string greens = Shell(
        "/usr/bin/python3 -c \"import sys; from PIL import Image; im=Image.open(sys.argv[1]).convert('RGB'); "
        "print(sum(1 for p in im.getdata() if p==(0,76,0)))\" " + Quoted(picture));
    // Counts pixels of exactly RGB (0, 76, 0) in the snapshot; more than 100 means the outline was
    // drawn filled in that green.
    EXPECT_GT(std::stoi(greens), 100) << run.out;
}

// A library with words after a NUL byte behind its last record is damaged: the session says
// so once, keeps a copy, and the dialog's OK does not write the file over without them.
TEST(Signature_Session, A_Library_With_Bytes_After_A_Nul_Is_Told_Once_And_Left_Whole)
{
    Cadhost_Runner runner;
    const fs::path machine = runner.folder() / "machine";
    fs::create_directories(Config_Folder(machine));
    const fs::path library = Config_Folder(machine) / "Sign.kvlib1";
    // One signer record, then a NUL and more words. The length form keeps the NUL and what
    // follows, which the const char* form would cut off at the NUL.
    const std::string text = "20260101\r\n0\r\n1\r\n20260101\r\n1\r\n20260101\r\n1\r\n3\r\n-5   -5\r\n5   -5\r\n"
                             "0   5\r\n10\r\n10\r\n1\r\n张三\r\n0\r\n0\r\n0\r\n0\r\n1\r\n" +
                             std::string("\0more words\r\n", 14);
    std::ofstream(library, std::ios::binary) << text;
    // The manager is opened twice, confirmed with OK and then cancelled, and the notice must still
    // appear only once over both openings.
    const fs::path script = runner.Write_Script(
        "library.scr", "command KV_DivezUrez_6\n@IDD_DLG_SIGN_LIB rows 1164\n@IDD_DLG_SIGN_LIB click IDOK\n"
                       "command KV_DivezUrez_6\n@IDD_DLG_SIGN_LIB click IDCANCEL\n");
    const Cadhost_Run run = runner.Run({"--root", machine.string(), "--module", MODULE_2025_PATH, "--script",
                                        script.string(), ""});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    // Only the one record before the NUL is listed.
    EXPECT_EQ(::Rows(run.out).size(), 1u) << run.out;
    const std::string notice = "签名库文件 < C:\\Users\\korvel\\AppData\\Roaming\\Korvel\\Sign.kvlib1 > 不完整或已损坏";
    size_t count = 0;
    for (size_t at = run.out.find(notice); at != std::string::npos; at = run.out.find(notice, at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << run.out;
    // The library must keep every byte, the NUL and what follows included, and Sign.kvlib1.bad
    // beside it must hold the same bytes.
    std::ifstream in(library, std::ios::binary), kept(library.string() + ".bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
}
