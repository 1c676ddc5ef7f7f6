// What the host keeps in the user's profile outlives the session: the menu bar the plug-in
// turned on and the variables a user set are there in the next session on the machine; and
// each module flavour meets the host release its SDK was built for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "cadhost_runner.h"

namespace {

struct Host_Release {
    const char* name;
    const char* module;
    const char* vernum;
    const char* profile_key;  // the plug-in's record of the host profile in Korvel.Ini, CP936
};

void PrintTo(const Host_Release& release, std::ostream* out) { *out << release.name; }

class Host_Profile_Session : public ::testing::TestWithParam<Host_Release> {};

TEST_P(Host_Profile_Session, The_Menu_Bar_And_Profile_Variables_Stay_For_The_Next_Session)
{
    Cadhost_Runner runner;
    // The first session: the plug-in meets the profile and shows the menu bar; the user sets
    // variables of the profile and one of the drawing's display.
    const Cadhost_Run first = runner.Run_Script(
        {GetParam().module},
        "command Korvel\n"
        "command SETVAR\nanswer \"PICKBOX\"\nanswer \"7\"\n"
        "command SETVAR\nanswer \"OSMODE\"\nanswer \"37\"\n"
        "command SETVAR\nanswer \"WSCURRENT\"\nanswer \"我的 工作空间\"\n"
        "command SETVAR\nanswer \"LWDISPLAY\"\nanswer \"1\"\n");
    ASSERT_EQ(first.status, 0) << first.err << first.out;

    const Cadhost_Run second = runner.Run_Script(
        {GetParam().module}, "menubar\n"
                             "command SETVAR\nanswer \"PICKBOX\"\nenter\n"
                             "command SETVAR\nanswer \"OSMODE\"\nenter\n"
                             "command SETVAR\nanswer \"WSCURRENT\"\nenter\n"
                             "command SETVAR\nanswer \"LWDISPLAY\"\nenter\n");
    ASSERT_EQ(second.status, 0) << second.err << second.out;
    const size_t bar = second.out.find("\nMenu bar:\n");
    ASSERT_NE(bar, std::string::npos) << "the menu bar is shown\n" << second.out;
    EXPECT_NE(second.out.find("\nK-批打印\n", bar), std::string::npos) << second.out;
    for (const char* shown : {"Enter new value for PICKBOX <7>", "Enter new value for OSMODE <37>",
                              "Enter new value for WSCURRENT <\"我的 工作空间\">",
                              "Enter new value for LWDISPLAY <0>"})
        EXPECT_NE(second.out.find(shown), std::string::npos) << shown << "\n" << second.out;
}

TEST_P(Host_Profile_Session, A_Module_Meets_The_Host_Release_It_Was_Built_For)
{
    Cadhost_Runner runner;
    const Cadhost_Run run =
        runner.Run_Script({GetParam().module}, "command Korvel\ncommand SETVAR\nanswer \"VERNUM\"\nenter\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_NE(run.out.find(std::string("Enter new value for VERNUM <\"") + GetParam().vernum + "\">"),
              std::string::npos)
        << run.out;
    std::ifstream in(runner.folder() / "machine" / "c" / "Users" / "korvel" / "AppData" / "Roaming" / "Korvel" /
                         "Korvel.Ini",
                     std::ios::binary);
    std::ostringstream lists;
    lists << in.rdbuf();
    EXPECT_NE(lists.str().find(std::string("\r\n") + GetParam().profile_key + "\r\n"), std::string::npos)
        << lists.str();
}

INSTANTIATE_TEST_SUITE_P(
    BothFlavours, Host_Profile_Session,
    ::testing::Values(
        Host_Release{"zw2021", MODULE_2021_PATH, "21.00 (2021)", "2021_<<\xCE\xB4\xC3\xFC\xC3\xFB\xC5\xE4\xD6\xC3>>"},
        Host_Release{"zw2025", MODULE_2025_PATH, "25.00 (2025)", "2025_<<\xCE\xB4\xC3\xFC\xC3\xFB\xC5\xE4\xD6\xC3>>"}),
    [](const ::testing::TestParamInfo<Host_Release>& info) { return std::string(info.param.name); });

}  // namespace
