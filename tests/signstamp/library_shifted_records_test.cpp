// Signature and stamp library files with a value too many anywhere in a record, or cut at any
// byte, give only records the whole file holds, never one read with another field's values;
// and the libraries' OK leaves a file nothing was changed in byte for byte.
#include <gtest/gtest.h>

#include <locale>
#include <set>
#include <sstream>

#include "core/plot_config.h"
#include "core/version_stamp.h"
#include "script/utf8.h"
#include "sign_test_support.h"
#include "signstamp/dlg_sign.h"
#include "signstamp/dlg_stamp_lib.h"
#include "signstamp/stamp_library.h"
#include "stamp_dialog_fixture.h"
#include "stamp_test_support.h"
#include "text_lines.h"
#include "win/win_codepage.h"

namespace shifted_records {

std::string Text_Of(const KV_Sign& sign)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    sign.Write(out);
    return out.str();
}

std::string Text_Of(const KV_Stamp& stamp)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << platform::To_Utf8(stamp.Name.GetString()) << '|' << stamp.Picture << '|' << stamp.Width << '|'
        << stamp.Height << '|' << stamp.Code << '|' << stamp.Valid_Date << '|' << stamp.Type << '|' << stamp.Enabled;
    return out.str();
}

// The records a library file gives (imported: no copy of a damaged one is kept): the texts of
// those read and whether it read whole.
struct Reading {
    bool whole = false;
    std::vector<std::string> records;
};

template <class Library, class Record>
Reading Read_Library(const CString& path, std::vector<std::unique_ptr<Record>> Library::*records)
{
    Reading reading;
    Library library;
    reading.whole = Library::Load(library, path, true);
    for (const auto& record : library.*records)
        reading.records.push_back(Text_Of(*record));
    return reading;
}

Reading Read_Signs(const CString& path) { return Read_Library(path, &Sign_Library::Signs); }
Reading Read_Stamps(const CString& path) { return Read_Library(path, &Stamp_Library::Stamps); }

class Shifted_Records_Test : public Stamp_Dialog_Test {
public:
    void TearDown() override
    {
        g_Sign_Library.Clear();
        g_Stamp_Library.Clear();
        Stamp_Dialog_Test::TearDown();
    }

    // The damaged bytes at Path do not read whole (unless they lost no value), and each record
    // read is one the whole file holds; at least `fewest` are read.
    void Expect_Only_Held(Reading (*read)(const CString&), const std::string& damaged, size_t fewest,
                          bool values_lost = true)
    {
        stamp_test::Write_Bytes(Path, damaged);
        const Reading reading = read(Path);
        if (values_lost) {
            EXPECT_FALSE(reading.whole);
        }
        for (const std::string& record : reading.records)
            EXPECT_EQ(Held.count(record), 1u) << "read as: " << record;
        EXPECT_GE(reading.records.size(), fewest);
    }

protected:
    // Notes the bytes of the whole file at Path and the three records it gives.
    void Note_Whole_File(Reading (*read)(const CString&))
    {
        Whole = stamp_test::File_Bytes(Path);
        const Reading reading = read(Path);
        ASSERT_TRUE(reading.whole);
        Held = std::set<std::string>(reading.records.begin(), reading.records.end());
        ASSERT_EQ(Held.size(), 3u);
    }

    CString Path;
    std::string Whole;
    std::set<std::string> Held;
};

class Sign_File : public Shifted_Records_Test {
protected:
    void SetUp() override
    {
        Shifted_Records_Test::SetUp();
        Path = sign_test::Doc_Path(L"签名 库.kvlib1");
        Sign_Library library;
        library.Signs.push_back(sign_test::Make_Sign(1, L"张 三", 123));
        library.Signs.push_back(sign_test::Make_Sign(20240101, L"李四", 0, 150));
        library.Signs.push_back(sign_test::Make_Sign(3, L"王五", 999999, 7.5));
        library.Signs[2]->Enabled = 0;
        ASSERT_TRUE(library.Save(Path));
        Note_Whole_File(Read_Signs);
    }
};

