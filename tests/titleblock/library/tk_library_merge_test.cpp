// Saving the title-block library over a file that another session wrote since this one read
// it: the definitions this session added, changed or deleted and the settings it changed are
// applied to the file as it is now; nothing the other session wrote is dropped.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/file_lock.h"
#include "script/utf8.h"
#include "tk_library_fixture.h"

namespace {

using Merge_Test = TK_Library_Test;

TK_Customization* Definition(const wchar_t* block, const wchar_t* title)
{
    auto* tk = new TK_Customization;
    tk->Block_Name = block;
    tk->Title = title;
    tk->Name_Rule = L"A_C";
    tk->Range_A = ZcDbExtents(ZcGePoint3d(235, 5, 0), ZcGePoint3d(275, 25, 0));
    return tk;
}

TK_Customization& Definition_Of(TK_Library& library, const wchar_t* block)
{
    TK_Customization* tk = library.Find(block);
    EXPECT_NE(tk, nullptr) << platform::To_Utf8(block);
    static TK_Customization none;
    return tk != nullptr ? *tk : none;
}

void Erase_Definition(TK_Library& library, const wchar_t* block)
{
    for (INT_PTR i = 0; i < library.Records.GetSize(); ++i)
        if (library.Records[i]->Block_Name == block) {
            delete library.Records[i];
            library.Records.RemoveAt(i);
            return;
        }
}

// The library file with the definitions, written as a session with nothing read before.
void Write_Library(std::initializer_list<TK_Customization*> definitions)
{
    TK_Library first;
    for (TK_Customization* tk : definitions)
        first.Records.Add(tk);
    ASSERT_TRUE(first.Save(false, false));
}

// "block title" of each definition, sorted.
std::vector<std::string> Rows(const TK_Library& library)
{
    std::vector<std::string> rows;
    for (INT_PTR i = 0; i < library.Records.GetSize(); ++i)
        rows.push_back(platform::To_Utf8(library.Records[i]->Block_Name.GetString()) + " " +
                       platform::To_Utf8(library.Records[i]->Title.GetString()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The settings the cases change: border, first centring flag, separator, paper naming style,
// prefix and start number.
std::string Settings_Row(const TK_Library& l)
{
    return std::to_string(l.Cat_Border) + " " + std::to_string(l.Centre_Text[0]) + " " +
           platform::To_Utf8(l.Line_Separator.GetString()) + " " + std::to_string(l.Paper_Name_Style) + " " +
           platform::To_Utf8(l.No_Prefix.GetString()) + " " + std::to_string(l.No_Start);
}

TEST_F(Merge_Test, A_Save_Applies_This_Sessions_Changes_To_What_Another_Session_Wrote)
{
    struct Case {
        const char* what;
        void (*other)(TK_Library&);  // another session, between this one's read and its save
        void (*mine)(TK_Library&);   // this session's own changes
        std::vector<std::string> rows;
        std::string settings;
    };
    const std::string unchanged = "1 0 + 0  1";
    const Case cases[] = {
        {"each defines a frame", [](TK_Library& l) { l.Records.Add(Definition(L"KV_图框A2", L"二号")); },
         [](TK_Library& l) { l.Records.Add(Definition(L"KV_图框A3", L"三号")); },
         {"KV_图框A0 零号", "KV_图框A1 一号", "KV_图框A2 二号", "KV_图框A3 三号"}, unchanged},
        {"both define one block: this later save keeps its own",
         [](TK_Library& l) { l.Records.Add(Definition(L"KV_图框A3", L"别的")); },
         [](TK_Library& l) { l.Records.Add(Definition(L"kv_图框a3", L"三号")); },
         {"KV_图框A0 零号", "KV_图框A1 一号", "kv_图框a3 三号"}, unchanged},
        {"this deletes one, the other changes another",
         [](TK_Library& l) { Definition_Of(l, L"KV_图框A1").Title = L"一号改"; },
         [](TK_Library& l) { Erase_Definition(l, L"KV_图框A0"); }, {"KV_图框A1 一号改"}, unchanged},
        {"this changes one the other deleted", [](TK_Library& l) { Erase_Definition(l, L"KV_图框A0"); },
         [](TK_Library& l) { Definition_Of(l, L"KV_图框A0").Title = L"零号改"; },
         {"KV_图框A0 零号改", "KV_图框A1 一号"}, unchanged},
        {"this deletes one the other changed", [](TK_Library& l) { Definition_Of(l, L"KV_图框A0").Title = L"改"; },
         [](TK_Library& l) { Erase_Definition(l, L"KV_图框A0"); }, {"KV_图框A1 一号"}, unchanged},
        {"this changes nothing, the other defines and sets",
         [](TK_Library& l) {
             l.Records.Add(Definition(L"KV_图框A2", L"二号"));
             l.Line_Separator = L"~";
             l.No_Prefix = L"图-";
         },
         [](TK_Library&) {}, {"KV_图框A0 零号", "KV_图框A1 一号", "KV_图框A2 二号"}, "1 0 ~ 0 图- 1"},
        {"each changes other settings",
         [](TK_Library& l) {
             l.Line_Separator = L"~";
             l.Paper_Name_Style = 7;
         },
         [](TK_Library& l) {
             l.Cat_Border = 0;
             l.Centre_Text[0] = 1;
             l.No_Start = 5;
         },
         {"KV_图框A0 零号", "KV_图框A1 一号"}, "0 1 ~ 7  5"},
        {"both change the separator: this later save keeps its own",
         [](TK_Library& l) { l.Line_Separator = L"~"; }, [](TK_Library& l) { l.Line_Separator = L"/"; },
         {"KV_图框A0 零号", "KV_图框A1 一号"}, "1 0 / 0  1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write_Library({Definition(L"KV_图框A0", L"零号"), Definition(L"KV_图框A1", L"一号")});
        TK_Library mine;
        ASSERT_TRUE(mine.Load(0));
        {
            TK_Library other;
            ASSERT_TRUE(other.Load(0));
            c.other(other);
            ASSERT_TRUE(other.Save(false, false));
        }
        c.mine(mine);
        ASSERT_TRUE(mine.Save(false, false));

        TK_Library read;
        ASSERT_TRUE(read.Load(0));
        EXPECT_EQ(Rows(read), c.rows);
        EXPECT_EQ(Settings_Row(read), c.settings);
        // This session now holds what it wrote.
        EXPECT_EQ(Rows(mine), c.rows);
        EXPECT_EQ(Settings_Row(mine), c.settings);
        EXPECT_FALSE(Exists(File_Lock::Lock_Path_Of(Library_Path())));
    }
}

// A file another session left damaged is kept aside and this library written whole: nothing
// it holds is dropped for what the damaged file lacks.
TEST_F(Merge_Test, Over_A_Damaged_File_The_Library_Is_Written_Whole)
{
    Write_Library({Definition(L"KV_图框A0", L"零号"), Definition(L"KV_图框A1", L"一号")});
    TK_Library mine;
    ASSERT_TRUE(mine.Load(0));
    const std::string whole = File_Bytes(Library_Path());
    const std::string damaged = whole.substr(0, whole.find(platform::To_Ansi(L"KV_图框A1")) + 5);
    Write_File(Library_Path(), damaged);
    mine.Records.Add(Definition(L"KV_图框A3", L"三号"));
    ASSERT_TRUE(mine.Save(false, false));

    EXPECT_EQ(File_Bytes(Library_Path() + L".bad"), damaged);
    TK_Library read;
    ASSERT_TRUE(read.Load(0));
    EXPECT_EQ(Rows(read), (std::vector<std::string>{"KV_图框A0 零号", "KV_图框A1 一号", "KV_图框A3 三号"}));
}

// At unload the library is read again and only the numbering this session changed is
// written over the file's.
TEST_F(Merge_Test, The_Unload_Keeps_Numbering_And_Definitions_Another_Session_Saved)
{
    for (const bool changed_here : {false, true}) {
        SCOPED_TRACE(changed_here ? "start number changed here" : "nothing changed here");
        Write_Library({Definition(L"KV_图框A3", L"三号")});
        TK_Library mine;
        ASSERT_TRUE(mine.Load(0));
        {
            TK_Library other;
            ASSERT_TRUE(other.Load(0));
            other.Records.Add(Definition(L"KV_图框A2", L"二号"));
            other.No_Prefix = L"图-";
            ASSERT_TRUE(other.Save(false, false));
        }
        if (changed_here)
            mine.No_Start = 7;
        ASSERT_TRUE(mine.Resave());

        TK_Library read;
        ASSERT_TRUE(read.Load(0));
        EXPECT_EQ(Rows(read), (std::vector<std::string>{"KV_图框A2 二号", "KV_图框A3 三号"}));
        EXPECT_EQ(Settings_Row(read), changed_here ? "1 0 + 0 图- 7" : "1 0 + 0 图- 1");
    }
}

// A sheet of the title-block window points at its definition: after a save that took
// another session's version of it, the sheet points at the one the library holds.
TEST_F(Merge_Test, Sheets_Follow_Their_Definitions_Through_A_Merge)
{
    Write_Library({Definition(L"KV_图框A3", L"三号")});
    ASSERT_TRUE(g_TK_Library.Load(0));
    {
        TK_Library other;
        ASSERT_TRUE(other.Load(0));
        Definition_Of(other, L"KV_图框A3").Title = L"别的会话改";
        ASSERT_TRUE(other.Save(false, false));
    }
    TK_Sheet_List list;
    g_TK_Sheet_List = &list;
    auto* sheet = new Plot_Drawing2;
    sheet->TK = g_TK_Library.Records[0];
    list.Sheets.Add(sheet);
    g_TK_Library.Records.Add(Definition(L"KV_图框A2", L"二号"));
    ASSERT_TRUE(g_TK_Library.Save(false, false));
    ASSERT_EQ(list.Sheets.GetSize(), 1);
    EXPECT_EQ(list.Sheets[0]->TK, g_TK_Library.Find(L"KV_图框A3"));
    EXPECT_EQ(list.Sheets[0]->TK->Title, CString(L"别的会话改"));
    g_TK_Sheet_List = nullptr;
}

}  // namespace
