/*
 * Tests of HostSession: opening a new or a named drawing, running script steps pushed to
 * ScriptInput, and the exit status and error() text of a run. They also cover SETVAR on variables
 * of several types, loading a module, and the machine's list of classes to leave uninitialised.
 * The fixture points the Machine root at a per-process temporary directory and resets the host
 * before and after each test. It also turns off echo to stdout, and output is read back from the
 * CommandLine text.
 */
#include "ed_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "db/dbimage.h"
#include "ed/command_line.h"
#include "win/machine.h"

using namespace ed_test;

namespace {

// Each test on a machine of its own, so that what a session keeps in the host profile does not
// reach the next run.
class HostSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous root is restored in TearDown, after the host has been reset.
        m_Previous_Root = platform::Machine::instance().root();
        platform::Machine::instance().set_root(m_Root);
        platform::Reset_Host_For_Tests();
        platform::CommandLine::instance().set_echo_to_stdout(false);
    }
    void TearDown() override
    {
        platform::Reset_Host_For_Tests();
        platform::CommandLine::instance().set_echo_to_stdout(true);
        platform::Machine::instance().set_root(m_Previous_Root);
        std::error_code ignored;
        // The error_code overload does not throw, so an unremovable directory does not fail the
        // test.
        std::filesystem::remove_all(m_Root, ignored);
    }
    std::wstring Output() const { return platform::CommandLine::instance().text(); }

    const std::filesystem::path m_Root =
        std::filesystem::temp_directory_path() / ("korvel_会话_" + std::to_string(getpid()));
    std::filesystem::path m_Previous_Root;
};

TEST_F(HostSessionTest, ScriptRunsEndToEnd)
{
    platform::HostSession session;
    // An empty name opens a new empty drawing.
    ASSERT_TRUE(session.open(L""));
    EXPECT_NE(Output().find(L"new empty drawing"), std::wstring::npos);
    EXPECT_EQ(zcDocManager->documentCount(), 1);
    ASSERT_EQ(Add_Command(L"HELLO", [] {
                  wchar_t name[64];
                  if (zcedGetString(1, L"\nYour name: ", name, 64) == RTNORM)
                      zcutPrintf(L"\nHello, %s!", name);
              }),
              Zcad::eOk);
    // A "#" line is a comment. Each "answer" replies to the prompt of the command before it.
    platform::ScriptInput::instance().push_text(std::string_view(
        "# greeting\ncommand HELLO\nanswer \"Wang Wei\"\ncommand _regen\n"));
    EXPECT_EQ(session.run_script(), 0) << session.error();
    EXPECT_TRUE(session.error().empty());
    const std::wstring out = Output();
    // The transcript shows the prompt, the answer typed after it and the command's own output.
    EXPECT_NE(out.find(L"\nCommand: HELLO\nYour name: Wang Wei\nHello, Wang Wei!"), std::wstring::npos) << out;
    EXPECT_NE(out.find(L"Regenerating model."), std::wstring::npos);
}

// A command step the host does not know ends the run; unknown names a command queues do not.
TEST_F(HostSessionTest, UnknownCommandStepEndsTheRun)
{
    platform::HostSession session;
    ASSERT_TRUE(session.open(L""));
    int later = 0;
    Add_Command(L"LATER", [&] { ++later; });
    Add_Command(L"QUEUES", [] { zcedCommandS(RTSTR, L"NOSUCH_QUEUED", RTNONE); });
    // QUEUES only prints an unknown-command message for its queued name and the run goes on. The
    // first LATER runs, NOSUCH ends the run with status 1, and the last LATER never runs.
    platform::ScriptInput::instance().push_text(std::string_view("command QUEUES\ncommand LATER\ncommand NOSUCH\ncommand LATER\n"));
    EXPECT_EQ(session.run_script(), 1);
    // No module is loaded: the error says so, since a plug-in's commands come with its module.
    EXPECT_EQ(session.error(), "step 'command NOSUCH' at line 3: unknown command \"NOSUCH\" (no module is loaded: "
                               "give cadhost --module PATH)");
    EXPECT_EQ(later, 1);
    const std::wstring out = Output();
    EXPECT_NE(out.find(L"Unknown command \"NOSUCH_QUEUED\""), std::wstring::npos) << out;
    EXPECT_NE(out.find(L"Unknown command \"NOSUCH\".  Press F1 for help."), std::wstring::npos) << out;
}

TEST_F(HostSessionTest, DrawingWithoutReaderStandsInAndSaveReportsNoWriter)
{
    platform::HostSession session;
    ASSERT_TRUE(session.open(L"C:\\drawings\\site.dxf"));
    EXPECT_NE(Output().find(L"stands in for C:\\drawings\\site.dxf"), std::wstring::npos);
    resbuf name{};
    ASSERT_EQ(zcedGetVar(L"DWGNAME", &name), RTNORM);
    EXPECT_STREQ(name.resval.rstring, L"site.dxf");
    delete[] name.resval.rstring;
    platform::ScriptInput::instance().push_text(std::string_view("save \"C:\\\\out\\\\x.dxf\"\n"));
    // A save that cannot be written is reported in the output but does not end the run with an
    // error.
    EXPECT_EQ(session.run_script(), 0);
    EXPECT_NE(Output().find(L"Cannot save C:\\out\\x.dxf"), std::wstring::npos) << Output();
}

