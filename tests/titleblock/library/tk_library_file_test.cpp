// The library file "BPlot_TK.tk": the round trip, what files of older versions restore,
// imports, and files cut short or damaged, which are never written over at unload.
#include "core/extents_checks.h"
#include "core/plot_option.h"
#include "core/version_stamp.h"
#include "script/utf8.h"
#include "tk_library_fixture.h"

namespace {

using File_Test = TK_Library_Test;

// A box of the seeded file: range r of seed k.
void Expect_Seeded_Box(const ZcDbExtents& box, int range, int seed)
{
    // The seeded file gives box number `range` of definition `seed` the corners (base, base + 1)
    // and (base + 50, base + 41). For example, range 2 of seed 1 has base 201, so the box runs
    // from (201, 202) to (251, 242). Exact equality holds because these small integers survive the
    // six-digit text form.
    const double base = range * 100.0 + seed;
    EXPECT_EQ(box.minPoint().x, base);
    EXPECT_EQ(box.minPoint().y, base + 1);
    EXPECT_EQ(box.maxPoint().x, base + 50);
    EXPECT_EQ(box.maxPoint().y, base + 41);
}

// The definition of TK_File_Text::Definition, with what the version holds.
void Expect_Seeded_Definition(const TK_Customization& tk, const wchar_t* block, int seed, int version)
{
    // Names the block in every failure below, since each test checks several definitions with this
    // one helper.
    SCOPED_TRACE(platform::To_Utf8(block));
    EXPECT_EQ(tk.Title, CString(L"Frame ") + std::to_wstring(seed).c_str());
    EXPECT_EQ(tk.Block_Name, CString(block));
    EXPECT_EQ(tk.Name_Rule, CString(L"A_B_T"));
    EXPECT_EQ(tk.Angle, 0.5 * seed);
    EXPECT_EQ(tk.Scale, 10.0 * seed);
    EXPECT_EQ(tk.Paper.Long_Side, 841);
    EXPECT_EQ(tk.Paper.Short_Side, 594);
    EXPECT_FALSE(tk.Paper.Standard);
    // Lists the ten boxes every version stores, in the order that gives them range numbers 0 to 9.
    // Plot_Range and Stamp_Range_4 come later in the file as ranges 10 and 11, and only some
    // versions have them.
    const ZcDbExtents* stored[] = {&tk.Frame_Ext, &tk.Range_A,       &tk.Range_B,       &tk.Range_C,      &tk.Range_D,
                                   &tk.Range_E,   &tk.Range_F,       &tk.Stamp_Range_1, &tk.Stamp_Range_2,
                                   &tk.Stamp_Range_3};
    for (int range = 0; range < 10; ++range) Expect_Seeded_Box(*stored[range], range, seed);
    EXPECT_EQ(tk.Seq_Digits, 3);
    EXPECT_EQ(tk.Priority, seed % 9);
    // Plot_Range is in the file only from 20200629 on. Before that it must be left as extents that
    // Check_Extents rejects, not zeros or a made-up box.
    if (version >= 20200629)
        Expect_Seeded_Box(tk.Plot_Range, 10, seed);
    else
        EXPECT_FALSE(Check_Extents(tk.Plot_Range));
    // Is_Dynamic is read as 1 only from 20200726 on; older files leave it 0.
    EXPECT_EQ(tk.Is_Dynamic, version >= 20200726 ? 1 : 0);
    // Stamp_Range_4 is read only from 20220607 on. Older files must leave it failing
    // Check_Extents.
    if (version >= 20220607)
        Expect_Seeded_Box(tk.Stamp_Range_4, 11, seed);
    else
        EXPECT_FALSE(Check_Extents(tk.Stamp_Range_4));
    // The centre is not in the file, so every loaded definition has the origin, whatever version
    // wrote it.
    EXPECT_EQ(tk.Centre, ZcGePoint3d(0, 0, 0));
}

ZcDbExtents Box(double x0, double y0, double x1, double y1)
{
    // Both corners lie at z 0, the only height these tests give a box.
    return ZcDbExtents(ZcGePoint3d(x0, y0, 0), ZcGePoint3d(x1, y1, 0));
}

// A definition with every field away from its default; values exact in six digits.
TK_Customization* Full_Definition(const wchar_t* block, double offset)
{
    // Returned as a raw pointer for the caller to hand to a library's Records. The tests never
    // delete it themselves.
    auto* tk = new TK_Customization;
    tk->Centre = ZcGePoint3d(5000, 6000, 0);
    tk->Title = L"一层 平面  图";
    tk->Block_Name = block;
    tk->Angle = 1.5708;
    tk->Scale = 50;
    tk->Name_Rule = L"AA_B C";
    tk->Paper.Long_Side = 1189;
    tk->Paper.Short_Side = 841;
    tk->Paper.Standard = true;
    ZcDbExtents* ranges[] = {&tk->Frame_Ext,     &tk->Range_A,       &tk->Range_B,       &tk->Range_C,
                             &tk->Range_D,       &tk->Range_E,       &tk->Range_F,       &tk->Plot_Range,
                             &tk->Stamp_Range_1, &tk->Stamp_Range_2, &tk->Stamp_Range_3, &tk->Stamp_Range_4};
    // Box i of the twelve runs from (-100.5 i - offset, -20 - i) to (30.25 i + offset, 40 + i).
    // For i = 2 and offset 7 that is (-208, -22) to (67.5, 42). Every such value has at most six
    // significant digits, so it survives the file's rounding exactly.
    for (int i = 0; i < 12; ++i) *ranges[i] = Box(-100.5 * i - offset, -20 - i, 30.25 * i + offset, 40 + i);
    tk->Seq_Digits = 4;
    tk->Priority = 8;
    tk->Is_Dynamic = 1;
    return tk;
}

void Expect_Same_Definition(const TK_Customization& read, const TK_Customization& written)
{
    EXPECT_EQ(read.Centre, ZcGePoint3d(0, 0, 0));  // not stored
    EXPECT_EQ(read.Title, written.Title);
    EXPECT_EQ(read.Block_Name, written.Block_Name);
    EXPECT_EQ(read.Angle, written.Angle);
    EXPECT_EQ(read.Scale, written.Scale);
    EXPECT_EQ(read.Name_Rule, written.Name_Rule);
    EXPECT_EQ(read.Paper.Long_Side, written.Paper.Long_Side);
    EXPECT_EQ(read.Paper.Short_Side, written.Paper.Short_Side);
    EXPECT_FALSE(read.Paper.Standard);  // not stored
    // The ranges are compared by type number through Range_Of_Type, which covers the definition's
    // boxes. The frame's box is compared directly just below.
    for (int type : {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14}) {
        EXPECT_EQ(read.Range_Of_Type(type).minPoint(), written.Range_Of_Type(type).minPoint()) << type;
        EXPECT_EQ(read.Range_Of_Type(type).maxPoint(), written.Range_Of_Type(type).maxPoint()) << type;
    }
    EXPECT_EQ(read.Frame_Ext.minPoint(), written.Frame_Ext.minPoint());
    EXPECT_EQ(read.Frame_Ext.maxPoint(), written.Frame_Ext.maxPoint());
    EXPECT_EQ(read.Seq_Digits, written.Seq_Digits);
    EXPECT_EQ(read.Priority, written.Priority);
    EXPECT_EQ(read.Is_Dynamic, written.Is_Dynamic);
}

// Round trip through Save(false, false) and a fresh Load(0). It uses two definitions and library
// settings all moved off their defaults, with Chinese text, blanks and empty strings, which the
// file has to escape.
TEST_F(File_Test, Every_Field_Comes_Back_From_The_File)
{
    TK_Library written;
    written.Records.Add(Full_Definition(L"图框A1", 0));
    written.Records.Add(Full_Definition(L"Frame A0", 7));
    TK_Text_Settings& text = written.Text_Settings;
    text.Style_Name = L"目录 样式";
    text.Font_File = L"simplex.shx";
    text.Big_Font_File = L"gbcbig.shx";
    text.Style_Height = 2.5;
    text.Style_Width = 0.65;
    text.Style_Is_Shx = 0;
    text.Text_Height = 350;
    text.Text_Width = 0.9;
    text.Text_Color = 4;
    text.Layer_Name = L"CAT LAYER";
    text.Layer_Color = 6;
    text.Layer_Linetype = L"HIDDEN";
    text.Layer_Lineweight = 35;
    written.Cat_Border = 0;
    written.Cat_Row_Height = 750.5;
    // The columns are emptied before the four widths and kinds are added, because a new library
    // already holds default columns (three, as other tests show).
    written.Cat_Col_Widths.RemoveAll();
    written.Cat_Col_Kinds.RemoveAll();
    for (double width : {500.0, 1200.0, 8000.5, 3000.0}) written.Cat_Col_Widths.Add(width);
    for (int kind : {3, 2, 1, 0}) written.Cat_Col_Kinds.Add(kind);
    written.No_In_Front = 1;
    // An empty string must come back empty, not as the escape text that stands for it on disk.
    written.No_Prefix = L"";
    written.No_Start = -3;
    written.No_Suffix = L" - ";
    written.No_Digits = 4;
    // Sets alternate flags 0, 1, 0, 1, 0, 1 so that a shifted or swapped entry shows up.
    for (int i = 0; i < 6; ++i) written.Centre_Text[i] = i % 2;
    written.Last_Name_Rule = L"C B";
    written.Line_Separator = L"";
    written.Paper_Name_Style = 7;
    written.Reserved = 12;
    // Only entries 0, 1 and 46 of the 47 paper names are changed. Entry 1 is emptied, and entry 46
    // tests the last place.
    written.Long_Paper_Names[0] = L"长 A3";
    written.Long_Paper_Names[1] = L"";
    written.Long_Paper_Names[46] = L"A0加长1";
    written.Save(false, false);

    TK_Library read;
    EXPECT_TRUE(read.Load(0));
    // ASSERT stops the test here if the count is wrong, because indexing both Records arrays below
    // would otherwise go out of range.
    ASSERT_EQ(read.Records.GetSize(), 2);
    for (int i = 0; i < 2; ++i) Expect_Same_Definition(*read.Records[i], *written.Records[i]);
    const TK_Text_Settings& back = read.Text_Settings;
    EXPECT_EQ(back.Style_Name, text.Style_Name);
    EXPECT_EQ(back.Font_File, text.Font_File);
    EXPECT_EQ(back.Big_Font_File, text.Big_Font_File);
    EXPECT_EQ(back.Style_Height, text.Style_Height);
    EXPECT_EQ(back.Style_Width, text.Style_Width);
    EXPECT_EQ(back.Style_Is_Shx, text.Style_Is_Shx);
    EXPECT_EQ(back.Text_Height, text.Text_Height);
    EXPECT_EQ(back.Text_Width, text.Text_Width);
    EXPECT_EQ(back.Text_Color, text.Text_Color);
    EXPECT_EQ(back.Layer_Name, text.Layer_Name);
    EXPECT_EQ(back.Layer_Color, text.Layer_Color);
    EXPECT_EQ(back.Layer_Linetype, text.Layer_Linetype);
    EXPECT_EQ(back.Layer_Lineweight, text.Layer_Lineweight);
    EXPECT_EQ(read.Cat_Border, 0);
    EXPECT_EQ(read.Cat_Row_Height, 750.5);
    ASSERT_EQ(read.Cat_Col_Widths.GetSize(), 4);
    ASSERT_EQ(read.Cat_Col_Kinds.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read.Cat_Col_Widths[i], written.Cat_Col_Widths[i]);
        EXPECT_EQ(read.Cat_Col_Kinds[i], written.Cat_Col_Kinds[i]);
    }
    EXPECT_EQ(read.No_In_Front, 1);
    EXPECT_EQ(read.No_Prefix, CString());
    EXPECT_EQ(read.No_Start, -3);
    EXPECT_EQ(read.No_Suffix, CString(L" - "));
    EXPECT_EQ(read.No_Digits, 4);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(read.Centre_Text[i], i % 2);
    EXPECT_EQ(read.Last_Name_Rule, CString(L"C B"));
    EXPECT_EQ(read.Line_Separator, CString());
    EXPECT_EQ(read.Paper_Name_Style, 7);
    EXPECT_EQ(read.Reserved, 12);
    // Exactly 47 paper names must come back, matched entry by entry with those written.
    ASSERT_EQ(read.Long_Paper_Names.GetSize(), 47);
    for (int i = 0; i < 47; ++i) EXPECT_EQ(read.Long_Paper_Names[i], written.Long_Paper_Names[i]) << i;

