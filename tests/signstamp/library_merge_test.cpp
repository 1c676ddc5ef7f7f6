// Saving a library window's copy over a file that another session wrote since the window read
// it: the window's additions, changes and deletions are applied to the file as it is now, and
// nothing the other session wrote is dropped; sessions (processes) saving at once keep every
// record.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/file_lock.h"
#include "core_fixture.h"
#include "script/utf8.h"
#include "sign_test_support.h"
#include "signstamp/stamp_library.h"
#include "stamp_test_support.h"
#include "win/win_files.h"

using sign_test::Doc_Path;

namespace {

using Library_Merge_Test = Core_Test;

// "person-number name" of each record, as the file holds them (sorted by name).
std::vector<std::string> Sign_Rows(const CString& path)
{
    Sign_Library library;
    EXPECT_TRUE(Sign_Library::Load(library, path, false));
    std::vector<std::string> rows;
    for (const auto& sign : library.Signs)
        rows.push_back(std::to_string(sign->Person_No) + " " + platform::To_Utf8(sign->Name.GetString()));
    return rows;
}

KV_Sign& Sign_Of(Sign_Library& library, int32_t person_no)
{
    KV_Sign* sign = library.Find(person_no);
    EXPECT_NE(sign, nullptr) << person_no;
    static KV_Sign none;
    return sign != nullptr ? *sign : none;
}

void Erase_Sign(Sign_Library& library, int32_t person_no)
{
    std::erase_if(library.Signs, [&](const auto& sign) { return sign->Person_No == person_no; });
}

TEST_F(Library_Merge_Test, A_Signature_Window_Applies_Its_Changes_To_What_Another_Session_Wrote)
{
    const CString path = Doc_Path(L"签名库.kvlib1");
    struct Case {
        const char* what;
        void (*other)(Sign_Library&);   // another session, between the window's read and its OK
        void (*window)(Sign_Library&);  // the window's own changes
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"each adds one", [](Sign_Library& l) { l.Signs.push_back(sign_test::Make_Sign(7, L"赵六", 0)); },
         [](Sign_Library& l) { l.Signs.push_back(sign_test::Make_Sign(8, L"钱七", 0)); },
         {"1 张三", "2 李四", "3 王五", "7 赵六", "8 钱七"}},
        {"both add one of the same person number in the same second",
         [](Sign_Library& l) { l.Signs.push_back(sign_test::Make_Sign(9, L"赵六", 0)); },
         [](Sign_Library& l) { l.Signs.push_back(sign_test::Make_Sign(9, L"钱七", 0)); },
         {"1 张三", "2 李四", "3 王五", "9 赵六", "10 钱七"}},
        {"the window deletes one, the other renames another",
         [](Sign_Library& l) { Sign_Of(l, 3).Name = L"王五改"; }, [](Sign_Library& l) { Erase_Sign(l, 1); },
         {"2 李四", "3 王五改"}},
        {"the window renames one the other deleted", [](Sign_Library& l) { Erase_Sign(l, 2); },
         [](Sign_Library& l) { Sign_Of(l, 2).Name = L"李四改"; }, {"1 张三", "2 李四改", "3 王五"}},
        {"the window deletes one the other renamed", [](Sign_Library& l) { Sign_Of(l, 2).Name = L"李四改"; },
         [](Sign_Library& l) { Erase_Sign(l, 2); }, {"1 张三", "3 王五"}},
        {"both rename one: the window's OK is the later", [](Sign_Library& l) { Sign_Of(l, 1).Name = L"甲"; },
         [](Sign_Library& l) { Sign_Of(l, 1).Name = L"乙"; }, {"1 乙", "2 李四", "3 王五"}},
        {"the window changes nothing, the other adds one",
         [](Sign_Library& l) { l.Signs.push_back(sign_test::Make_Sign(7, L"赵六", 0)); }, [](Sign_Library&) {},
         {"1 张三", "2 李四", "3 王五", "7 赵六"}},
        {"the other session deletes the file", nullptr, [](Sign_Library& l) { Erase_Sign(l, 3); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sign_Library first;
        first.Signs.push_back(sign_test::Make_Sign(1, L"张三", 0));
        first.Signs.push_back(sign_test::Make_Sign(2, L"李四", 0));
        first.Signs.push_back(sign_test::Make_Sign(3, L"王五", 0));
        ASSERT_TRUE(first.Save(path));

        Sign_Library window;
        std::string read;
        ASSERT_TRUE(Sign_Library::Load(window, path, false, &read));
        if (c.other != nullptr) {
            Sign_Library other;
            ASSERT_TRUE(Sign_Library::Load(other, path, false));
            c.other(other);
            ASSERT_TRUE(other.Save(path));
        } else {
            DeleteFileW(path.GetString());
        }
        c.window(window);
        ASSERT_TRUE(window.Save_Changes(path, read));

        std::vector<std::string> rows = Sign_Rows(path);
        std::vector<std::string> expected = c.rows;
        std::sort(rows.begin(), rows.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(window.Signs.size(), expected.size());
        EXPECT_EQ(GetFileAttributesW(File_Lock::Lock_Path_Of(path).GetString()), INVALID_FILE_ATTRIBUTES);
    }
}

std::vector<std::string> Stamp_Rows(const CString& path)
{
    Stamp_Library library;
    EXPECT_TRUE(Stamp_Library::Load(library, path, false));
    std::vector<std::string> rows;
    for (const auto& stamp : library.Stamps)
        rows.push_back(platform::To_Utf8(stamp->Name.GetString()) + " " + stamp->Picture + " " +
                       std::to_string(stamp->Code));
    return rows;
}

KV_Stamp& Stamp_Of(Stamp_Library& library, const wchar_t* name)
{
    KV_Stamp* stamp = library.Find(name);
    EXPECT_NE(stamp, nullptr);
    static KV_Stamp none;
    return stamp != nullptr ? *stamp : none;
}

void Erase_Stamp(Stamp_Library& library, const wchar_t* name)
{
    std::erase_if(library.Stamps, [&](const auto& stamp) { return stamp->Name == name; });
}

TEST_F(Library_Merge_Test, A_Stamp_Window_Applies_Its_Changes_To_What_Another_Session_Wrote)
{
    const CString path = Doc_Path(L"印章库.kvlib2");
    struct Case {
        const char* what;
        void (*other)(Stamp_Library&);
        void (*window)(Stamp_Library&);
        std::vector<std::string> rows;  // sorted
    };
    const Case cases[] = {
        {"each adds one", [](Stamp_Library& l) { l.Stamps.push_back(stamp_test::Make_Stamp(L"丙章", "C")); },
         [](Stamp_Library& l) { l.Stamps.push_back(stamp_test::Make_Stamp(L"丁章", "D")); },
         {"丁章 D 0", "丙章 C 0", "乙章 B 0", "甲章 A 0"}},
        {"both add one of the same name",
         [](Stamp_Library& l) { l.Stamps.push_back(stamp_test::Make_Stamp(L"丙章", "C")); },
         [](Stamp_Library& l) { l.Stamps.push_back(stamp_test::Make_Stamp(L"丙章", "D")); },
         {"丙章 C 0", "丙章(2) D 0", "乙章 B 0", "甲章 A 0"}},
        {"the window renames one, the other changes another's code",
         [](Stamp_Library& l) { Stamp_Of(l, L"乙章").Code = 77; },
         [](Stamp_Library& l) { Stamp_Of(l, L"甲章").Name = L"新甲章"; }, {"乙章 B 77", "新甲章 A 0"}},
        {"the window deletes one the other changed", [](Stamp_Library& l) { Stamp_Of(l, L"甲章").Code = 5; },
         [](Stamp_Library& l) { Erase_Stamp(l, L"甲章"); }, {"乙章 B 0"}},
        {"the window changes one, the other deletes another",
         [](Stamp_Library& l) { Erase_Stamp(l, L"乙章"); }, [](Stamp_Library& l) { Stamp_Of(l, L"甲章").Code = 9; },
         {"甲章 A 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stamp_Library first;
        first.Stamps.push_back(stamp_test::Make_Stamp(L"甲章", "A"));
        first.Stamps.push_back(stamp_test::Make_Stamp(L"乙章", "B"));
        ASSERT_TRUE(first.Save(path));

        Stamp_Library window;
        std::string read;
        ASSERT_TRUE(Stamp_Library::Load(window, path, false, &read));
        Stamp_Library other;
        ASSERT_TRUE(Stamp_Library::Load(other, path, false));
        c.other(other);
        ASSERT_TRUE(other.Save(path));
        c.window(window);
        ASSERT_TRUE(window.Save_Changes(path, read));

        std::vector<std::string> rows = Stamp_Rows(path);
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> expected = c.rows;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected);
    }
}

// Sessions that read, add one and save at once, round after round: the lock around reading
// the file again, merging and writing keeps every addition. Person numbers collide on purpose.
TEST_F(Library_Merge_Test, Sessions_Adding_At_Once_Keep_Every_Record)
{
    const CString signs = Doc_Path(L"并发签名.kvlib1"), stamps = Doc_Path(L"并发印章.kvlib2");
    constexpr int Sessions = 4, Rounds = 10;
    std::vector<pid_t> children;
    for (int s = 0; s < Sessions; ++s) {
        const pid_t child = fork();
        if (child == 0) {
            int failed = 0;
            for (int r = 0; r < Rounds; ++r) {
                Sign_Library sign_window;
                std::string read;
                Sign_Library::Load(sign_window, signs, false, &read);
                CString name;
                name.Format(L"签名%d-%d", s, r);
                // As a recording numbers it: free in the window's copy.
                int32_t number = 1000 + r;
                while (sign_window.Find(number) != nullptr)
                    ++number;
                sign_window.Signs.push_back(sign_test::Make_Sign(number, name, 0));
                failed += sign_window.Save_Changes(signs, read) ? 0 : 1;

                Stamp_Library stamp_window;
                Stamp_Library::Load(stamp_window, stamps, false, &read);
                name.Format(L"印章%d-%d", s, r);
                stamp_window.Stamps.push_back(stamp_test::Make_Stamp(name, "png"));
                failed += stamp_window.Save_Changes(stamps, read) ? 0 : 1;
            }
            _exit(failed);
        }
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(Sign_Rows(signs).size(), static_cast<size_t>(Sessions * Rounds));
    EXPECT_EQ(Stamp_Rows(stamps).size(), static_cast<size_t>(Sessions * Rounds));
}

}  // namespace