TEST_F(Sign_File, A_Line_Too_Many_Anywhere_In_A_Record_Gives_No_Record_With_Shifted_Values)
{
    const int lines = Line_Of(Whole, Whole.size());
    for (const char* value : {"42", "0", "1", "-1", "x", "20261210", "49569"}) {
        for (int line = 3; line <= lines; ++line) {
            SCOPED_TRACE(std::string(value) + " before line " + std::to_string(line));
            Expect_Only_Held(Read_Signs, With_Line(Whole, line, value), 2);
        }
    }
}

TEST_F(Sign_File, A_File_Cut_At_Any_Byte_Gives_Only_Records_It_Holds_Whole)
{
    for (size_t size = 0; size < Whole.size(); ++size) {
        SCOPED_TRACE("cut at " + std::to_string(size));
        // Only a line break cut from the end loses no value.
        Expect_Only_Held(Read_Signs, Whole.substr(0, size), 0, Whole.find_first_not_of("\r\n", size) != std::string::npos);
    }
}

// The report's example: a line before the code no longer disables the signer; values no field
// holds cost their record only.
TEST_F(Sign_File, A_Record_With_A_Value_Out_Of_Place_Is_Named_Not_Read)
{
    const size_t name = Whole.find(platform::To_Ansi(L"张*?*三"));
    ASSERT_NE(name, std::string::npos);
    const int code = Line_Of(Whole, name) + 1;
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a line before the code", With_Line(Whole, code, "4242")},
        {"a line before the reserved numbers", With_Line(Whole, code + 1, "00")},
        {"an enabled flag of 2", With_Line_Replaced(Whole, code + 4, "2")},
        {"a code no code encodes to", With_Line_Replaced(Whole, code, "42")},
        {"a shape of kind 2", With_Line_Replaced(Whole, 6, "2")},
        {"a width of zero", With_Line_Replaced(Whole, code - 4, "0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.text, Whole);
        platform::CommandLine::instance().clear();
        Expect_Only_Held(Read_Signs, c.text, 2);
        EXPECT_NE(Printed().find(L"读入了其中完整的 2 个签名"), std::wstring::npos) << platform::To_Utf8(Printed());
    }
}

class Stamp_File : public Shifted_Records_Test {
protected:
    void SetUp() override
    {
        Shifted_Records_Test::SetUp();
        Path = sign_test::Doc_Path(L"印章 库.kvlib2");
        Stamp_Library library;
        library.Stamps.push_back(stamp_test::Make_Stamp(L"注册章", "PNG-one", 123456, Stamp_Reg));
        library.Stamps.push_back(stamp_test::Make_Stamp(L"出图 章", "PNG-two", 0, Stamp_Issue));
        library.Stamps.push_back(stamp_test::Make_Stamp(L"项目章", "", 999999, Stamp_Any));
        library.Stamps[1]->Width = 40.5;
        library.Stamps[1]->Enabled = 0;
        ASSERT_TRUE(library.Save(Path));
        Note_Whole_File(Read_Stamps);
    }
};

TEST_F(Stamp_File, A_Field_Too_Many_Anywhere_In_A_Record_Gives_No_Record_With_Shifted_Values)
{
    // (Four bytes that are themselves a version stamp may begin a record of their own.)
    for (const int32_t value : {42, 0, 1, -1, 2, 1609343}) {
        for (size_t at = 12; at <= Whole.size(); ++at) {
            SCOPED_TRACE(std::to_string(value) + " at byte " + std::to_string(at));
            const std::string damaged = Whole.substr(0, at) + stamp_test::Int32_Bytes(value) + Whole.substr(at);
            Expect_Only_Held(Read_Stamps, damaged, 1);
        }
    }
}

TEST_F(Stamp_File, A_File_Cut_At_Any_Byte_Gives_Only_Records_It_Holds_Whole)
{
    for (size_t size = 0; size < Whole.size(); ++size) {
        SCOPED_TRACE("cut at " + std::to_string(size) + " of " + std::to_string(Whole.size()));
        Expect_Only_Held(Read_Stamps, Whole.substr(0, size), 0);
    }
}

// The libraries' OK without a change writes nothing: not a header the code does not encode
// to, a garbled head byte, another order or a newer program's version stamp.
TEST_F(Shifted_Records_Test, An_Ok_Without_A_Change_Leaves_The_Library_Files_Byte_For_Byte)
{
    const CString sign_path = sign_test::Doc_Path(L"签名 库.kvlib1");
    const CString stamp_path = sign_test::Doc_Path(L"印章 库.kvlib2");
    g_Plot_Config.Sign_Lib_Path = sign_path;
    g_Plot_Config.Stamp_Lib_Path = stamp_path;
    std::string signs, stamps;
    {
        Sign_Library library;
        library.Header = 77;
        library.Signs.push_back(sign_test::Make_Sign(1, L"张三", 123));
        library.Signs.push_back(sign_test::Make_Sign(2, L"李四", 0));
        ASSERT_TRUE(library.Save(sign_path));
        signs = sign_test::Read_File(sign_path);
        Stamp_Library stamp_library;
        stamp_library.Header = 77;
        stamp_library.Stamps.push_back(stamp_test::Make_Stamp(L"出图章", "PNG-one", 123456, Stamp_Issue));
        stamp_library.Stamps.push_back(stamp_test::Make_Stamp(L"注册章", "PNG-two", 0, Stamp_Reg));
        ASSERT_TRUE(stamp_library.Save(stamp_path));
        stamps = stamp_test::File_Bytes(stamp_path);
    }
    // The two records of each in the other order.
    const size_t second_sign = signs.find(std::to_string(Program_Version_Stamp), signs.find(platform::To_Ansi(L"张三")));
    const size_t first_sign = signs.find(std::to_string(Program_Version_Stamp), 12);
    const std::string signs_swapped =
        signs.substr(0, first_sign) + signs.substr(second_sign) + signs.substr(first_sign, second_sign - first_sign);
    const size_t second_stamp = stamps.find(stamp_test::Int32_Bytes(Program_Version_Stamp), 13);
    const std::string stamps_swapped =
        stamps.substr(0, 12) + stamps.substr(second_stamp) + stamps.substr(12, second_stamp - 12);
    std::string garbled_head = stamps;
    garbled_head[5] = static_cast<char>(garbled_head[5] ^ 0x5A);
    const struct {
        const char* what;
        CString path;
        std::string bytes;
        const char* dialog;
        bool newer;
    } cases[] = {
        {"signatures", sign_path, signs, "IDD_DLG_SIGN_LIB", false},
        {"signatures under a header no code encodes to", sign_path, With_Line_Replaced(signs, 1, "12345"), "IDD_DLG_SIGN_LIB", false},
        {"signatures in another order", sign_path, signs_swapped, "IDD_DLG_SIGN_LIB", false},
        {"stamps", stamp_path, stamps, "IDD_DLG_STAMP_LIB", false},
        {"stamps under a garbled head byte", stamp_path, garbled_head, "IDD_DLG_STAMP_LIB", false},
        {"stamps in another order", stamp_path, stamps_swapped, "IDD_DLG_STAMP_LIB", false},
        {"stamps of a newer program", stamp_path, stamp_test::Int32_Bytes(20991231) + stamps.substr(4), "IDD_DLG_STAMP_LIB", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stamp_test::Write_Bytes(c.path, c.bytes);
        platform::CommandLine::instance().clear();
        Script("@" + std::string(c.dialog) + " click IDOK\n");
        if (c.path == sign_path) {
            Dlg_Sign_Lib dialog;
            EXPECT_EQ(dialog.DoModal(), IDOK);
            EXPECT_EQ(g_Sign_Library.Signs.size(), 2u);
        } else {
            Dlg_Stamp_Lib dialog;
            EXPECT_EQ(dialog.DoModal(), IDOK);
            EXPECT_EQ(g_Stamp_Library.Stamps.size(), 2u);
        }
        EXPECT_EQ(stamp_test::File_Bytes(c.path), c.bytes);
        EXPECT_EQ(Printed().find(L"不完整"), std::wstring::npos) << platform::To_Utf8(Printed());
        if (c.newer) {
            const std::wstring named = L"印章库文件 < " + std::wstring(c.path.GetString()) + L" > 由较新版本的程序写入";
            EXPECT_NE(Printed().find(named + L"，本程序只读入能识别的内容；未作修改时原文件保持不变。"), std::wstring::npos)
                << platform::To_Utf8(Printed());
            EXPECT_NE(Printed().find(named + L"且未作修改，原文件保持不变。"), std::wstring::npos);
        }
    }
}

}  // namespace shifted_records