    // On disk: the current stamp first, blanks and empty strings escaped, the strings in CP936.
    const std::string bytes = File_Bytes(Library_Path());
    // rfind with position 0 only matches at the start, so this checks that the first line is the
    // program's own stamp.
    EXPECT_EQ(bytes.rfind(std::to_string(Program_Version_Stamp) + "\r\n", 0), 0u);
    // Each blank is written as *?*. The title "一层 平面  图" therefore becomes 一层*?*平面*?**?*图 on a
    // line of its own, encoded by To_Ansi, not UTF-8.
    EXPECT_NE(bytes.find(platform::To_Ansi(L"\r\n一层*?*平面*?**?*图\r\n")), std::string::npos);
    // The suffix " - " is written with both blanks escaped, as *?*-*?*.
    EXPECT_NE(bytes.find("\r\n*?*-*?*\r\n"), std::string::npos);
    // An empty string is written as the line <><, never as an empty line.
    EXPECT_NE(bytes.find("\r\n<><\r\n"), std::string::npos);
}

// Coordinates are written with six significant digits, switching to exponent form for large
// values. Minimum x, minimum y, maximum x and maximum y follow each other on consecutive lines.
TEST_F(File_Test, Coordinates_Are_Kept_To_Six_Significant_Digits)
{
    TK_Library written;
    TK_Customization* tk = Full_Definition(L"F", 0);
    tk->Range_A = Box(12345.678, 0.000123456789, 98765432.1, 1);
    written.Records.Add(tk);
    written.Save(false, false);
    // 12345.678 gives 12345.7, 0.000123456789 gives 0.000123457, 98765432.1 gives 9.87654e+07, and
    // 1 stays 1.
    EXPECT_NE(File_Bytes(Library_Path()).find("\r\n12345.7\r\n0.000123457\r\n9.87654e+07\r\n1\r\n"), std::string::npos);
    TK_Library read;
    read.Load(0);
    ASSERT_EQ(read.Records.GetSize(), 1);
    // What is read back is the rounded value, so the loss is the same on every later load and
    // save.
    EXPECT_EQ(read.Records[0]->Range_A.minPoint().x, 12345.7);
    // 9.87654e+07 reads back as 98765400, not the 98765432.1 that was written.
    EXPECT_EQ(read.Records[0]->Range_A.maxPoint().x, 98765400.0);
}

