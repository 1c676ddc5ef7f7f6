// Damaged signature and stamp library files: each is named on the command line and kept
// aside, and the library dialogs' OK or Cancel leave on disk the original or the user's
// edit, never an empty or partial rewrite.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <functional>
#include <vector>

#include "core/plot_config.h"
#include "core/version_stamp.h"
#include "script/utf8.h"
#include "sign_test_support.h"
#include "signstamp/dlg_sign.h"
#include "signstamp/dlg_stamp_lib.h"
#include "stamp_dialog_fixture.h"
#include "stamp_test_support.h"
#include "text_lines.h"

namespace {

using Damage_Maker = std::function<std::string(const std::string& whole)>;

// One way to damage a library file, and how many whole records loading the damaged bytes must
// still yield.
struct Damage {
    std::string what;
    Damage_Maker make;
    size_t records;  // the whole records read from it
};

// Lines count from zero. The start is found by skipping that many line breaks, and the text up to,
// but not including, the next '\n' is replaced. The target line must end in '\n'.
std::string Replace_Line(const std::string& text, int line, const std::string& value)
{
    size_t start = 0;
    for (int i = 0; i < line; ++i)
        start = text.find('\n', start) + 1;
    const size_t end = text.find('\n', start);
    return text.substr(0, start) + value + text.substr(end);
}

// The line of the text that begins at `at`.
int Line_At(const std::string& text, size_t at)
{
    // Counts the line breaks before `at`, which gives the zero-based line in the same numbering as
    // Replace_Line. An offset just past the first record's text gives the line where the second
    // record begins.
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::string Replace_Int32(const std::string& bytes, size_t at, int32_t value)
{
    // Overwrites exactly four bytes with the value's bytes, so the file keeps its length and every
    // later offset.
    return bytes.substr(0, at) + stamp_test::Int32_Bytes(value) + bytes.substr(at + 4);
}

Damage_Maker Cut_At(double share)
{
    // Keeps the leading share of the bytes, rounded down. A third of 300 bytes keeps 100.
    return [share](const std::string& whole) { return whole.substr(0, static_cast<size_t>(whole.size() * share)); };
}

// What the table needs of one library kind.
struct Library_Kind {
    CString path;
    std::string whole;   // three records
    std::string extra;   // a whole file of one more record, to import
    std::string dialog;  // the dialog's script name
    // Returns whether the file was read whole. It sets `records` to the number that got in even
    // when it returns false.
    std::function<bool(const CString& path, size_t& records)> load;
    // Returns the dialog's DoModal result.
    std::function<int()> run_dialog;
    std::vector<Damage> damages;
};

class Library_Damage_Test : public Stamp_Dialog_Test {
public:
    void TearDown() override
    {
        // Both global libraries are emptied so that records a dialog loaded do not carry into the
        // next test.
        g_Sign_Library.Clear();
        g_Stamp_Library.Clear();
        Stamp_Dialog_Test::TearDown();
    }

    static std::string Bytes(const CString& path) { return stamp_test::File_Bytes(path); }
    static bool Exists(const CString& path) { return std::filesystem::exists(platform::To_Host_Path(path.GetString())); }
    static void Remove(const CString& path) { std::filesystem::remove(platform::To_Host_Path(path.GetString())); }

    void Check(const Library_Kind& kind)
    {
        // `kept` is the set-aside copy, named after the library with ".bad" added. `second` is
        // where a second copy would go, and it must never appear.
        const CString kept = kind.path + L".bad", second = kind.path + L".2.bad";
        const CString extra = sign_test::Doc_Path(L"补充库");
        // The import library is written once and imported again for every damage.
        stamp_test::Write_Bytes(extra, kind.extra);
        for (const Damage& damage : kind.damages) {
            SCOPED_TRACE(damage.what);
            // Removing the previous damage's copy makes the checks of the copy and of `second`
            // apply to this damage alone.
            Remove(kept);
            const std::string damaged = damage.make(kind.whole);
            // A damage that left the bytes unchanged would test nothing.
            ASSERT_NE(damaged, kind.whole);
            stamp_test::Write_Bytes(kind.path, damaged);

            // Named on the command line and kept aside; reading it again keeps no second copy.
            platform::CommandLine::instance().clear();
            size_t records = 0;
            EXPECT_FALSE(kind.load(kind.path, records));
            // Loaded twice: the second load must report the damage again without making `second`,
            // and `records` comes from that load.
            EXPECT_FALSE(kind.load(kind.path, records));
            EXPECT_EQ(records, damage.records);
            EXPECT_NE(Printed().find(L"< " + std::wstring(kind.path.GetString()) + L" > 不完整或已损坏"),
                      std::wstring::npos)
                << Printed();
            EXPECT_NE(Printed().find(L"原文件另存为 < " + std::wstring(kept.GetString()) + L" >"), std::wstring::npos);
            EXPECT_EQ(Bytes(kept), damaged);
            EXPECT_FALSE(Exists(second));

            // Cancel after an edit, and OK without one, leave the file as it was.
            const std::string keep_answer = records > 0 ? "msgbox YES\n" : "";
            // The import clicks the dialog's control, gives the extra library's path at the file
            // prompt, then answers the box if any.
            const std::string import = "@" + kind.dialog + " click 895\nfile \"" +
                                       platform::To_Utf8(extra.GetString()) + "\"\n" + keep_answer;
            Script(import + "@" + kind.dialog + " click IDCANCEL\n");
            EXPECT_EQ(kind.run_dialog(), IDCANCEL);
            EXPECT_EQ(Bytes(kind.path), damaged);
            // The command line is emptied so that the check below sees only what this OK prints.
            platform::CommandLine::instance().clear();
            Script("@" + kind.dialog + " click IDOK\n");
            EXPECT_EQ(kind.run_dialog(), IDOK);
            EXPECT_EQ(Bytes(kind.path), damaged);
            EXPECT_NE(Printed().find(L"未完整读入且未作修改，原文件保持不变"), std::wstring::npos) << Printed();

            // OK after an edit writes the edited library whole; the original stays kept.
            Script(import + "@" + kind.dialog + " click IDOK\n");
            EXPECT_EQ(kind.run_dialog(), IDOK);
            size_t written = 0;
            EXPECT_TRUE(kind.load(kind.path, written));
            EXPECT_EQ(written, records + 1);
            // The rewrite leaves the set-aside copy as the damaged bytes and still makes no second
            // copy.
            EXPECT_EQ(Bytes(kept), damaged);
            EXPECT_FALSE(Exists(second));
        }
    }
};

TEST_F(Library_Damage_Test, Damaged_Signature_Libraries_Are_Named_Kept_And_Never_Rewritten_Partly)
{
    Library_Kind kind;
    int second_record = 0;  // the line of the second record's version stamp
    kind.path = sign_test::Doc_Path(L"签名库.kvlib1");
    g_Plot_Config.Sign_Lib_Path = kind.path;
    {
        Sign_Library library;
        // Three signatures. Only the first has a nonzero last argument, and the second name holds
        // a space.
        library.Signs.push_back(sign_test::Make_Sign(1, L"张 三", 123));
        library.Signs.push_back(sign_test::Make_Sign(2, L"李四", 0));
        library.Signs.push_back(sign_test::Make_Sign(3, L"王五", 0));
        ASSERT_TRUE(library.Save(kind.path));
        kind.whole = sign_test::Read_File(kind.path);
        std::ostringstream first;
        library.Signs[0]->Write(first);
        // The first record's written text is found in the file, and the line right after it is
        // where the second record's version stamp stands.
        second_record = Line_At(kind.whole, kind.whole.find(first.str()) + first.str().size());
        // The same object is emptied and reused to save the one-record import file.
        library.Clear();
        library.Signs.push_back(sign_test::Make_Sign(4, L"赵六", 0));
        const CString extra = sign_test::Doc_Path(L"extra.kvlib1");
        ASSERT_TRUE(library.Save(extra));
        kind.extra = sign_test::Read_File(extra);
    }
    kind.dialog = "IDD_DLG_SIGN_LIB";
    kind.load = [](const CString& path, size_t& records) {
        Sign_Library library;
        // The false argument is passed through as given.
        const bool whole = Sign_Library::Load(library, path, false);
        records = library.Signs.size();
        return whole;
    };
    kind.run_dialog = [] {
        Dlg_Sign_Lib dialog;
        return static_cast<int>(dialog.DoModal());
    };
    // A garbled or empty line of the version stamp, header or count costs none of the records
    // after it, nor does a count too low those behind the counted ones; a damaged record costs
    // itself only.
    const auto line = [](int number, const char* value) {
        // Makes a damage that puts `value` in place of the line `number`.
        return [number, value](const std::string& w) { return Replace_Line(w, number, value); };
    };
    kind.damages = {
        {"empty version line", line(0, ""), 3},
        {"empty header line", line(1, ""), 3},
        {"empty count line", line(2, ""), 3},
        {"empty version and count lines", [](const std::string& w) { return Replace_Line(Replace_Line(w, 0, ""), 2, ""); }, 3},
        // A line of the head that is not there at all costs no record either.
        {"no version line", [](const std::string& w) { return Without_Lines(w, 0); }, 3},
        {"no header line", [](const std::string& w) { return Without_Lines(w, 1); }, 3},
        {"no count line", [](const std::string& w) { return Without_Lines(w, 2); }, 3},
        {"no header and count lines", [](const std::string& w) { return Without_Lines(w, 1, 2); }, 3},
        {"no version and header lines", [](const std::string& w) { return Without_Lines(w, 0, 2); }, 3},
        {"no head lines at all", [](const std::string& w) { return Without_Lines(w, 0, 3); }, 3},
        {"no count line and a line missing in the first record", [](const std::string& w) { return Without_Lines(Without_Lines(w, 5), 2); }, 2},
        {"a line missing in the first record", [](const std::string& w) { return Without_Lines(w, 5); }, 2},
        {"version with a letter", line(0, "2026X210"), 3},
        {"negative version", line(0, "-20261210"), 3},
        {"first record's shape count garbled", line(4, "x"), 2},
        {"second record's version garbled", [&second_record](const std::string& w) { return Replace_Line(w, second_record, "x"); }, 2},
        {"second record's version empty", [&second_record](const std::string& w) { return Replace_Line(w, second_record, ""); }, 2},
        {"the last line break cut", [](const std::string& w) { return w.substr(0, w.size() - 1); }, 2},
        {"negative count", [](const std::string& w) { return Replace_Line(w, 2, "-1"); }, 3},
        {"count beyond the limit", [](const std::string& w) { return Replace_Line(w, 2, "2001"); }, 3},
        {"largest count", [](const std::string& w) { return Replace_Line(w, 2, "2147483647"); }, 3},
        {"count beyond any integer", [](const std::string& w) { return Replace_Line(w, 2, "99999999999999999999999"); }, 3},
        {"one record more counted than held", [](const std::string& w) { return Replace_Line(w, 2, "4"); }, 3},
        {"count that is no number", [](const std::string& w) { return Replace_Line(w, 2, "三"); }, 3},
        {"fewer records counted than held", [](const std::string& w) { return Replace_Line(w, 2, "2"); }, 3},
        {"one record counted of three", [](const std::string& w) { return Replace_Line(w, 2, "1"); }, 3},
        {"garbled header", [](const std::string& w) { return Replace_Line(w, 1, "#@!"); }, 3},
        {"header of letters", [](const std::string& w) { return Replace_Line(w, 1, "abc"); }, 3},
        {"header of 20 digits", [](const std::string& w) { return Replace_Line(w, 1, "12345678901234567890"); }, 3},
        {"version zero", [](const std::string& w) { return Replace_Line(w, 0, "0"); }, 3},
        {"version that is no date", [](const std::string& w) { return Replace_Line(w, 0, "20261399"); }, 3},
        {"version of a year before any", [](const std::string& w) { return Replace_Line(w, 0, "12345678"); }, 3},
        {"garbled record version", [](const std::string& w) { return Replace_Line(w, 3, "x"); }, 2},
        {"cut after the count", [](const std::string& w) { return w.substr(0, w.find('\n', 9) + 3); }, 0},
        {"cut at a third", Cut_At(1.0 / 3), 0},
        {"cut at two thirds", Cut_At(2.0 / 3), 1},
        {"cut in the last value", [](const std::string& w) { return w.substr(0, w.size() - 2); }, 2},
    };
    // Runs every damage against the signature dialog.
    Check(kind);
}

TEST_F(Library_Damage_Test, Damaged_Stamp_Libraries_Are_Named_Kept_And_Never_Rewritten_Partly)
{
    Library_Kind kind;
    size_t second_record = 0;  // where the second record begins
    // The global configuration names this file as the stamp library, so the dialog opens it.
    kind.path = sign_test::Doc_Path(L"印章库.kvlib2");
    g_Plot_Config.Stamp_Lib_Path = kind.path;
    {
        Stamp_Library library;
        // Three stamps. Each picture is seven bytes of text, and only the first has a nonzero
        // third argument.
        library.Stamps.push_back(stamp_test::Make_Stamp(L"注册章", "PNG-one", 123456, Stamp_Reg));
        library.Stamps.push_back(stamp_test::Make_Stamp(L"出图 章", "PNG-two", 0, Stamp_Issue));
        library.Stamps.push_back(stamp_test::Make_Stamp(L"项目章", "PNG-three", 0, Stamp_Project));
        ASSERT_TRUE(library.Save(kind.path));
        kind.whole = stamp_test::File_Bytes(kind.path);
        // The search starts past offset 12, where the first record's stamp lies, so the match is
        // the second record's version stamp.
        second_record = kind.whole.find(stamp_test::Int32_Bytes(Program_Version_Stamp), 13);
        ASSERT_NE(second_record, std::string::npos);
        // Offset 16 must hold the seven-byte picture length, so the damages that write 6 and 8
        // there are one short and one over.
        ASSERT_EQ(kind.whole.substr(16, 4), stamp_test::Int32_Bytes(7)) << "the first picture, \"PNG-two\"";
        library.Clear();
        library.Stamps.push_back(stamp_test::Make_Stamp(L"竣工章", "PNG-four", 0, Stamp_Done));
        const CString extra = sign_test::Doc_Path(L"extra.kvlib2");
        ASSERT_TRUE(library.Save(extra));
        kind.extra = stamp_test::File_Bytes(extra);
    }
    kind.dialog = "IDD_DLG_STAMP_LIB";
    // Reports how many stamps got in and whether the whole file was read.
    kind.load = [](const CString& path, size_t& records) {
        Stamp_Library library;
        const bool whole = Stamp_Library::Load(library, path, false);
        records = library.Stamps.size();
        return whole;
    };
    kind.run_dialog = [] {
        Dlg_Stamp_Lib dialog;
        return static_cast<int>(dialog.DoModal());
    };
    // As these damages treat it, the file begins with four-byte fields: version at offset 0,
    // header at 4 and count at 8, then the first record's version at 12 and its picture length at
    // 16.
    kind.damages = {
        {"negative count", [](const std::string& w) { return Replace_Int32(w, 8, -1); }, 3},
        {"count beyond the limit", [](const std::string& w) { return Replace_Int32(w, 8, 1001); }, 3},
        {"largest count", [](const std::string& w) { return Replace_Int32(w, 8, 0x7FFFFFFF); }, 3},
        {"one record more counted than held", [](const std::string& w) { return Replace_Int32(w, 8, 4); }, 3},
        {"fewer records counted than held", [](const std::string& w) { return Replace_Int32(w, 8, 2); }, 3},
        {"one record counted of three", [](const std::string& w) { return Replace_Int32(w, 8, 1); }, 3},
        {"garbled header", [](const std::string& w) { return w.substr(0, 6); }, 0},
        {"version zero", [](const std::string& w) { return Replace_Int32(w, 0, 0); }, 3},
        {"version that is no date", [](const std::string& w) { return Replace_Int32(w, 0, 0x7FFFFFFF); }, 3},
        // A field of the head that is not there at all costs no record either.
        {"no version", [](const std::string& w) { return w.substr(4); }, 3},
        {"no header", [](const std::string& w) { return w.substr(0, 4) + w.substr(8); }, 3},
        {"no count", [](const std::string& w) { return w.substr(0, 8) + w.substr(12); }, 3},
        {"no head at all", [](const std::string& w) { return w.substr(12); }, 3},
        {"version of a year before any", [](const std::string& w) { return Replace_Int32(w, 0, 12345678); }, 3},
        {"garbled record version", [](const std::string& w) { return Replace_Int32(w, 12, -7); }, 2},
        // A damaged record costs itself only.
        {"first picture length beyond the file", [](const std::string& w) { return Replace_Int32(w, 16, 0x7FFFFFF0); }, 2},
        {"negative first picture length", [](const std::string& w) { return Replace_Int32(w, 16, -3); }, 2},
        {"first picture length one short", [](const std::string& w) { return Replace_Int32(w, 16, 6); }, 2},
        {"first picture length one over", [](const std::string& w) { return Replace_Int32(w, 16, 8); }, 2},
        {"second record's version garbled", [&second_record](const std::string& w) { return Replace_Int32(w, second_record, 0); }, 2},
        {"second picture length garbled", [&second_record](const std::string& w) { return Replace_Int32(w, second_record + 4, -1); }, 2},
        {"cut at a third", Cut_At(1.0 / 3), 0},
        {"cut at two thirds", Cut_At(2.0 / 3), 1},
        {"cut in the last value", [](const std::string& w) { return w.substr(0, w.size() - 1); }, 2},
    };
    // Runs every damage against the stamp dialog.
    Check(kind);
}

// A signature library a newer version of the program wrote loads with a word on the command
// line, and the dialog's OK writes it over only after a change; what the newer program wrote
// after the records is no damage.
TEST_F(Library_Damage_Test, A_Signature_Library_Of_A_Newer_Program_Is_Written_Over_Only_After_A_Change)
{
    const CString path = sign_test::Doc_Path(L"新版签名库.kvlib1");
    g_Plot_Config.Sign_Lib_Path = path;
    Sign_Library library;
    library.Signs.push_back(sign_test::Make_Sign(1, L"张三", 0));
    library.Signs.push_back(sign_test::Make_Sign(2, L"李四", 0));
    ASSERT_TRUE(library.Save(path));
    // The first line is replaced by a later version than this program's, and two lines are added
    // after the records, which a newer program could have written.
    const std::string newer = Replace_Line(sign_test::Read_File(path), 0, "99991231") + "新字段\n7\n";
    const struct {
        const char* what;
        const char* steps;
        bool written;
    } cases[] = {
        {"unchanged", "@IDD_DLG_SIGN_LIB click IDOK\n", false},
        {"a signature disabled", "@IDD_DLG_SIGN_LIB cell IDC_SIGN_LIB_LIST 0 5\n@IDD_DLG_SIGN_LIB click IDOK\n", true},
    };
    // The file is rewritten before each case because the second case overwrites it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sign_test::Write_File(path, newer);
        platform::CommandLine::instance().clear();
        {
            Dlg_Sign_Lib dialog;
            Script(c.steps);
            EXPECT_EQ(dialog.DoModal(), IDOK);
        }
        // A newer file is not reported as incomplete.
        EXPECT_EQ(Printed().find(L"不完整"), std::wstring::npos) << platform::To_Utf8(Printed());
        EXPECT_EQ(g_Sign_Library.Signs.size(), 2u);
        const std::string bytes = sign_test::Read_File(path);
        if (c.written) {
            // A written file starts with this program's own version stamp line, and the first
            // signature is saved disabled.
            EXPECT_EQ(bytes.rfind(std::to_string(Program_Version_Stamp) + "\n", 0), 0u);
            EXPECT_EQ(g_Sign_Library.Signs[0]->Enabled, 0);
        } else {
            // Unchanged, the newer file keeps every byte, including the lines this program does
            // not read.
            EXPECT_EQ(bytes, newer);
            const std::wstring named = L"签名库文件 < " + std::wstring(path.GetString()) + L" > 由较新版本的程序写入";
            // Two messages are expected: one on loading and one on OK without a change.
            EXPECT_NE(Printed().find(named + L"，本程序只读入能识别的内容；未作修改时原文件保持不变。"), std::wstring::npos)
                << platform::To_Utf8(Printed());
            EXPECT_NE(Printed().find(named + L"且未作修改，原文件保持不变。"), std::wstring::npos);
        }
    }
}

}  // namespace
