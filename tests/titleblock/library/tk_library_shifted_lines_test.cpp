// A "BPlot_TK.tk" with a line too many anywhere in a definition, or cut at any byte, gives only
// definitions the whole file holds, never one read with another field's values; and a library
// nothing changed in leaves its file byte for byte.
#include <set>

#include "core/version_stamp.h"
#include "dialogs/dlg_tk_define.h"
#include "script/utf8.h"
#include "text_lines.h"
#include "tk_library_fixture.h"

namespace tk_shifted_lines {

using Shifted_Lines_Test = TK_Library_Test;

ZcDbExtents Box(double x0, double y0, double x1, double y1)
{
    return ZcDbExtents(ZcGePoint3d(x0, y0, 0), ZcGePoint3d(x1, y1, 0));
}

// A definition as a user makes one: a frame centred on its sample, ranges inside it, some
// never picked.
TK_Customization* Centred_Definition(const wchar_t* title, const wchar_t* block, double half_w, double half_h,
                                     int seed)
{
    auto* tk = new TK_Customization;
    tk->Title = title;
    tk->Block_Name = block;
    tk->Name_Rule = seed == 2 ? L"<><" : L"A_B_T";
    tk->Angle = seed == 1 ? 0 : 1.5708;
    tk->Scale = 100.0 * seed;
    tk->Paper.Long_Side = static_cast<int>(2 * half_w);
    tk->Paper.Short_Side = static_cast<int>(2 * half_h);
    tk->Frame_Ext = Box(-half_w, -half_h, half_w, half_h);
    tk->Range_A = Box(half_w - 60, -half_h + 5, half_w - 5, -half_h + 12);
    tk->Range_B = Box(half_w - 60, -half_h + 12, half_w - 45, -half_h + 20);
    tk->Range_C = Box(half_w - 120, -half_h + 20, half_w - 5, -half_h + 32.5);
    if (seed != 3)
        tk->Range_D = Box(half_w - 30, -half_h + 12, half_w - 5, -half_h + 20);
    tk->Plot_Range = Box(-half_w - 1, -half_h - 1, half_w + 1, half_h + 1);
    tk->Stamp_Range_1 = Box(half_w - 110, -half_h + 40, half_w - 70, -half_h + 80);
    tk->Stamp_Range_4 = Box(-half_w + 10, half_h - 50, -half_w + 50, half_h - 10);
    tk->Seq_Digits = 1 + seed;
    tk->Priority = 2 * seed;
    tk->Is_Dynamic = seed == 2 ? 1 : 0;
    return tk;
}

std::string Text_Of(const TK_Customization& tk)
{
    std::ostringstream out;
    tk.Write(out);
    return out.str();
}

std::set<std::string> Texts_Of(const TK_Library& library)
{
    std::set<std::string> texts;
    for (INT_PTR i = 0; i < library.Records.GetSize(); ++i)
        texts.insert(Text_Of(*library.Records[i]));
    return texts;
}

class Library_File : public Shifted_Lines_Test {
protected:
    void SetUp() override
    {
        Shifted_Lines_Test::SetUp();
        TK_Library library;
        library.Records.Add(Centred_Definition(L"一层 平面图", L"图框 A3", 210, 148.5, 1));
        library.Records.Add(Centred_Definition(L"", L"TK_A2", 297, 210, 2));
        library.Records.Add(Centred_Definition(L"竖向", L"竖向 A4", 148.5, 105, 3));
        library.No_Prefix = L"图 号";
        ASSERT_TRUE(library.Save(false, false));
        Whole = File_Bytes(Library_Path());
        TK_Library read;
        ASSERT_TRUE(read.Load(0));
        Held = Texts_Of(read);
        ASSERT_EQ(Held.size(), 3u);
    }

    // Loads the text as the library file: it does not read whole (unless `damaged` is clear),
    // and every definition read is one of the whole file's.
    void Expect_Only_Held_Definitions(const std::string& text, size_t& read_count, bool damaged = true)
    {
        Write_File(Library_Path(), text);
        TK_Library library;
        const bool whole = library.Load(0);
        if (damaged) {
            EXPECT_FALSE(whole);
        }
        for (INT_PTR i = 0; i < library.Records.GetSize(); ++i)
            EXPECT_TRUE(Held.count(Text_Of(*library.Records[i])) == 1)
                << "read as: " << Text_Of(*library.Records[i]);
        read_count = static_cast<size_t>(library.Records.GetSize());
    }