// Each version restores the fields it has: loaded at start-up the others keep the defaults,
// imported they keep what the library held in memory.
TEST_F(File_Test, Older_Versions_Restore_Only_Their_Fields)
{
    // The versions come in pairs on either side of each format change. 20200628/20200629 add
    // Plot_Range, 20200725/20200726 add Is_Dynamic, 20210124/20210125 add the naming fields, and
    // 20210907/20210908 add the paper name style. 20220606/20220607 add Stamp_Range_4, and
    // 20241215/20241216 add the paper names.
    const int versions[] = {20200101, 20200628, 20200629, 20200725, 20200726, 20210124, 20210125, 20210907,
                            20210908, 20220606, 20220607, 20241215, 20241216, Program_Version_Stamp};
    for (int version : versions) {
        SCOPED_TRACE(version);
        // The builder writes the version line, a count of 2, two seeded definitions and the seeded
        // settings. Each version writes only the fields its format has.
        Write_File(Library_Path(), TK_File_Text(version).Int(2).Definition(L"TK1", 1).Definition(L"TK2", 2).Settings().Text);
        const bool has_names = version > 20210124, has_style = version > 20210907, has_papers = version > 20241215;

        // Load(0) reads the start-up library. A field missing from an older format keeps a new
        // library's default, such as "A_B_T_C", "+", 0, 0 and "A3+3".
        TK_Library started;
        EXPECT_TRUE(started.Load(0));
        ASSERT_EQ(started.Records.GetSize(), 2);
        Expect_Seeded_Definition(*started.Records[0], L"TK1", 1, version);
        Expect_Seeded_Definition(*started.Records[1], L"TK2", 2, version);
        EXPECT_EQ(started.Text_Settings.Style_Name, CString(L"Cat Style"));
        EXPECT_EQ(started.Cat_Col_Widths.GetSize(), 3);
        EXPECT_EQ(started.No_Suffix, CString(L"-S"));
        EXPECT_EQ(started.Centre_Text[2], 1);
        EXPECT_EQ(started.Last_Name_Rule, CString(has_names ? L"C_A" : L"A_B_T_C"));
        EXPECT_EQ(started.Line_Separator, CString(has_names ? L"~" : L"+"));
        EXPECT_EQ(started.Paper_Name_Style, has_style ? 7 : 0);
        EXPECT_EQ(started.Reserved, has_style ? 9 : 0);
        ASSERT_EQ(started.Long_Paper_Names.GetSize(), 47);
        EXPECT_EQ(started.Long_Paper_Names[5], CString(has_papers ? L"L5" : L"A3+3"));

        // Values that match neither the defaults nor the file, so the test can tell whether an
        // import overwrote a field or kept what was in memory.
        TK_Library edited;
        edited.Last_Name_Rule = L"mine";
        edited.Line_Separator = L"|";
        edited.Paper_Name_Style = 3;
        edited.Reserved = 4;
        edited.Long_Paper_Names[5] = L"own";
        edited.No_Suffix = L"own";
        // Answers the import's file dialog with the library's own path.
        Script("file \"" + platform::To_Utf8(Library_Path().GetString()) + "\"\n");
        // Load(1) imports through the scripted dialog. The library starts with no definitions, so
        // no keep-or-replace question comes up.
        EXPECT_TRUE(edited.Load(1));
        EXPECT_TRUE(Script_Used());
        EXPECT_EQ(edited.Records.GetSize(), 2);
        // The suffix is in every version, so an import always replaces the edited value.
        EXPECT_EQ(edited.No_Suffix, CString(L"-S"));
        EXPECT_EQ(edited.Last_Name_Rule, CString(has_names ? L"C_A" : L"mine"));
        EXPECT_EQ(edited.Line_Separator, CString(has_names ? L"~" : L"|"));
        EXPECT_EQ(edited.Paper_Name_Style, has_style ? 7 : 3);
        EXPECT_EQ(edited.Reserved, has_style ? 9 : 4);
        EXPECT_EQ(edited.Long_Paper_Names[5], CString(has_papers ? L"L5" : L"own"));
    }
}

