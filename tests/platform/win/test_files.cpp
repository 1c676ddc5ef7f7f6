/*
 * Checks how the Windows file functions behave on the machine's C: drive, whose files also sit in
 * a host folder reached through c_drive(). The tests cover attributes and how read-only blocks
 * deletes and writes. They cover folders, copy and move, and _wfopen modes with text-mode line
 * breaks. They cover FindFirstFileW searches with the Wildcard_Match rules behind them, data
 * streams, and the refusal of characters no Windows name may hold. Calls spell paths in mixed case
 * to show that lookup ignores case, and the host paths show what really landed on disk.
 */
#include <cstring>

#include "machine_fixture.h"
#include "script/utf8.h"
#include "win/safe_file_write.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using FileTest = MachineTest;

// Reads the host file raw in binary, past the Windows layer, so CR LF and every byte show as
// stored.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(FileTest, AttributesReadOnlyAndHidden) {
    Write_File(c_drive() / "Cfg" / "a.cfg");
    // A new file reports only ARCHIVE, and "cfg\\A.CFG" finds the file made as "Cfg/a.cfg".
    EXPECT_EQ(GetFileAttributesW(L"C:\\cfg\\A.CFG"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributesW(L"C:\\cfg"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    // A missing file in an existing folder gives ERROR_FILE_NOT_FOUND; a missing folder on the way
    // (next check) gives ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(GetFileAttributesW(L"C:\\cfg\\none.cfg"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesW(L"C:\\nofolder\\none.cfg"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    // The new set replaces the old one: ARCHIVE is gone afterwards.
    ASSERT_TRUE(SetFileAttributesW(L"C:\\Cfg\\a.cfg", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(GetFileAttributesW(L"C:\\Cfg\\a.cfg"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    // READONLY shows on the host as the owner's write permission taken away.
    EXPECT_EQ(fs::status(c_drive() / "Cfg/a.cfg").permissions() & fs::perms::owner_write, fs::perms::none);

    // Read-only files cannot be deleted, overwritten or opened for writing.
    EXPECT_FALSE(DeleteFileW(L"C:\\Cfg\\a.cfg"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // _wremove reports the refusal through its return value, -1.
    EXPECT_EQ(_wremove(L"C:\\Cfg\\a.cfg"), -1);
    EXPECT_EQ(_wfopen(L"C:\\Cfg\\a.cfg", L"w"), nullptr);
    EXPECT_EQ(_waccess(L"C:\\Cfg\\a.cfg", W_OK), -1);
    // F_OK still answers 0: read-only only changes the answer for writing.
    EXPECT_EQ(_waccess(L"C:\\Cfg\\a.cfg", F_OK), 0);
    Write_File(c_drive() / "other.cfg");
    // Overwrite is allowed by the FALSE flag, yet the read-only target is still refused and stays.
    EXPECT_FALSE(CopyFileW(L"C:\\other.cfg", L"C:\\Cfg\\a.cfg", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(fs::exists(c_drive() / "Cfg/a.cfg"));

    // Attributes are kept for the machine, not only for this process.
    Machine::instance().set_root(root_);
    EXPECT_EQ(GetFileAttributesW(L"C:\\Cfg\\a.cfg"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));

    // FILE_ATTRIBUTE_NORMAL clears every attribute and reads back as NORMAL, not 0.
    ASSERT_TRUE(SetFileAttributesW(L"C:\\Cfg\\a.cfg", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesW(L"C:\\Cfg\\a.cfg"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileW(L"C:\\Cfg\\a.cfg"));
    EXPECT_FALSE(fs::exists(c_drive() / "Cfg/a.cfg"));
    // A second delete fails with ERROR_FILE_NOT_FOUND, and attributes can't be set on a file that
    // is gone.
    EXPECT_FALSE(DeleteFileW(L"C:\\Cfg\\a.cfg"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(SetFileAttributesW(L"C:\\Cfg\\a.cfg", FILE_ATTRIBUTE_NORMAL));
}

// Attributes belong to the file, not the name: HIDDEN moves with the rename, while a new file at
// either freed name starts with ARCHIVE only.
TEST_F(FileTest, AttributesFollowRenamesAndNotDeletedFiles) {
    Write_File(c_drive() / "h.txt");
    ASSERT_TRUE(SetFileAttributesW(L"C:\\h.txt", FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(MoveFileW(L"C:\\h.txt", L"C:\\g.txt"));
    EXPECT_EQ(GetFileAttributesW(L"C:\\g.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
    Write_File(c_drive() / "h.txt");
    EXPECT_EQ(GetFileAttributesW(L"C:\\h.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_TRUE(DeleteFileW(L"C:\\g.txt"));
    Write_File(c_drive() / "g.txt");
    EXPECT_EQ(GetFileAttributesW(L"C:\\g.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
}

TEST_F(FileTest, DirectoriesCreateAndRemove) {
    EXPECT_TRUE(CreateDirectoryW(L"C:\\Korvel", nullptr));
    EXPECT_TRUE(fs::is_directory(c_drive() / "Korvel"));
    // The same name in another case is the same folder, hence ERROR_ALREADY_EXISTS.
    EXPECT_FALSE(CreateDirectoryW(L"c:\\KORVEL", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectoryW(L"C:\\a\\b\\c", nullptr));  // one level only
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    Write_File(c_drive() / "Korvel" / "f");
    EXPECT_FALSE(RemoveDirectoryW(L"C:\\Korvel"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    // Deleting a folder as a file is ERROR_ACCESS_DENIED, not ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(DeleteFileW(L"C:\\Korvel"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(DeleteFileW(L"C:\\korvel\\F"));
    EXPECT_TRUE(RemoveDirectoryW(L"C:\\korvel"));
    EXPECT_FALSE(fs::exists(c_drive() / "Korvel"));
    // This profile folder is there without the test making it, and is found whatever the case.
    EXPECT_TRUE(PathFileExistsW(L"C:\\users\\KORVEL\\appdata"));
    EXPECT_FALSE(PathFileExistsW(L"C:\\users\\nobody"));
}

TEST_F(FileTest, CopyAndMove) {
    Write_File(c_drive() / "src.txt", "one");
    Write_File(c_drive() / "dst.txt", "two");
    // TRUE refuses an existing target with ERROR_FILE_EXISTS and leaves "two" in it.
    EXPECT_FALSE(CopyFileW(L"C:\\src.txt", L"C:\\dst.txt", TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(Read(c_drive() / "dst.txt"), "two");
    EXPECT_TRUE(CopyFileW(L"C:\\SRC.txt", L"C:\\dst.txt", FALSE));
    EXPECT_EQ(Read(c_drive() / "dst.txt"), "one");
    EXPECT_FALSE(CopyFileW(L"C:\\missing.txt", L"C:\\x.txt", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // Copy never makes a missing target folder: ERROR_PATH_NOT_FOUND.
    EXPECT_FALSE(CopyFileW(L"C:\\src.txt", L"C:\\nodir\\x.txt", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    Write_File(c_drive() / "dst.txt", "two");
    // A move onto an existing name without MOVEFILE_REPLACE_EXISTING fails with
    // ERROR_ALREADY_EXISTS, unlike copy's ERROR_FILE_EXISTS.
    EXPECT_FALSE(MoveFileW(L"C:\\src.txt", L"C:\\dst.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(MoveFileExW(L"C:\\src.txt", L"C:\\dst.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(Read(c_drive() / "dst.txt"), "one");
    EXPECT_FALSE(fs::exists(c_drive() / "src.txt"));
    // Renaming to another case of the same name is allowed.
    EXPECT_TRUE(MoveFileW(L"C:\\dst.txt", L"C:\\DST.txt"));
    EXPECT_TRUE(fs::exists(c_drive() / "DST.txt"));
    // A read-only target is not replaced.
    Write_File(c_drive() / "ro.txt", "ro");
    ASSERT_TRUE(SetFileAttributesW(L"C:\\ro.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(MoveFileExW(L"C:\\DST.txt", L"C:\\ro.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Read(c_drive() / "ro.txt"), "ro");
    // _wrename is refused onto the read-only file but works onto a free name, so the refusal came
    // from the target.
    EXPECT_EQ(_wrename(L"C:\\DST.txt", L"C:\\ro.txt"), -1);
    EXPECT_EQ(_wrename(L"C:\\DST.txt", L"C:\\renamed.txt"), 0);
    EXPECT_EQ(Read(c_drive() / "renamed.txt"), "one");
}

// Writes text through _wfopen with the given mode; false when it cannot be opened.
bool Write_Through(const wchar_t* path, const wchar_t* mode, const char* text) {
    // Success depends on fclose, so a failure that shows only when the buffer is flushed counts;
    // the fputs result is not checked.
    FILE* f = _wfopen(path, mode);
    if (!f) return false;
    std::fputs(text, f);
    return std::fclose(f) == 0;
}

// Reads a whole file through _wfopen with the given mode.
std::string Read_Through(const wchar_t* path, const wchar_t* mode) {
    FILE* f = _wfopen(path, mode);
    // A marker no expected text equals, so a failed open never passes as empty content.
    if (!f) return "<cannot open>";
    std::string text;
    char buffer[64];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return text;
}

TEST_F(FileTest, WfopenModes) {
    // The host spelling differs from the call spellings below, yet all reach the same file.
    const fs::path host = c_drive() / "Users/korvel/Documents/新.txt";
    ASSERT_TRUE(Write_Through(L"C:\\Users\\KORVEL\\Documents\\新.txt", L"w, ccs=UNICODE", "abc"));
    EXPECT_EQ(Read(host), "abc");
    // "a+b" appends in binary, so "d" follows "abc" with nothing added.
    ASSERT_TRUE(Write_Through(L"C:\\users\\korvel\\documents\\新.TXT", L"a+b", "d"));
    EXPECT_EQ(Read(host), "abcd");
    EXPECT_EQ(Read_Through(L"C:\\users\\korvel\\documents\\新.TXT", L"rb"), "abcd");

    // Text mode (no 'b') stores line breaks as CR LF and reads them back as LF.
    ASSERT_TRUE(Write_Through(L"C:\\lines.txt", L"wt", "a\nb\n"));
    EXPECT_EQ(Read(c_drive() / "lines.txt"), "a\r\nb\r\n");
    // "a" without 'b' is text mode as well, so "c\n" is stored as "c\r\n".
    ASSERT_TRUE(Write_Through(L"C:\\lines.txt", L"a", "c\n"));
    EXPECT_EQ(Read_Through(L"C:\\lines.txt", L"r"), "a\nb\nc\n");
    EXPECT_EQ(Read_Through(L"C:\\lines.txt", L"rb"), "a\r\nb\r\nc\r\n");

    // A missing folder, a missing file opened for reading, and a folder opened for writing each
    // give null.
    EXPECT_EQ(_wfopen(L"C:\\nofolder\\x.txt", L"w"), nullptr);
    EXPECT_EQ(_wfopen(L"C:\\missing.txt", L"r"), nullptr);
    EXPECT_EQ(_wfopen(L"C:\\Users", L"w"), nullptr);
}

std::vector<std::wstring> Find_All(const wchar_t* pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data{};
    // A failed first search gives an empty list, the same as no match.
    HANDLE h = FindFirstFileW(pattern, &data);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        std::wstring name = data.cFileName;
        // Folders get a trailing backslash so the expected lists tell them from files.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) name += L"\\";
        names.push_back(name);
    } while (FindNextFileW(h, &data));
    // ERROR_NO_MORE_FILES shows the search ended, rather than failing partway.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    return names;
}

TEST_F(FileTest, FindWithWildcards) {
    // Each file holds 5 bytes, which the nFileSizeLow check below relies on.
    for (const char* name : {"b.dxf", "A.DXF", "a.dwg", "plan1.dxf", "plan22.dxf", "readme", "宋体.shx"})
        Write_File(c_drive() / "Dwg" / name, "12345");
    fs::create_directories(c_drive() / "Dwg" / "Sub");
    using Names = std::vector<std::wstring>;
    // Lists follow enumeration order: "." and ".." first, then names compared without case (a.dwg,
    // A.DXF, b.dxf), with "宋体.shx" after the plain names. "*.dxf" finds A.DXF and "*.*" also finds
    // "readme", but "plan?" finds only plan1.dxf. "C:/DWG" shows forward slashes work.
    const struct {
        const wchar_t* pattern;
        Names names;
    } cases[] = {
        {L"C:\\dwg\\*.dxf", {L"A.DXF", L"b.dxf", L"plan1.dxf", L"plan22.dxf"}},
        {L"C:/DWG/plan?.dxf", {L"plan1.dxf"}},
        {L"C:\\Dwg\\plan*", {L"plan1.dxf", L"plan22.dxf"}},
        {L"C:\\Dwg\\*", {L".\\", L"..\\", L"a.dwg", L"A.DXF", L"b.dxf", L"plan1.dxf", L"plan22.dxf", L"readme",
                          L"Sub\\", L"宋体.shx"}},
        {L"C:\\Dwg\\*.*", {L".\\", L"..\\", L"a.dwg", L"A.DXF", L"b.dxf", L"plan1.dxf", L"plan22.dxf", L"readme",
                            L"Sub\\", L"宋体.shx"}},
        {L"C:\\Dwg\\readme.*", {L"readme"}},
        {L"C:\\Dwg\\宋体.*", {L"宋体.shx"}},
        {L"C:\\Dwg\\a.dxf", {L"A.DXF"}},
        {L"C:\\Dwg\\*.pdf", {}},
        {L"C:\\*", {L"Program Files\\", L"Users\\", L"Windows\\", L"Dwg\\"}},
    };
    for (const auto& c : cases) {
        auto found = Find_All(c.pattern);
        Names expected = c.names;
        // The drive root lists no "." or ".." entries, and only its sorted contents are compared.
        if (std::wstring(c.pattern) == L"C:\\*") {  // order of the drive root aside
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(found, expected) << To_Utf8(c.pattern);
    }
    WIN32_FIND_DATAW data{};
    HANDLE h = FindFirstFileW(L"C:\\Dwg\\b.dxf", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    // A nonzero high word shows a real write time was filled in.
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    FindClose(h);
    // An existing folder with no match gives ERROR_FILE_NOT_FOUND; a missing folder gives
    // ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(FindFirstFileW(L"C:\\Dwg\\*.pdf", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFileW(L"C:\\NoDir\\*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// "*" matches an empty name, and "*.*" and "file.*" match names without a dot. '?' takes exactly
// one character, which may be a CJK one. "*.dxf" must reach the end of the name, so "a.dxf.bak"
// fails. Case folds beyond ASCII, as Ä with ä.
TEST(WildcardMatch, WindowsRules) {
    const struct {
        const wchar_t* pattern;
        const wchar_t* name;
        bool match;
    } cases[] = {
        {L"*", L"", true},          {L"*.*", L"noext", true},    {L"*.dxf", L"A.DXF", true},
        {L"*.dxf", L"a.dxf.bak", false}, {L"a*b*c", L"aXXbYYc", true}, {L"a*b*c", L"aXXbYY", false},
        {L"?.txt", L"ab.txt", false}, {L"??.txt", L"ab.txt", true}, {L"file.*", L"file", true},
        {L"Ä*", L"äpfel", true},    {L"宋?", L"宋体", true},        {L"宋*", L"体", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wildcard_Match(c.pattern, c.name), c.match) << To_Utf8(c.pattern) << " " << To_Utf8(c.name);
}

TEST_F(FileTest, DataStreamsAreDeletedButNotListed) {
    Write_File(c_drive() / "Download" / "a.pdf", "%PDF");
    // "file:stream" opens a data stream attached to a.pdf rather than a new file.
    FILE* mark = _wfsopen(L"C:\\Download\\a.pdf:Zone.Identifier", L"w", _SH_DENYNO);
    ASSERT_NE(mark, nullptr);
    std::fputs("[ZoneTransfer]\nZoneId=3\n", mark);
    ASSERT_EQ(std::fclose(mark), 0);
    // The stream is not listed as a file of its own.
    EXPECT_EQ(Find_All(L"C:\\Download\\*"), (std::vector<std::wstring>{L".\\", L"..\\", L"a.pdf"}));
    // The stream is deleted by a name whose file part differs in case; a second delete finds
    // nothing, and a.pdf keeps its bytes.
    EXPECT_TRUE(DeleteFileW(L"C:\\Download\\A.pdf:Zone.Identifier"));
    EXPECT_FALSE(DeleteFileW(L"C:\\Download\\a.pdf:Zone.Identifier"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(Read(c_drive() / "Download" / "a.pdf"), "%PDF");
}

// A name with a character no Windows file name may hold, such as the '?' a code page leaves
// for a character it lacks, is refused by every function that makes, opens or looks for a file
// or folder there, even where the host's own file system holds such a name.
TEST_F(FileTest, NamesWindowsDoesNotAllowAreRefused) {
    // The host can hold a folder named with '?', which Windows calls must not reach.
    fs::create_directories(c_drive() / "输出" / "?祥 图纸");
    fs::create_directories(c_drive() / "输出" / "𠮷祥 图纸");
    Write_File(c_drive() / "输出" / "a.pdf");
    // '?' and '*' are wildcards, '<' '>' and '|' are never allowed, and "a|b\\c" puts the bad
    // character in a middle folder, not the last name.
    for (const wchar_t* path : {L"C:\\输出\\?祥 图纸", L"C:\\输出\\新*", L"C:\\输出\\a<b>", L"C:\\输出\\a|b\\c"}) {
        SCOPED_TRACE(To_Utf8(path));
        EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
        EXPECT_FALSE(PathFileExistsW(path));
        EXPECT_FALSE(CreateDirectoryW(path, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
        // SHCreateDirectoryExW returns an error code rather than a flag, so only success is ruled
        // out.
        EXPECT_NE(SHCreateDirectoryExW(nullptr, path, nullptr), ERROR_SUCCESS);
        const std::wstring file = std::wstring(path) + L"\\1.pdf";
        EXPECT_EQ(_wfopen(file.c_str(), L"wb"), nullptr);
        EXPECT_FALSE(CopyFileW(L"C:\\输出\\a.pdf", file.c_str(), FALSE));
        EXPECT_FALSE(MoveFileExW(L"C:\\输出\\a.pdf", file.c_str(), MOVEFILE_REPLACE_EXISTING));
        std::wstring error;
        EXPECT_FALSE(Safe_Write_File(file, "%PDF", error));
        WIN32_FIND_DATAW data;
        EXPECT_EQ(FindFirstFileW((std::wstring(path) + L"\\*.pdf").c_str(), &data), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
    }
    EXPECT_TRUE(fs::exists(c_drive() / "输出" / "a.pdf"));
    // Nothing was created inside the host folder named with '?'.
    EXPECT_TRUE(fs::is_empty(c_drive() / "输出" / "?祥 图纸"));
    // In the last name of a search, * and ? are a pattern.
    WIN32_FIND_DATAW data;
    // The same path that was refused as a folder is accepted as a search pattern and finds a
    // match.
    HANDLE search = FindFirstFileW(L"C:\\输出\\?祥 图纸", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
}

}  // namespace
}  // namespace platform
