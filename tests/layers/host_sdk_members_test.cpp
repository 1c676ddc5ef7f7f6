// The module speaks only the host's SDK: what the stand-in host's headers mark with
// NOT_IN_HOST_SDK (members, free functions, enums and their enumerators, and members the SDK
// has under other parameters) is used by no plug-in file but core/host_adapter.h, which names
// each need; and no plug-in file gives a bare number where the SDK takes the enum of group codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sdk_marks.h"

namespace {

namespace fs = std::filesystem;

const fs::path Repository_Root = KORVEL_SOURCE_DIR;

std::string File_Text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The marks of every header of the platform.
const sdk_marks::Marks& Platform_Marks()
{
    static const sdk_marks::Marks marks = [] {
        sdk_marks::Marks read;
        for (const auto& entry : fs::recursive_directory_iterator(Repository_Root / "platform"))
            if (entry.is_regular_file() && entry.path().extension() == ".h")
                sdk_marks::Read_Header(File_Text(entry.path()), read);
        return read;
    }();
    return marks;
}

TEST(Host_Sdk_Members, The_Check_Knows_What_The_Headers_Mark)
{
    const sdk_marks::Marks& marks = Platform_Marks();
    // What the module once called straight.
    for (const char* member : {"explodePieces", "cellOffset", "entityIds", "polylinePrecisionWithin"})
        EXPECT_TRUE(marks.members.count(member)) << member;
    EXPECT_TRUE(marks.functions.count("zcutGroupCodeType"));
    for (const char* name : {"ZcRbValueKind", "kRbString", "kRbShort", "kRbBinary"})
        EXPECT_TRUE(marks.enums.count(name)) << name;
    // The host's SDK has toPolyline, with an arc-segment flag where the stand-in once took a cap.
    EXPECT_FALSE(marks.members.count("toPolyline"));
    ASSERT_TRUE(marks.marked_forms.count("toPolyline"));
    ASSERT_TRUE(marks.sdk_forms.count("toPolyline"));
    EXPECT_FALSE(marks.functions.count("zcdbGroupCodeToType"));
    // What takes a group code: the DXF filer's writers and the code's type.
    for (const char* name : {"writeInt32", "writeString", "writePoint3d", "writeItem", "zcdbGroupCodeToType"})
        EXPECT_TRUE(marks.group_code_takers.count(name)) << name;
    EXPECT_FALSE(marks.group_code_takers.count("readInt32"));
}

TEST(Host_Sdk_Members, Each_Kind_Of_Use_Is_Found_And_The_Sdk_Forms_Pass)
{
    struct Case {
        const char* source;
        std::vector<std::string> uses;
    } cases[] = {
        {"text.explodePieces(visit);", {"1 explodePieces"}},
        {"if (zcutGroupCodeType(rb.restype) == kRbString)\n    delete[] rb.resval.rstring;",
         {"1 zcutGroupCodeType", "1 kRbString"}},
        {"switch (kind) {\ncase kRbShort:\ncase kRbBool: break;\n}", {"2 kRbShort", "3 kRbBool"}},
        {"const ZcRbValueKind kind = ::zcutIsKnownCode(code) ? kRbNone : kRbReal;",
         {"1 ZcRbValueKind", "1 zcutIsKnownCode", "1 kRbNone", "1 kRbReal"}},
        {"if (spline->toPolyline(polyline, 20, 10000) == Zcad::eOk)", {"1 toPolyline"}},
        {"spline.toPolyline(polyline,\n                  20,\n                  -1);", {"1 toPolyline"}},
        // The SDK's forms, and what only looks like a marked name.
        {"spline->toPolyline(polyline, precision, false, false);", {}},
        {"spline->toPolyline(polyline, 20);", {}},
        {"spline->toPolyline(polyline, 20, false);", {}},
        {"// zcutGroupCodeType(code) == kRbString\nconst wchar_t* text = L\"kRbString\";", {}},
        {"/* spline->toPolyline(polyline, 20, 10000) */ int kRbStrings = 0;", {}},
        {"Entity_Ids entityIds; owner.my_kRbShort = 1; row.zcutGroupCodeType = 2;", {}},
        {"#define READ(x) zcutGroupCodeType(x)\nint value = zcdbGroupCodeToType(code);", {}},
        // A bare group code where the SDK takes ZcDb::DxfCode, and the SDK's ways to give one.
        {"filer->writeString(100, L\"Sign_Base\");\nfiler->writeInt32(90, count);",
         {"1 writeString: a bare group code", "2 writeInt32: a bare group code"}},
        {"if (zcdbGroupCodeToType(290) == ZcDb::kDwgInt8)", {"1 zcdbGroupCodeToType: a bare group code"}},
        {"filer->writeString(ZcDb::kDxfSubclass, L\"Sign_Base\");\n"
         "filer->writeInt32(ZcDb::DxfCode(ZcDb::kDxfInt32 + 1), count);\n"
         "switch (zcdbGroupCodeToType(ZcDb::DxfCode(rb.restype))) {}",
         {}},
        // The DWG filer's writers take the value alone.
        {"filer->writeInt32(90);\nfiler->writeBool(true);", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdk_marks::Uses_In(c.source, Platform_Marks()), c.uses) << c.source;
}

TEST(Host_Sdk_Members, Plug_In_Files_Use_Nothing_The_Host_Sdk_Lacks)
{
    for (const char* folder : {"app", "core", "ui", "sheets", "titleblock", "signstamp", "plot", "dialogs", "tools"}) {
        if (!fs::exists(Repository_Root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(Repository_Root / folder)) {
            const fs::path relative = fs::relative(entry.path(), Repository_Root);
            const fs::path extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp") ||
                relative == fs::path("core/host_adapter.h"))
                continue;
            for (const std::string& use : sdk_marks::Uses_In(File_Text(entry.path()), Platform_Marks()))
                ADD_FAILURE() << "uses what the host's SDK lacks (name it in core/host_adapter.h) or a "
                                 "bare group code (name it: ZcDb::kDxf..., ZcDb::DxfCode(number)): "
                              << relative.generic_string() << ":" << use;
        }
    }
}

}  // namespace