// A layer colour of 0 or below is not kept. It brings colour 1, linetype Continuous and lineweight
// -3 in place of all three values in the file. A positive colour keeps the file's colour, linetype
// and lineweight.
TEST_F(File_Test, A_Layer_Colour_Of_Zero_Or_Less_Brings_The_Layer_Defaults)
{
    const struct {
        int color;
        int loaded_color;
        const wchar_t* linetype;
        int lineweight;
    } cases[] = {{0, 1, L"Continuous", -3}, {-2, 1, L"Continuous", -3}, {5, 5, L"DASHED", 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        Write_File(Library_Path(), TK_File_Text(20241216).Int(0).Settings(c.color).Text);
        TK_Library library;
        EXPECT_TRUE(library.Load(0));
        EXPECT_EQ(library.Text_Settings.Layer_Color, c.loaded_color);
        EXPECT_EQ(library.Text_Settings.Layer_Linetype, CString(c.linetype));
        EXPECT_EQ(library.Text_Settings.Layer_Lineweight, c.lineweight);
    }
}

// A start number beyond what the numbering dialog takes would overflow the numbers of the
// sheets after it: 1.
TEST_F(File_Test, A_Start_Number_Beyond_The_Numbering_Dialog_Becomes_One)
{
    // Settings(colour, paper name count, start number) puts `stored` in the start number's place.
    // The largest and smallest int and Max_Start_No + 1 all become 1, while -Max_Start_No and 0
    // are kept as they are.
    const struct {
        int stored, read;
    } cases[] = {{2147483647, 1}, {-2147483647 - 1, 1}, {Max_Start_No + 1, 1}, {-Max_Start_No, -Max_Start_No}, {0, 0}};
    for (const auto& c : cases) {
        Write_File(Library_Path(), TK_File_Text(20241216).Int(0).Settings(5, 47, c.stored).Text);
        TK_Library library;
        EXPECT_TRUE(library.Load(0));
        EXPECT_EQ(library.No_Start, c.read) << c.stored;
    }
}

TEST_F(File_Test, The_First_Definition_Of_A_Block_Name_Wins_Whatever_Its_Case)
{
    // Three definitions, whose first two names differ only in case.
    Write_File(Library_Path(),
               TK_File_Text(20241216).Int(3).Definition(L"Frame_A", 1).Definition(L"FRAME_a", 2).Definition(L"B", 3).Settings().Text);
    TK_Library library;
    EXPECT_TRUE(library.Load(0));
    // "FRAME_a" is dropped as a duplicate of "Frame_A". "B" moves up to the second place, so the
    // library holds 2 definitions although the file counts 3.
    ASSERT_EQ(library.Records.GetSize(), 2);
    Expect_Seeded_Definition(*library.Records[0], L"Frame_A", 1, 20241216);
    Expect_Seeded_Definition(*library.Records[1], L"B", 3, 20241216);
    // Find also ignores case, returns the first definition kept, and gives nullptr for a name that
    // is not there.
    EXPECT_EQ(library.Find(L"frame_A"), library.Records[0]);
    EXPECT_EQ(library.Find(L"C"), nullptr);
}

TEST_F(File_Test, An_Import_Keeps_Or_Replaces_The_Definitions_And_Always_Takes_The_Settings)
{
    // The import file lies in a subfolder with a Chinese name, so the path has to survive the
    // scripted dialog and the write.
    const CString import_path = g_Config_Folder + L"\\导入\\other.tk";
    Write_File(import_path, TK_File_Text(20241216).Int(2).Definition(L"tk1", 1).Definition(L"New", 2).Settings().Text);
    const std::string answer = "file \"" + platform::To_Utf8(import_path.GetString()) + "\"\n";
    const struct {
        const char* what;
        std::string script;
        std::vector<std::wstring> blocks;
        // YES keeps the library's definitions and adds only the imported ones with new names, so
        // "tk1" gives way to "TK1". NO replaces all definitions with the file's. esc cancels the
        // file dialog, and nothing is read.
        int title_seed;  // of the definition of TK1 that stays
    } cases[] = {
        {"kept", answer + "msgbox YES\n", {L"TK1", L"Old", L"New"}, 5},
        {"replaced", answer + "msgbox NO\n", {L"tk1", L"New"}, 1},
        {"cancelled", "esc\n", {L"TK1", L"Old"}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is cleared for each case, because the check below counts exactly one question
        // per import.
        platform::MessageBoxLog.clear();
        TK_Library library;
        library.Records.Add(Full_Definition(L"TK1", 0));
        // Title seed 5 marks the library's own TK1, while the file's tk1 has seed 1. The Title
        // seen after loading shows which definition stayed.
        library.Records[0]->Title = L"Frame 5";
        library.Records.Add(Full_Definition(L"Old", 0));
        library.No_Start = 77;
        Script(c.script);
        EXPECT_TRUE(library.Load(1));
        EXPECT_TRUE(Script_Used());
        ASSERT_EQ(library.Records.GetSize(), static_cast<INT_PTR>(c.blocks.size()));
        for (size_t i = 0; i < c.blocks.size(); ++i)
            EXPECT_EQ(library.Records[i]->Block_Name, CString(c.blocks[i].c_str()));
        EXPECT_EQ(library.Find(L"TK1")->Title, CString(L"Frame ") + std::to_wstring(c.title_seed).c_str());
        const bool read = std::string(c.what) != "cancelled";
        // The file's start number is 5. Any import that reads the file takes it, whether the
        // definitions were kept or replaced, while a cancel leaves 77.
        EXPECT_EQ(library.No_Start, read ? 5 : 77);
        // A new library already has three columns, and the seeded file has three too.
        EXPECT_EQ(library.Cat_Col_Widths.GetSize(), 3);
        if (read) {
            ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
            EXPECT_NE(platform::MessageBoxLog[0].text.find(L"原图框信息是否保留 ？"), std::wstring::npos);
        }
    }
}

// When the library holds no definitions there is nothing to keep, so the import adds the file's
// definition without showing a box.
TEST_F(File_Test, An_Import_Into_An_Empty_Library_Asks_Nothing)
{
    const CString import_path = g_Config_Folder + L"\\other.tk";
    Write_File(import_path, TK_File_Text(20241216).Int(1).Definition(L"tk1", 1).Settings().Text);
    TK_Library library;
    Script("file \"" + platform::To_Utf8(import_path.GetString()) + "\"\n");
    EXPECT_TRUE(library.Load(1));
    EXPECT_EQ(library.Records.GetSize(), 1);
    EXPECT_TRUE(platform::MessageBoxLog.empty());
}

// Paper names fill the 47 places from the first on. Names past 47 are dropped, and places the file
// leaves out get the defaults, even over a value set in memory before the load.
TEST_F(File_Test, Paper_Names_Fill_The_47_Entries_In_Order)
{
    const struct {
        const char* what;
        std::string tail;  // after the reserved field
        const wchar_t* first;
        const wchar_t* second;
        const wchar_t* last;
    } cases[] = {
        {"two names, the rest defaults", "2\r\nX\r\n<><\r\n", L"X", L"", L"A0+1"},
        {"more names than places", [] {
             std::string t = "50\r\n";
             for (int i = 0; i < 50; ++i) t += "N" + std::to_string(i) + "\r\n";
             return t;
         }(), L"N0", L"N1", L"N46"},
        {"no names", "0\r\n", L"A3+1∕2", L"A3+1", L"A0+1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TK_File_Text file(20241216);
        // Settings(5, 0) ends the text with a paper name count of 0. The line "0\r\n" is cut off
        // below so that each case's tail supplies its own count and names.
        file.Int(0).Settings(5, 0);
        file.Text.resize(file.Text.size() - 3);  // the count of no names
        Write_File(Library_Path(), file.Text + c.tail);
        TK_Library library;
        // "before" is meant to be overwritten. Even with no names in the file, entry 1 must come
        // back as the default "A3+1".
        library.Long_Paper_Names[1] = L"before";
        EXPECT_TRUE(library.Load(0));
        ASSERT_EQ(library.Long_Paper_Names.GetSize(), 47);
        EXPECT_EQ(library.Long_Paper_Names[0], CString(c.first));
        EXPECT_EQ(library.Long_Paper_Names[1], CString(c.second));
        EXPECT_EQ(library.Long_Paper_Names[46], CString(c.last));
    }
}

// Library-wide settings of the seeded file in file order, as text: the catalogue's style, its
// columns, the numbering, the naming rule and the first and last paper names.
std::vector<std::wstring> Setting_Texts(const TK_Library& library)
{
    // Six texts in the order the file stores them: style name, column widths and kinds, start
    // number with suffix, naming rule, first paper name and last paper name. The damage test
    // copies a prefix of this list, so the order has to follow the file.
    std::wstring columns;
    for (INT_PTR i = 0; i < library.Cat_Col_Widths.GetSize(); ++i)
        columns += std::to_wstring(library.Cat_Col_Widths[i]) + L" ";
    for (INT_PTR i = 0; i < library.Cat_Col_Kinds.GetSize(); ++i)
        columns += std::to_wstring(library.Cat_Col_Kinds[i]) + L" ";
    const CStringArray& names = library.Long_Paper_Names;
    return {library.Text_Settings.Style_Name.GetString(), columns,
            std::to_wstring(library.No_Start) + L" " + library.No_Suffix.GetString(),
            library.Last_Name_Rule.GetString(), names[0].GetString(), names[names.GetSize() - 1].GetString()};
}

// The text with the value on the line after the first occurrence of `before` replaced.
std::string Replace_Value(const std::string& text, const std::string& before, const std::string& value)
{
    // The value replaces everything from the end of `before` up to the next '\r'. When `before`
    // ends with a line break, that is the whole next line. For example, "\r\n1151\r\n" with "x"
    // turns the line after 1151 into "x".
    const size_t start = text.find(before) + before.size();
    return text.substr(0, start) + value + text.substr(text.find('\r', start));
}

// The text without the line after the first occurrence of `before`.
std::string Without_Value(const std::string& text, const std::string& before)
{
    // Removes everything from the end of `before` through the next '\n'. When `before` ends with a
    // line break, that is the next line with its break.
    const size_t start = text.find(before) + before.size();
    return text.substr(0, start) + text.substr(text.find('\n', start) + 1);
}

// A file cut short or damaged gives its whole definitions, and its settings read whole before
// the damage, says so on the command line and is left as it is by the write-back at unload.
TEST_F(File_Test, A_Damaged_File_Gives_What_It_Holds_Whole_And_Is_Not_Written_Back)
{
    // third points at the escaped title of the third definition, and settings at the escaped
    // catalogue style name.
    const std::string whole = TK_File_Text(20241216).Int(3).Definition(L"TK1", 1).Definition(L"TK2", 2).Definition(L"TK3", 3).Settings().Text;
    const size_t third = whole.find("Frame*?*3");
    const size_t settings = whole.find("Cat*?*Style");
    // "<><\r\n" is 5 bytes, so start_no points at the one-byte start number 5 that follows the
    // empty prefix.
    const size_t start_no = whole.find("<><\r\n5\r\n-S") + 5;
    // definitions is the file without its version and count lines, starting at the first title.
    // after_version drops only the version line.
    const std::string definitions = whole.substr(whole.find("Frame"));
    const std::string after_version = whole.substr(whole.find('\n') + 1);
    std::vector<std::wstring> from_file;
    {
        // One load of the undamaged file records the settings as read. Each case expects a prefix
        // of these texts followed by a new library's defaults.
        Write_File(Library_Path(), whole);
        TK_Library library;
        ASSERT_TRUE(library.Load(0));
        from_file = Setting_Texts(library);
    }
    // The defaults a new library holds, used for every setting read after the damage.
    const std::vector<std::wstring> as_new = Setting_Texts(TK_Library());
    const struct {
        const char* what;
        std::string text;
        int definitions;
        size_t settings_kept;  // the first of Setting_Texts read whole
    } cases[] = {
        {"cut in the third definition", whole.substr(0, third + 40), 2, 0},
        {"cut in the settings", whole.substr(0, settings + 20), 3, 1},
        {"cut in the paper names", whole.substr(0, whole.size() - 10), 3, 5},
        // Every value ends with a line break: the last one cut inside is not read.
        {"3 bytes cut from the end", whole.substr(0, whole.size() - 3), 3, 5},
        {"4 bytes cut from the end", whole.substr(0, whole.size() - 4), 3, 5},
        {"5 bytes cut from the end", whole.substr(0, whole.size() - 5), 3, 5},
        {"the last line break cut", whole.substr(0, whole.size() - 2), 3, 5},
        {"a word where a number belongs", whole.substr(0, third + 40) + "x12\r\n" + whole.substr(third + 40), 2, 6},
        {"a word more in the last definition", whole.substr(0, third + 42) + "x12\r\n" + whole.substr(third + 42), 2, 6},
        {"a word for the start number", whole.substr(0, start_no) + "五" + whole.substr(start_no + 1), 3, 2},
        // A definition with a garbled value costs itself only.
        {"a word for the second definition's scale", Replace_Value(whole, "\r\n20\r\n841", "十"), 2, 6},
        {"a word for the last definition's priority", Replace_Value(whole, "\r\n3\r\n3\r\n1003", "三"), 2, 6},
        {"a word for the first definition's last box", Replace_Value(whole, "\r\n1151\r\n", "x"), 2, 6},
        // A line missing or emptied in a definition costs that one only.
        {"the first definition's paper side emptied", Replace_Value(whole, "\r\n841\r\n", ""), 2, 6},
        {"the first definition's paper side missing", Without_Value(whole, "\r\n841\r\n"), 2, 6},
        {"the first definition's title emptied", Replace_Value(whole, "20241216\r\n3\r\n", ""), 2, 6},
        {"the second definition's scale missing", Without_Value(whole, "A_B_T\r\n1\r\n"), 2, 6},
        {"the last definition's priority missing", Without_Value(whole, "\r\n944\r\n3\r\n"), 2, 6},
        {"two lines missing in the first definition", Without_Value(Without_Value(whole, "\r\n841\r\n"), "\r\n841\r\n"), 2, 6},
        // A head line that is not there at all costs no definition.
        {"no version line", after_version, 3, 6},
        {"no count line", "20241216\r\n" + definitions, 3, 6},
        {"neither version nor count line", definitions, 3, 6},
        {"no count line and the first definition's paper side missing",
         "20241216\r\n" + Without_Value(definitions, "\r\n841\r\n"), 2, 6},
        // A count the file cannot mean costs none of the definitions behind it, nor the
        // settings when they run to the end of the file.
        {"more definitions than the file can hold", "20241216\r\n2000000000\r\n" + definitions, 3, 6},
        {"the largest count", "20241216\r\n2147483647\r\n" + definitions, 3, 6},
        {"a count beyond any integer", "20241216\r\n-99999999999999999999999\r\n" + definitions, 3, 6},
        {"a count that is no number", "20241216\r\n3x\r\n" + definitions, 3, 6},
        {"a negative count before definitions", "20241216\r\n-1\r\n" + definitions, 3, 6},
        {"a count one too high", "20241216\r\n4\r\n" + definitions, 3, 6},
        {"a count one too low", "20241216\r\n2\r\n" + definitions, 3, 6},
        {"a count of one for three", "20241216\r\n1\r\n" + definitions, 3, 6},
        // A version or count line garbled or left empty costs its own value only.
        {"a version with a letter", "2026X210\r\n" + after_version, 3, 6},
        {"a version of zero", "0\r\n" + after_version, 3, 6},
        {"a negative version", "-20261210\r\n" + after_version, 3, 6},
        {"a version that is no date", "20241399\r\n" + after_version, 3, 6},
        {"an empty version line", "\r\n" + after_version, 3, 6},
        {"an empty count line", "20241216\r\n\r\n" + definitions, 3, 6},
        {"empty version and count lines", "\r\n\r\n" + definitions, 3, 6},
        {"a negative count", "20241216\r\n-1\r\n", 0, 0},
        {"no version", "", 0, 0},
        {"a version of no value", "x\r\n1\r\n", 0, 0},
        // What follows the last field is the rest of the file, not blanks.
        {"text after the last field", whole + "KV_图框A2\r\n", 3, 6},
        {"NUL bytes after the last field", whole + std::string("\0\0\0", 3), 3, 6},
        {"a NUL and text after the last field", whole + std::string("\0", 1) + "1\r\n", 3, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.text, whole);
        // For example, "cut in the settings" keeps 1: the style name from the file, and the
        // columns onward as new.
        std::vector<std::wstring> expected = as_new;
        std::copy_n(from_file.begin(), c.settings_kept, expected.begin());
        Write_File(Library_Path(), c.text);
        platform::CommandLine::instance().clear();
        TK_Library library;
        // Load returns false for a damaged file. The notice on the command line gives the path and
        // the number of whole definitions read.
        EXPECT_FALSE(library.Load(0));
        EXPECT_EQ(library.Records.GetSize(), c.definitions);
        CString notice;
        notice.Format(L"图框信息配置文件 < %s > 不完整或已损坏，读入了其中完整的 %d 个图框信息。",
                      Library_Path().GetString(), c.definitions);
        EXPECT_NE(Printed().find(notice.GetString()), std::wstring::npos) << platform::To_Utf8(Printed());
        EXPECT_EQ(Setting_Texts(library), expected);

        // Resave after a damaged load must leave the file byte for byte, and must not touch the
        // values in memory either.
        library.No_Prefix = L"in memory";
        library.Resave();
        EXPECT_EQ(File_Bytes(Library_Path()), c.text);
        EXPECT_EQ(library.No_Prefix, CString(L"in memory"));

        // A save over it (the dialog's OK) keeps the file aside first, and writes what was
        // read whole.
        const CString kept = Library_Path() + L".bad";
        // An explicit save first copies the damaged file to the .bad name and then writes what was
        // read whole. The next load then succeeds and gives the same definitions and settings.
        library.Save(false, false);
        EXPECT_EQ(File_Bytes(kept), c.text);
        EXPECT_FALSE(Exists(Library_Path() + L".2.bad"));
        EXPECT_TRUE(library.Load(0));
        EXPECT_EQ(library.Records.GetSize(), c.definitions);
        EXPECT_EQ(Setting_Texts(library), expected);
        // The kept copy is removed so that each case begins with no .bad file, which the .2.bad
        // check relies on.
        std::filesystem::remove(Host(kept));
    }
}

// A version line without a stamp is read as the format that reads the most of the file:
// the definitions and settings of every older format come back.
TEST_F(File_Test, A_File_Without_Its_Version_Stamp_Gives_The_Fields_Of_Its_Format)
{
    // One version from each span between format changes, up to the current format.
    for (const int version : {20200101, 20200701, 20210101, 20210201, 20211001, 20220701, 20241216}) {
        SCOPED_TRACE(version);
        const std::string text = TK_File_Text(version).Int(3).Definition(L"TK1", 1).Definition(L"图框 2", 2)
                                     .Definition(L"TK3", 3).Settings(5, 47, 7).Text;
        // The version line is replaced by text that is no number. The load is then reported as
        // failed, but it still reads the three definitions with the fields of the format that
        // wrote them.
        Write_File(Library_Path(), "版本\r\n" + text.substr(text.find('\n') + 1));
        TK_Library library;
        EXPECT_FALSE(library.Load(0));
        ASSERT_EQ(library.Records.GetSize(), 3);
        Expect_Seeded_Definition(*library.Records[1], L"图框 2", 2, version);
        Expect_Seeded_Definition(*library.Records[2], L"TK3", 3, version);
        EXPECT_EQ(library.No_Start, 7);
        // The paper name style, 7 in the seeded settings, can only come back from formats after
        // 20210907.
        EXPECT_EQ(library.Paper_Name_Style, version > 20210907 ? 7 : 0);
    }
}

// Line ends, blanks and tabs after the last field are no damage.
TEST_F(File_Test, Blanks_After_The_Last_Field_Still_Read_Whole)
{
    const std::string whole = TK_File_Text(20241216).Int(1).Definition(L"TK1", 1).Settings().Text;
    // An empty tail, extra line breaks, and blanks and tabs: none of these may make Load return
    // false or lose the definition.
    for (const std::string tail : {"", "\r\n\r\n", " \t \r\n  "}) {
        SCOPED_TRACE(tail.size());
        Write_File(Library_Path(), whole + tail);
        TK_Library library;
        EXPECT_TRUE(library.Load(0));
        EXPECT_EQ(library.Records.GetSize(), 1);
    }
}

// A library a newer version of the program wrote loads, is named once, and is written back at
// unload only when its numbering changed here; what the newer program wrote after the fields
// this one knows is no damage.
TEST_F(File_Test, A_Library_Of_A_Newer_Program_Stays_As_It_Is_Unless_Changed)
{
    // The stamp 99991231 is later than any stamp of this program. Extra lines follow the fields
    // this program knows.
    const std::string newer =
        TK_File_Text(99991231).Int(2).Definition(L"TK1", 1).Definition(L"KV_图框A2", 2).Settings().Text + "新字段\r\n7\r\n";
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "numbering changed" : "unchanged");
        Write_File(Library_Path(), newer);
        platform::CommandLine::instance().clear();
        TK_Library library;
        // Load returns true. The unknown trailing lines are not counted as damage, so the "不完整"
        // notice must not appear.
        EXPECT_TRUE(library.Load(0));
        EXPECT_EQ(library.Records.GetSize(), 2);
        const std::wstring told = L"图框信息配置文件 < " + std::wstring(Library_Path().GetString()) +
                                  L" > 由较新版本的程序写入，本程序只读入能识别的内容；未作修改时原文件保持不变。";
        if (!change) {
            EXPECT_NE(Printed().find(told), std::wstring::npos) << platform::To_Utf8(Printed());
        }
        EXPECT_FALSE(Printed().find(L"不完整") != std::wstring::npos) << platform::To_Utf8(Printed());

        // Only the numbering counts as a change here. Raising the start number is what makes
        // Resave write the file.
        if (change)
            library.No_Start = library.No_Start + 1;
        EXPECT_TRUE(library.Resave());
        // When changed, the file is rewritten with this program's stamp, and the newer program's
        // text is kept under the .bad name first.
        if (change) {
            EXPECT_EQ(File_Bytes(Library_Path()).rfind(std::to_string(Program_Version_Stamp) + "\r\n", 0), 0u);
            // Written over only once a copy is kept.
            EXPECT_EQ(File_Bytes(Library_Path() + L".bad"), newer);
        } else {
            // When unchanged, no copy is made, the file keeps its bytes, and a notice says the
            // file was left as it was.
            EXPECT_FALSE(Exists(Library_Path() + L".bad"));
            EXPECT_EQ(File_Bytes(Library_Path()), newer);
            EXPECT_NE(Printed().find(L"由较新版本的程序写入且未作修改，原文件保持不变。"), std::wstring::npos);
        }
    }
}

TEST_F(File_Test, Resave_Writes_The_File_As_It_Was_With_The_Numbering_In_Memory)
{
    // An oldest-format file, so Resave has to write it in the current format without the
    // definitions picking up fields the old file never had.
    Write_File(Library_Path(), TK_File_Text(20200101).Int(1).Definition(L"TK1", 1).Settings().Text);
    TK_Library library;
    ASSERT_TRUE(library.Load(0));
    // These edits are outside the numbering, so Resave must not write them. The reload still shows
    // the seeded title and style.
    library.Records[0]->Title = L"edited";
    library.Text_Settings.Style_Name = L"edited";
    library.No_In_Front = 0;
    library.No_Prefix = L"P ";
    library.No_Start = 9;
    library.No_Suffix = L"";
    library.No_Digits = 5;
    // Resave writes the library as it was loaded from the file, with only the numbering fields
    // taken from memory, and with the current stamp.
    library.Resave();

    const std::string bytes = File_Bytes(Library_Path());
    EXPECT_EQ(bytes.rfind(std::to_string(Program_Version_Stamp) + "\r\n", 0), 0u);
    TK_Library read;
    ASSERT_TRUE(read.Load(0));
    ASSERT_EQ(read.Records.GetSize(), 1);
    // The definition still reads as the 20200101 one did, with no plot range and Is_Dynamic 0,
    // because Resave wrote back what the old file held.
    Expect_Seeded_Definition(*read.Records[0], L"TK1", 1, 20200101);
    EXPECT_EQ(read.Text_Settings.Style_Name, CString(L"Cat Style"));
    EXPECT_EQ(read.No_In_Front, 0);
    EXPECT_EQ(read.No_Prefix, CString(L"P "));
    EXPECT_EQ(read.No_Start, 9);
    EXPECT_EQ(read.No_Suffix, CString());
    EXPECT_EQ(read.No_Digits, 5);
    // Centre_Text comes from the original file, not from memory.
    EXPECT_EQ(read.Centre_Text[0], 1);
}

TEST_F(File_Test, Without_A_File_Loading_Changes_Nothing_And_Resave_Writes_The_Library)
{
    TK_Library library;
    library.Records.Add(Full_Definition(L"kept", 0));
    library.No_Start = 3;
    // With no file, Load(0) returns true and leaves the records and the default columns as they
    // were.
    EXPECT_TRUE(library.Load(0));
    EXPECT_EQ(library.Records.GetSize(), 1);
    EXPECT_EQ(library.Cat_Col_Widths.GetSize(), 3);
    // With no file loaded, Resave writes the whole library in memory, so the start number 3 comes
    // back on the next load.
    library.Resave();
    TK_Library read;
    ASSERT_TRUE(read.Load(0));
    ASSERT_EQ(read.Records.GetSize(), 1);
    EXPECT_EQ(read.No_Start, 3);
}

TEST_F(File_Test, A_Failed_Save_Is_Reported_Only_When_Asked)
{
    // Writes to the configuration folder are denied, so every save below fails.
    platform::Machine::instance().deny_writes(g_Config_Folder.GetString());
    TK_Library library;
    // With reporting off (first argument false), a failed save shows no box.
    library.Save(false, false);
    EXPECT_TRUE(platform::MessageBoxLog.empty());
    // Answers the one box that the reported failure shows. The box must name the library's path,
    // and no file is written.
    Answer_Boxes(1);
    library.Save(true, false);
    platform::Machine::instance().allow_writes(g_Config_Folder.GetString());
    ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
    EXPECT_NE(platform::MessageBoxLog[0].text.find(Library_Path().GetString()), std::wstring::npos);
    EXPECT_FALSE(Exists(Library_Path()));
}

TEST_F(File_Test, Save_As_Writes_The_Chosen_File_And_A_Cancel_Writes_Nothing)
{
    TK_Library library;
    library.Records.Add(Full_Definition(L"exported", 0));
    const CString path = g_Config_Folder + L"\\export.tk";
    // esc cancels the save-as dialog, so neither the chosen file nor the library file is written.
    Script("esc\n");
    library.Save(true, true);
    EXPECT_FALSE(Exists(path));
    EXPECT_FALSE(Exists(Library_Path()));
    Script("file \"" + platform::To_Utf8(path.GetString()) + "\"\n");
    // Save(true, true) writes only the file picked in the dialog. The library's own file stays
    // absent.
    library.Save(true, true);
    EXPECT_TRUE(Script_Used());
    EXPECT_TRUE(Exists(path));
    EXPECT_FALSE(Exists(Library_Path()));
}

}  // namespace