TEST_F(HostSessionTest, ErrorEndsTheRunAtOnceWithStatus)
{
    platform::HostSession session;
    session.open(L"");
    int later = 0;
    // The script gives ASK no point to answer with, so the run stops at once. The error names the
    // prompt and the next step, and LATER is never run.
    Add_Command(L"ASK", [] {
        ads_point pt;
        zcedGetPoint(nullptr, L"\nFirst corner: ", pt);
    });
    Add_Command(L"LATER", [&] { ++later; });
    platform::ScriptInput::instance().push_text(std::string_view("command ASK\ncommand LATER\n"));
    EXPECT_EQ(session.run_script(), 1);
    EXPECT_NE(session.error().find("First corner"), std::string::npos) << session.error();
    EXPECT_NE(session.error().find("command LATER"), std::string::npos) << session.error();
    EXPECT_EQ(later, 0);
}

TEST_F(HostSessionTest, SetvarShowsAndSetsVariablesOfEachType)
{
    platform::HostSession session;
    ASSERT_TRUE(session.open(L""));
    // A lowercase variable name is accepted, and "enter" keeps the value and shows it as the
    // default. "x" is invalid for CMDECHO, the VIEWSIZE value is refused, and an unknown name is
    // reported. None of these ends the run.
    platform::ScriptInput::instance().push_text(std::string_view(
        "command SETVAR\nanswer \"cmdecho\"\nanswer \"0\"\n"
        "command SETVAR\nanswer \"CMDECHO\"\nenter\n"
        "command SETVAR\nanswer \"WSCURRENT\"\nanswer \"My Space\"\n"
        "command SETVAR\nanswer \"VIEWSIZE\"\nanswer \"7\"\n"
        "command SETVAR\nanswer \"CMDECHO\"\nanswer \"x\"\n"
        "command SETVAR\nanswer \"NOSUCHVAR\"\n"));
    EXPECT_EQ(session.run_script(), 0) << session.error();
    const std::wstring out = Output();
    EXPECT_NE(out.find(L"Enter new value for CMDECHO <1>: 0"), std::wstring::npos) << out;
    EXPECT_NE(out.find(L"Enter new value for CMDECHO <0>: "), std::wstring::npos) << out;
    EXPECT_NE(out.find(L"Invalid value for CMDECHO."), std::wstring::npos) << out;
    EXPECT_NE(out.find(L"Enter new value for WSCURRENT <\"Drafting & Annotation\">: My Space"), std::wstring::npos) << out;
    EXPECT_NE(out.find(L"Invalid value for VIEWSIZE."), std::wstring::npos) << out;
    EXPECT_NE(out.find(L"Unknown variable name."), std::wstring::npos) << out;
    resbuf value{};
    ASSERT_EQ(zcedGetVar(L"WSCURRENT", &value), RTNORM);
    EXPECT_STREQ(value.resval.rstring, L"My Space");
    delete[] value.resval.rstring;
    ASSERT_EQ(zcedGetVar(L"CMDECHO", &value), RTNORM);
    // The invalid "x" left CMDECHO at the 0 set first.
    EXPECT_EQ(value.resval.rint, 0);
}

TEST_F(HostSessionTest, LoadingAMissingModuleFails)
{
    platform::HostSession session;
    session.open(L"");
    // A failed load adds nothing to the list of loaded modules.
    EXPECT_FALSE(session.load_module(L"/no/such/module.so"));
    EXPECT_TRUE(session.loaded_modules().empty());
}


// The machine's list of classes the host has not initialised holds for the next session only.
TEST_F(HostSessionTest, ClassesTheMachineListsStayUninitialisedForOneSession)
{
    const std::filesystem::path list = m_Root / ".uninitialised-classes";
    // Names come one per line, with either CRLF or LF endings.
    std::ofstream(list) << "AcDbRasterImageDef\r\nZcDbRasterImage\n";
    std::vector<bool> initialised;
    for (int run = 0; run < 2; ++run) {
        platform::HostSession session;
        ASSERT_TRUE(session.open(L""));
        for (const ZcRxClass* c : {ZcDbRasterImageDef::desc(), ZcDbRasterImage::desc(), ZcDbRasterVariables::desc()})
            initialised.push_back(platform::Class_Initialised(c));
        // The test initialises both classes itself before resetting the host.
        ZcDbRasterImageDef::rxInit();
        ZcDbRasterImage::rxInit();
        zcrxBuildClassHierarchy();
        platform::Reset_Host_For_Tests();
    }
    // First session: the two listed classes are uninitialised and ZcDbRasterVariables is
    // initialised. Second session: all three are initialised.
    EXPECT_EQ(initialised, (std::vector<bool>{false, false, true, true, true, true}));
    // The list is deleted once a session has read it.
    EXPECT_FALSE(std::filesystem::exists(list));
}

}  // namespace
