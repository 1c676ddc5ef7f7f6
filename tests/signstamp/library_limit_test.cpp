// The most records a library file is read with (2000 signatures, 1000 stamps): the library
// dialogs add none beyond it, an import stops at it and a save never writes past it, so that
// every library the program writes reads back whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/plot_config.h"
#include "script/utf8.h"
#include "sign_test_support.h"
#include "signstamp/dlg_sign.h"
#include "signstamp/dlg_stamp_lib.h"
#include "signstamp/stamp_library.h"
#include "stamp_dialog_fixture.h"
#include "stamp_test_support.h"

namespace {

// What the checks need of one library kind.
struct Limit_Kind {
    CString path;
    int most = 0;
    std::string dialog;  // the dialog's script name; 897 adds, 895 imports
    // Writes a library of `records` records, named 记录1.. and then 补充1..; false when refused.
    std::function<bool(const CString& path, int records, int extra)> save;
    // The records of the file and whether it read whole.
    std::function<size_t(const CString& path, bool& whole)> load;
    std::function<int()> run_dialog;
    std::wstring full, left_out, not_written;  // the three messages
};

class Library_Limit_Test : public Stamp_Dialog_Test {
public:
    void TearDown() override
    {
        g_Sign_Library.Clear();
        g_Stamp_Library.Clear();
        Stamp_Dialog_Test::TearDown();
    }

    void Check(const Limit_Kind& kind)
    {
        ASSERT_TRUE(kind.save(kind.path, kind.most, 0));
        const std::string full_file = stamp_test::File_Bytes(kind.path);
        bool whole = false;
        EXPECT_EQ(kind.load(kind.path, whole), static_cast<size_t>(kind.most));
        EXPECT_TRUE(whole);

        {
            SCOPED_TRACE("adding to a full library");
            platform::MessageBoxLog.clear();
            Script("@" + kind.dialog + " click 897\nmsgbox OK\n@" + kind.dialog + " click IDOK\n");
            EXPECT_EQ(kind.run_dialog(), IDOK);
            EXPECT_EQ(Last_Message(), kind.full);
            EXPECT_EQ(stamp_test::File_Bytes(kind.path), full_file);
        }
        {
            SCOPED_TRACE("importing into a full library");
            const CString extra = sign_test::Doc_Path(L"补充库");
            ASSERT_TRUE(kind.save(extra, 0, 2));
            platform::MessageBoxLog.clear();
            Script("@" + kind.dialog + " click 895\nfile \"" + platform::To_Utf8(extra.GetString()) +
                   "\"\nmsgbox YES\nmsgbox OK\n@" + kind.dialog + " click IDOK\n");
            EXPECT_EQ(kind.run_dialog(), IDOK);
            EXPECT_EQ(Last_Message(), kind.left_out);
            EXPECT_EQ(kind.load(kind.path, whole), static_cast<size_t>(kind.most));
            EXPECT_TRUE(whole);
        }
        {
            SCOPED_TRACE("saving one more than the most");
            platform::MessageBoxLog.clear();
            stamp_test::Write_Bytes(kind.path, full_file);
            Script("msgbox OK\n");
            EXPECT_FALSE(kind.save(kind.path, kind.most, 1));
            EXPECT_EQ(Last_Message(), kind.not_written);
            EXPECT_EQ(stamp_test::File_Bytes(kind.path), full_file);
        }
    }

    static std::wstring Name(const wchar_t* word, int i) { return word + std::to_wstring(i); }
};

TEST_F(Library_Limit_Test, A_Signature_Library_Takes_No_More_Than_2000_Signatures)
{
    Limit_Kind kind;
    kind.path = sign_test::Doc_Path(L"签名库.kvlib1");
    g_Plot_Config.Sign_Lib_Path = kind.path;
    kind.most = Sign_Library::Max_Signatures;
    kind.dialog = "IDD_DLG_SIGN_LIB";
    kind.save = [](const CString& path, int records, int extra) {
        Sign_Library library;
        for (int i = 1; i <= records; ++i)
            library.Signs.push_back(sign_test::Make_Sign(i, Name(L"记录", i).c_str(), 0, 1.0));
        for (int i = 1; i <= extra; ++i)
            library.Signs.push_back(sign_test::Make_Sign(100000 + i, Name(L"补充", i).c_str(), 0, 1.0));
        return library.Save(path);
    };
    kind.load = [](const CString& path, bool& whole) {
        Sign_Library library;
        whole = Sign_Library::Load(library, path, false);
        return library.Signs.size();
    };
    kind.run_dialog = [] {
        Dlg_Sign_Lib dialog;
        return static_cast<int>(dialog.DoModal());
    };
    kind.full = L"签名库最多可存 2000 个签名，不能再增加签名 !";
    kind.left_out = L"签名库最多可存 2000 个签名，文件 < " + std::wstring(sign_test::Doc_Path(L"补充库").GetString()) +
                    L" > 中另有 2 个签名未导入 !";
    kind.not_written = L"签名库最多可存 2000 个签名，现有 2001 个，文件 < " + std::wstring(kind.path.GetString()) + L" > 未写入 !";
    Check(kind);
}

TEST_F(Library_Limit_Test, A_Stamp_Library_Takes_No_More_Than_1000_Stamps)
{
    const CString png = sign_test::Doc_Path(L"印章.png");
    stamp_test::Write_Png(png, 2, 2, RGB(200, 0, 0));
    static std::string picture;
    picture = stamp_test::File_Bytes(png);
    Limit_Kind kind;
    kind.path = sign_test::Doc_Path(L"印章库.kvlib2");
    g_Plot_Config.Stamp_Lib_Path = kind.path;
    kind.most = Stamp_Library::Max_Stamps;
    kind.dialog = "IDD_DLG_STAMP_LIB";
    kind.save = [](const CString& path, int records, int extra) {
        Stamp_Library library;
        for (int i = 1; i <= records; ++i)
            library.Stamps.push_back(stamp_test::Make_Stamp(Name(L"记录", i).c_str(), picture));
        for (int i = 1; i <= extra; ++i)
            library.Stamps.push_back(stamp_test::Make_Stamp(Name(L"补充", i).c_str(), picture));
        return library.Save(path);
    };
    kind.load = [](const CString& path, bool& whole) {
        Stamp_Library library;
        whole = Stamp_Library::Load(library, path, false);
        return library.Stamps.size();
    };
    kind.run_dialog = [] {
        Dlg_Stamp_Lib dialog;
        return static_cast<int>(dialog.DoModal());
    };
    kind.full = L"印章库最多可存 1000 个印章，不能再增加印章 !";
    kind.left_out = L"印章库最多可存 1000 个印章，文件 < " + std::wstring(sign_test::Doc_Path(L"补充库").GetString()) +
                    L" > 中另有 2 个印章未导入 !";
    kind.not_written = L"印章库最多可存 1000 个印章，现有 1001 个，文件 < " + std::wstring(kind.path.GetString()) + L" > 未写入 !";
    Check(kind);
}

}  // namespace
