// The module speaks only the host's SDK: a member the stand-in host's headers mark with
// NOT_IN_HOST_SDK is used by no plug-in file but core/host_adapter.h, which names each need.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path Repository_Root = KORVEL_SOURCE_DIR;

bool Is_Source(const fs::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

// The names of the marked members, from every header of the platform.
std::set<std::string> Marked_Names()
{
    static const std::regex marked(R"(^\s*NOT_IN_HOST_SDK\b[^(]*?\b([A-Za-z_]\w*)\s*\()");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(Repository_Root / "platform")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h")
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, marked))
                names.insert(m[1]);
        }
    }
    return names;
}

// "file:line name" for every call or mention of a marked member (after ., -> or ::) in a
// plug-in file other than the adapter.
std::set<std::string> Uses_Of(const std::set<std::string>& names)
{
    std::string alternatives;
    for (const std::string& name : names)
        alternatives += (alternatives.empty() ? "" : "|") + name;
    const std::regex use("(\\.|->|::)\\s*(" + alternatives + ")\\b");
    std::set<std::string> found;
    for (const char* folder : {"app", "core", "ui", "sheets", "titleblock", "signstamp", "plot", "dialogs", "tools"}) {
        if (!fs::exists(Repository_Root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(Repository_Root / folder)) {
            const fs::path relative = fs::relative(entry.path(), Repository_Root);
            if (!entry.is_regular_file() || !Is_Source(entry.path()) || relative == fs::path("core/host_adapter.h"))
                continue;
            std::ifstream in(entry.path());
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                std::smatch m;
                if (std::regex_search(line, m, use))
                    found.insert(relative.generic_string() + ":" + std::to_string(number) + " " + m[2].str());
            }
        }
    }
    return found;
}

TEST(Host_Sdk_Members, Plug_In_Files_Use_No_Member_The_Host_Sdk_Lacks)
{
    const std::set<std::string> names = Marked_Names();
    // The members the module once called straight: the check must know them.
    for (const char* known : {"explodePieces", "cellOffset", "entityIds"})
        EXPECT_TRUE(names.count(known)) << known << " is not marked";
    for (const std::string& use : Uses_Of(names))
        ADD_FAILURE() << "uses what the host's SDK lacks (name it in core/host_adapter.h): " << use;
}

}  // namespace
