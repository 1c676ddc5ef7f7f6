// Every file a build rule makes has one owning target: a file that two targets make (the
// user's manual of both plug-in folders once) is made by both at once in a parallel Makefile
// build, and the two writers fail each other now and then. The tree is configured with the
// Makefile generator, where each target's rules stand in a build.make of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The files each build.make under the folder makes: the heads of its rules that have commands.
std::map<std::string, std::set<std::string>> Makers_Of_Files(const fs::path& build)
{
    std::map<std::string, std::set<std::string>> makers;
    const std::regex head(R"(^([^\s#:][^:]*): )");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(build)) {
        if (entry.path().filename() != "build.make")
            continue;
        std::ifstream in(entry.path());
        std::string line, before;
        while (std::getline(in, line)) {
            std::smatch rule;
            if (!line.empty() && line[0] == '\t' && std::regex_search(before, rule, head))
                makers[rule[1]].insert(fs::relative(entry.path(), build).string());
            before = line;
        }
    }
    return makers;
}

TEST(Build_Rules, Every_Generated_File_Has_One_Owning_Target)
{
    const fs::path build = fs::temp_directory_path() / ("makefile_build_" + std::to_string(getpid()));
    fs::remove_all(build);
    const std::string configure = std::string("\"") + KORVEL_CMAKE_COMMAND + "\" -G \"Unix Makefiles\" -S \"" +
                                  KORVEL_SOURCE_DIR + "\" -B \"" + build.string() + "\" >\"" + build.string() +
                                  ".log\" 2>&1";
    const int status = std::system(configure.c_str());
    std::ifstream log(build.string() + ".log");
    const std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    ASSERT_EQ(status, 0) << said;
    const std::map<std::string, std::set<std::string>> makers = Makers_Of_Files(build);
    EXPECT_GT(makers.count("help/BPHelp.pdf"), 0u) << "the manual's rule was not found";
    for (const auto& [file, targets] : makers) {
        std::string named;
        for (const std::string& target : targets)
            named += "\n  " + target;
        EXPECT_EQ(targets.size(), 1u) << file << " is made by" << named;
    }
    fs::remove_all(build);
    fs::remove(build.string() + ".log");
}

}  // namespace
