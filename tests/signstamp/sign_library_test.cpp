// The signature library file: the code transform, the written text, round trips, the
// record limit, duplicates, the keep question, broken files and failed writes.
#include <gtest/gtest.h>

#include <sstream>

#include "core_fixture.h"
#include "core/checked_file_writer.h"
#include "core/version_stamp.h"
#include "script/script_input.h"
#include "sign_test_support.h"
#include "win/win_msgbox.h"

using namespace sign_test;

namespace {

class Sign_Library_Test : public Core_Test {
protected:
    void SetUp() override
    {
        Core_Test::SetUp();
        // The log is emptied first so that tests counting message boxes see only the boxes raised
        // by their own steps.
        platform::MessageBoxLog.clear();
        Library.Clear();
        // Header is set to 0 here because an empty library then saves its second line as 0, since
        // 0 encodes to 0, which is the text Empty_Library_Is_Three_Lines_And_Loads_Empty expects.
        Library.Header = 0;
    }
    Sign_Library Library;
};

// A file of `count` records without shapes, person numbers 1..count, that declares
// `declared` records.
std::string Bare_Records_File(int count, int declared)
{
    // The first three lines are a fixed stamp value, an encoded header of 0 and the declared
    // count, which may differ from the records that follow so tests can make the file overstate or
    // understate its contents.
    std::ostringstream text;
    text << "20260101\n0\n" << declared << "\n";
    // Each record follows the line layout that Save writes in Writes_The_Format: stamp, a shape
    // count of 0, two 1 lines, the person number i, the name N<i>, code 0 (which encodes to 0),
    // three 0 lines and a final 1.
    for (int i = 1; i <= count; ++i)
        text << "20260101\n0\n1\n1\n" << i << "\nN" << i << "\n0\n0\n0\n0\n1\n";
    return text.str();
}

// A file whose declared count matches the records it holds.
std::string Bare_Records_File(int count) { return Bare_Records_File(count, count); }

// The encoding is code * 389 + 1609343, except that 0 stays 0; decoding must invert it for every
// six-digit code.
TEST(Auth_Code, Encodes_Affinely_And_Decodes_Every_Code_Back)
{
    EXPECT_EQ(Encode_Auth_Code(0), 0);
    EXPECT_EQ(Decode_Auth_Code(0), 0);
    // For example, 1 encodes to 389 + 1609343 = 1609732.
    EXPECT_EQ(Encode_Auth_Code(1), 389 + 1609343);
    // The largest code, 999999, gives 390608954, which still fits in int32_t.
    EXPECT_EQ(Encode_Auth_Code(999999), 999999 * 389 + 1609343);
    // Checking the whole range 1..999999 means any collision or overflow in Decode_Auth_Code fails
    // the test.
    for (int32_t code = 1; code <= 999999; ++code)
        ASSERT_EQ(Decode_Auth_Code(Encode_Auth_Code(code)), code);
}

TEST_F(Sign_Library_Test, Writes_The_Format_With_Encoded_Codes_And_Escaped_Names)
{
    // A header of 7 is expected on the second line as 7 * 389 + 1609343 = 1612066.
    Library.Header = 7;
    auto sign = std::make_unique<KV_Sign>();
    sign->Person_No = 42;
    sign->Name = L"Li Ming";
    sign->Code = 123456;
    auto shape = std::make_unique<MyShape>();
    // 12.3456789 is expected as 12.3457, six significant digits, with x and y on one line
    // separated by three spaces.
    shape->Xs = {12.3456789, 1.0};
    shape->Ys = {-2.5, 0.0};
    sign->Shapes.push_back(std::move(shape));
    Library.Signs.push_back(std::move(sign));
    const CString path = Doc_Path(L"Sign.kvlib1");
    ASSERT_TRUE(Library.Save(path));

    const std::string stamp = std::to_string(Program_Version_Stamp);
    // The name "Li Ming" is written with its space replaced by *?*, and code 123456 is written as
    // 123456 * 389 + 1609343.
    const std::string expected = stamp + "\n" + std::to_string(7 * 389 + 1609343) + "\n1\n" + stamp + "\n1\n" + stamp +
                                 "\n1\n2\n12.3457   -2.5\n1   0\n1\n1\n42\nLi*?*Ming\n" +
                                 std::to_string(123456 * 389 + 1609343) + "\n0\n0\n0\n1\n";
    EXPECT_EQ(Read_File(path), expected);
}

TEST_F(Sign_Library_Test, Round_Trip_Keeps_Every_Field_Sorted_By_Name)
{
    Library.Header = 99;
    Library.Signs.push_back(Make_Sign(3, L"Zhang San", 555));
    // An empty name and code 0 check the edge values: "" sorts first, and code 0 must load back as
    // 0, not as a decoded offset.
    Library.Signs.push_back(Make_Sign(1, L"", 0));
    Library.Signs.push_back(Make_Sign(2, L"An", 999999));
    Library.Signs[2]->Enabled = 0;
    Library.Signs[2]->Reserved[1] = -4;
    Library.Signs[2]->Authorised_Days = 12;  // never filed
    const CString path = Doc_Path(L"round.kvlib1");
    ASSERT_TRUE(Library.Save(path));

    // A fresh library is loaded with the third argument false, so no keep question is asked.
    Sign_Library loaded;
    Sign_Library::Load(loaded, path, false);
    EXPECT_EQ(loaded.Header, 99);
    ASSERT_EQ(loaded.Signs.size(), 3u);
    // Sorting by name gives "" < "An" < "Zhang San", so the record pushed third ends up at index
    // 1.
    EXPECT_EQ(loaded.Signs[0]->Name, CString(L""));
    EXPECT_EQ(loaded.Signs[1]->Name, CString(L"An"));
    EXPECT_EQ(loaded.Signs[2]->Name, CString(L"Zhang San"));
    const KV_Sign& an = *loaded.Signs[1];
    EXPECT_EQ(an.Person_No, 2);
    EXPECT_EQ(an.Code, 999999);
    EXPECT_EQ(an.Enabled, 0);
    EXPECT_EQ(an.Reserved[1], -4);
    EXPECT_EQ(an.Authorised_Days, 0);
    // Width and both shapes are compared with the values Make_Sign built them with, so they must
    // survive the save and load unchanged.
    EXPECT_EQ(an.Width, 20.0);
    ASSERT_EQ(an.Shapes.size(), 2u);
    EXPECT_EQ(an.Shapes[0]->Kind, 1);
    EXPECT_EQ(an.Shapes[1]->Kind, 0);
    EXPECT_EQ(an.Shapes[1]->Xs, (std::vector<double>{-5, 5, 5, -5}));
    EXPECT_EQ(loaded.Signs[2]->Code, 555);
    EXPECT_EQ(loaded.Signs[0]->Code, 0);
}

TEST_F(Sign_Library_Test, Empty_Library_Is_Three_Lines_And_Loads_Empty)
{
    const CString path = Doc_Path(L"empty.kvlib1");
    ASSERT_TRUE(Library.Save(path));
    const std::string stamp = std::to_string(Program_Version_Stamp);
    EXPECT_EQ(Read_File(path), stamp + "\n0\n0\n");
    // A record held before a Load with false must vanish, which shows that Load replaces the
    // contents rather than merging.
    Library.Signs.push_back(Make_Sign(1, L"x", 0));
    Sign_Library::Load(Library, path, false);
    EXPECT_TRUE(Library.Signs.empty());
}

TEST_F(Sign_Library_Test, Record_Limit_Is_Two_Thousand)
{
    struct Case {
        int count;
        size_t loaded;
        bool whole;
    };
    // A count beyond the limit is damage; the records up to the limit still load.
    for (const Case& c : {Case{2000, 2000, true}, Case{2001, 2000, false}, Case{0, 0, true}, Case{-1, 0, false}}) {
        SCOPED_TRACE(c.count);
        const CString path = Doc_Path(L"limit.kvlib1");
        Write_File(path, Bare_Records_File(c.count < 0 ? 0 : c.count, c.count));
        Sign_Library loaded;
        EXPECT_EQ(Sign_Library::Load(loaded, path, false), c.whole);
        EXPECT_EQ(loaded.Signs.size(), c.loaded);
    }
}

TEST_F(Sign_Library_Test, First_Of_Two_Records_With_One_Person_Number_Wins)
{
    const CString path = Doc_Path(L"dup.kvlib1");
    std::string text = Bare_Records_File(2);
    // The five characters "\n2\nN2" become "\n1\nN2", giving the second record the first record's
    // person number 1.
    text.replace(text.find("\n2\nN2"), 5, "\n1\nN2");
    Write_File(path, text);
    Sign_Library::Load(Library, path, false);
    ASSERT_EQ(Library.Signs.size(), 1u);
    EXPECT_EQ(Library.Signs[0]->Name, CString(L"N1"));
}

TEST_F(Sign_Library_Test, Keep_Question_Decides_Whether_Held_Records_Stay)
{
    const CString path = Doc_Path(L"keep.kvlib1");
    Write_File(path, Bare_Records_File(2));
    for (const char* answer : {"YES", "NO"}) {
        SCOPED_TRACE(answer);
        platform::MessageBoxLog.clear();
        Library.Clear();
        Library.Signs.push_back(Make_Sign(1, L"Held", 5));
        // The answer is queued before Load because Load shows the question box and reads the
        // scripted reply during the call.
        platform::ScriptInput::instance().push_text(std::string("msgbox ") + answer + "\n");
        Sign_Library::Load(Library, path, true);
        ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
        EXPECT_EQ(platform::MessageBoxLog[0].text, L"原签名库信息是否保留 ？");
        EXPECT_EQ(platform::MessageBoxLog[0].caption, L"Korvel");
        ASSERT_EQ(Library.Signs.size(), 2u);
        // With YES, the held person-1 record "Held" wins over the file's N1, giving Held and N2;
        // with NO, it gives N1 and N2. The count is 2 either way.
        EXPECT_EQ(Library.Signs[0]->Name, CString(std::string(answer) == "YES" ? L"Held" : L"N1"));
    }
    // Nothing held: no question.
    platform::MessageBoxLog.clear();
    Library.Clear();
    // An empty library with true still asks nothing, because there is nothing to keep.
    Sign_Library::Load(Library, path, true);
    EXPECT_TRUE(platform::MessageBoxLog.empty());
    EXPECT_EQ(Library.Signs.size(), 2u);
}

TEST_F(Sign_Library_Test, Broken_File_Loads_The_Complete_Records_And_Says_So)
{
    const std::string whole = Bare_Records_File(3);
    struct Case {
        const char* what;
        std::string text;
        size_t loaded;
    };
    // rfind finds the last record's stamp line and shape count; the 11 replaced characters give
    // that record 2000000000 shapes, so only the first record loads.
    std::string huge_shapes = Bare_Records_File(2);
    huge_shapes.replace(huge_shapes.rfind("20260101\n0\n"), 11, "20260101\n2000000000\n");
    // Lines: file stamp, header 0, one record; record stamp, one shape; shape stamp, 1, then a
    // vertex count of 2147483647 with a single vertex line, so no record completes.
    const std::string huge_vertices = "20260101\n0\n1\n20260101\n1\n20260101\n1\n2147483647\n1 2\n";
    // Dropping the last 6 characters removes "0\n0\n1\n" from the third record, so two complete
    // records remain.
    for (const Case& c : {Case{"cut in the third record", whole.substr(0, whole.size() - 6), 2},
                          Case{"shape count beyond the limit", huge_shapes, 1},
                          Case{"vertex count beyond the limit", huge_vertices, 0},
                          Case{"words after a NUL byte behind the last record", whole + std::string("\0more words\r\n", 14), 3},
                          Case{"a NUL byte alone behind the last record", whole + std::string(1, '\0'), 3}}) {
        SCOPED_TRACE(c.what);
        // The command line is cleared so that Printed holds only this case's output.
        platform::CommandLine::instance().clear();
        const CString path = Doc_Path(L"损坏的签名库.kvlib1");
        Write_File(path, c.text);
        Sign_Library loaded;
        EXPECT_FALSE(Sign_Library::Load(loaded, path, false));
        EXPECT_EQ(loaded.Signs.size(), c.loaded);
        EXPECT_NE(Printed().find(L"不完整"), std::wstring::npos) << Printed();
        // The damaged file stays and a copy of it is kept.
        EXPECT_EQ(Read_File(path + L".bad"), Read_File(path));
        // The .bad copy is removed so that the next case checks a copy made from its own file.
        DeleteFileW((path + L".bad").GetString());
    }
}

TEST_F(Sign_Library_Test, Failed_Write_Is_Reported_And_Leaves_The_Old_File)
{
    const CString path = Doc_Path(L"locked.kvlib1");
    Library.Signs.push_back(Make_Sign(1, L"Old", 0));
    ASSERT_TRUE(Library.Save(path));
    const std::string before = Read_File(path);
    // Writes to the temporary path fail after 10 bytes, so Save fails, and the target file must
    // keep the text read into before.
    platform::Machine::instance().fail_writes_after(Checked_File_Writer::Temp_Path_Of(path).GetString(), 10);
    Library.Signs.push_back(Make_Sign(2, L"New", 0));
    // The queued OK answers the error box that Save shows.
    platform::ScriptInput::instance().push_text("msgbox OK\n");
    EXPECT_FALSE(Library.Save(path));
    ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
    EXPECT_NE(platform::MessageBoxLog[0].text.find(L"写入操作有误"), std::wstring::npos);
    EXPECT_EQ(Read_File(path), before);
}

TEST(Sign_Loops, Shapes_Become_Signed_Counts_And_Empty_Shapes_Are_Skipped)
{
    auto sign = sign_test::Make_Sign(1, L"a", 0);
    // An empty shape inserted between the two shapes must add no loop.
    sign->Shapes.insert(sign->Shapes.begin() + 1, std::make_unique<MyShape>());
    ZcArray<int32_t> counts;
    ZcGePoint3dArray points;
    // The stale 99 checks that To_Loops leaves only the new counts, since the length must be 2
    // afterwards.
    counts.append(99);
    sign->To_Loops(counts, points);
    ASSERT_EQ(counts.length(), 2);
    EXPECT_EQ(counts[0], 4);
    // The second shape's count comes out negative; the sign of each count follows the shape.
    EXPECT_EQ(counts[1], -4);
    ASSERT_EQ(points.length(), 8);
    // Index 4 is the first vertex of the second loop, because the first loop used points 0..3.
    EXPECT_EQ(points[4], ZcGePoint3d(-5, -5, 0));
}

}  // namespace