    std::string Whole;
    std::set<std::string> Held;
};

TEST_F(Library_File, A_Line_Too_Many_Anywhere_In_A_Definition_Gives_No_Definition_With_Shifted_Values)
{
    const int first = 2;  // after the version and count lines
    const int settings = Line_Of(Whole, Whole.find("Standard\r\n"));
    ASSERT_EQ(settings, first + 3 * TK_Customization::Tokens_Of(Program_Version_Stamp));
    for (const char* value : {"42", "0", "1", "-1", "2", "x"}) {
        for (int line = first; line <= settings; ++line) {
            SCOPED_TRACE(std::string(value) + " before line " + std::to_string(line));
            size_t read_count = 0;
            Expect_Only_Held_Definitions(With_Line(Whole, line, value), read_count);
            // The damaged definition and at most its neighbour are passed over.
            EXPECT_GE(read_count, 1u);
        }
    }
}

TEST_F(Library_File, A_File_Cut_At_Any_Byte_Gives_Only_Definitions_It_Holds_Whole)
{
    for (size_t size = 0; size < Whole.size(); ++size) {
        SCOPED_TRACE("cut at " + std::to_string(size) + " of " + std::to_string(Whole.size()));
        size_t read_count = 0;
        // Only a line break cut from the end leaves the values whole.
        Expect_Only_Held_Definitions(Whole.substr(0, size), read_count, Whole.find_first_not_of("\r\n", size) != std::string::npos);
    }
}

// A number added after a block name makes no definition of that number, nor one titled with
// the block name: the definition is passed over and the count read is told.
TEST_F(Library_File, A_Number_After_The_Block_Name_Is_Named_Not_Read_As_The_Block)
{
    const int block = Line_Of(Whole, Whole.find("TK_A2"));
    Write_File(Library_Path(), With_Line(Whole, block + 1, "4242"));
    platform::CommandLine::instance().clear();
    TK_Library library;
    EXPECT_FALSE(library.Load(0));
    EXPECT_EQ(library.Find(L"4242"), nullptr);
    EXPECT_EQ(library.Find(L"TK_A2"), nullptr);
    EXPECT_NE(library.Find(L"竖向 A4"), nullptr);
    for (INT_PTR i = 0; i < library.Records.GetSize(); ++i)
        EXPECT_EQ(Held.count(Text_Of(*library.Records[i])), 1u);
    CString notice;
    notice.Format(L"不完整或已损坏，读入了其中完整的 %d 个图框信息。", static_cast<int>(library.Records.GetSize()));
    EXPECT_NE(Printed().find(notice.GetString()), std::wstring::npos) << platform::To_Utf8(Printed());
}

// Values no field holds (written by hand or by a bad copy) cost their definition only.
TEST_F(Library_File, A_Value_Out_Of_Its_Fields_Range_Costs_Its_Definition)
{
    const int first = 2;  // after the version and count lines
    const struct {
        const char* what;
        int line;  // within the first definition
        const char* value;
    } cases[] = {
        {"empty block name", 1, "<><"},
        {"scale of zero", 4, "0"},
        {"paper's short side of zero", 6, "0"},
        {"paper's short side above its long side", 6, "421"},
        {"frame's min x above its max x", 7, "211"},
        {"digits of 6", 47, "6"},
        {"priority of 9", 48, "9"},
        {"dynamic flag of 2", 53, "2"},
        {"angle of no finite number", 3, "nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = With_Line_Replaced(Whole, first + c.line, c.value);
        ASSERT_NE(text, Whole);
        size_t read_count = 0;
        Expect_Only_Held_Definitions(text, read_count);
        EXPECT_EQ(read_count, 2u);
    }
}

// The window's OK leaves a file nothing was changed in as it is, though this version writes it
// otherwise (an older stamp, lines ended by LF only, a real with a trailing zero).
TEST_F(Shifted_Lines_Test, A_Library_Nothing_Changed_In_Stays_Byte_For_Byte)
{
    const auto file = [](int definitions, const char* line_separator = "+") {
        TK_File_Text text(20241216);
        text.Int(definitions);
        for (int i = 1; i <= definitions; ++i)
            text.Definition(L"TK" + std::to_wstring(i), i);
        const std::string settings = text.Settings().Text;
        const size_t separator = settings.rfind("\r\n~\r\n");
        return settings.substr(0, separator) + "\r\n" + line_separator + "\r\n" + settings.substr(separator + 5);
    };
    std::string lf_only = file(2);
    for (size_t at = lf_only.find("\r\n"); at != std::string::npos; at = lf_only.find("\r\n", at))
        lf_only.erase(at, 1);
    const struct {
        const char* what;
        std::string text;
    } files[] = {
        {"an older version's file", file(2)},
        {"lines ended by LF", lf_only},
        {"a real written with a trailing zero", With_Line_Replaced(file(1), 5, "0.50")},
        {"lines of titles separated by \"~\"", file(2, "~")},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        Write_File(Library_Path(), f.text);
        ASSERT_TRUE(g_TK_Library.Load(0));
        {
            Dlg_TK_Define dialog;
            Script("click 1\n");
            EXPECT_EQ(dialog.DoModal(), IDOK);
        }
        EXPECT_EQ(File_Bytes(Library_Path()), f.text);
        // A change is written.
        g_TK_Library.No_Prefix = L"改 过";
        {
            Dlg_TK_Define dialog;
            Script("click 1\n");
            EXPECT_EQ(dialog.DoModal(), IDOK);
        }
        EXPECT_NE(File_Bytes(Library_Path()), f.text);
        TK_Library read;
        ASSERT_TRUE(read.Load(0));
        EXPECT_EQ(read.No_Prefix, CString(L"改 过"));
    }
}

}  // namespace tk_shifted_lines
