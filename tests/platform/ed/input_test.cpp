// The order of input: answer list of a host command run inside a command, queued command
// text, then the script.
#include "ed_fixture.h"

#include "ed/command_line.h"
#include "ed/input.h"

using namespace ed_test;

namespace {

// Each test records prompt results and command markers in log and compares the whole vector in
// order; host commands it registers are named in hostCommands so TearDown can remove them again.
class InputTest : public EdTest {
protected:
    // One entry per prompt answer or marker, in the order they happened; the expected vectors in
    // the tests depend on that order.
    std::vector<std::wstring> log;
    std::vector<std::wstring> hostCommands;

    // Host commands are removed before EdTest::TearDown runs, so no registration from this test is
    // left in the host command group for the next one.
    void TearDown() override
    {
        for (const std::wstring& name : hostCommands)
            zcedRegCmds->removeCmd(ZCAD_HOST_COMMAND_GROUP, name.c_str());
        EdTest::TearDown();
    }
    // A host command that lives for this test only.
    void Add_Host(const wchar_t* name, std::function<void()> body)
    {
        // A failing ASSERT returns from this helper before the name is pushed, so TearDown only
        // removes commands that were really registered.
        ASSERT_EQ(platform::Register_Host_Command(name, std::move(body)), Zcad::eOk);
        hostCommands.push_back(name);
    }

    // A command that asks for one string and logs "NAME=answer" (or "NAME:rc").
    void Add_Asking(const wchar_t* name, int cronly = 0)
    {
        // The name is copied into a string captured by value, so the command body does not depend
        // on the caller's pointer staying alive.
        std::wstring n = name;
        // cronly is passed on to zcedGetString; the tests with 1 read "hello world" whole, while
        // with 0 a space ends the answer.
        Add_Command(name, [this, n, cronly] { Ask_And_Log(n, cronly); });
    }
    void Ask_And_Log(const std::wstring& name, int cronly = 0)
    {
        wchar_t text[128] = {0};
        // The prompt is "\nNAME: "; error messages quote it without the newline, as in "prompt
        // 'SECOND: '".
        int rc = zcedGetString(cronly, (L"\n" + name + L": ").c_str(), text, 128);
        // A good answer logs "NAME=text"; any other result logs the return code in decimal, so a
        // cancelled WAITS prompt shows as "WAITS:-5002".
        log.push_back(rc == RTNORM ? name + L"=" + text : name + L":" + std::to_wstring(rc));
    }
    // Counts the script steps not yet consumed; 0 means a step was read, 1 means a step was left
    // in place.
    size_t Script_Size() const { return platform::ScriptInput::instance().size(); }
};

using Log = std::vector<std::wstring>;

// OUTER is read from the queued text. HOSTASK takes "fromlist" from its own answer list, TYPED
// then reads the next queued line "fromqueue", and only SCRIPTED, with the queue empty, falls
// through to the script step.
TEST_F(InputTest, AnswerListThenTypedTextThenScript)
{
    Add_Host(L"HOSTASK", [this] { Ask_And_Log(L"HOSTASK"); });
    Add_Command(L"OUTER", [this] {
        // zcedCommandS takes the command name, then the answers to its prompts, and ends at
        // RTNONE; the log entry is pushed after HOSTASK has finished, so it follows
        // "HOSTASK=fromlist".
        log.push_back(L"list rc " + std::to_wstring(zcedCommandS(RTSTR, L"HOSTASK", RTSTR, L"fromlist", RTNONE)));
        Ask_And_Log(L"TYPED");
        Ask_And_Log(L"SCRIPTED");
    });
    Script("answer \"fromscript\"\n");
    // OUTER starts from queued text, so its prompts read the queued text that follows.
    zcDocManager->sendStringToExecute(doc, L"OUTER\nfromqueue\n", true, false, false);
    // Drains the queued text; the script step is read only when a prompt finds the queue empty.
    platform::Run_Queued_Input();
    EXPECT_EQ(log, (Log{L"HOSTASK=fromlist", L"list rc 5100", L"TYPED=fromqueue", L"SCRIPTED=fromscript"}));
    EXPECT_EQ(Script_Size(), 0u);
}

// The reactor shows HOSTASK ending before REGEN starts, so the commands in one list run one after
// another.
TEST_F(InputTest, OneAnswerListMayHoldSeveralCommands)
{
    Add_Host(L"HOSTASK", [this] { Ask_And_Log(L"HOSTASK"); });
    // The reactor is removed before its log is checked, so no later event can join it.
    RecordingReactor reactor;
    zcedEditor->addReactor(&reactor);
    EXPECT_EQ(zcedCommandS(RTSTR, L"HOSTASK", RTSTR, L"x", RTSTR, L"", RTSTR, L"_REGEN", RTNONE), RTNORM);
    zcedEditor->removeReactor(&reactor);
    EXPECT_EQ(log, (Log{L"HOSTASK=x"}));
    EXPECT_EQ(reactor.log, (Log{L"willStart:HOSTASK", L"ended:HOSTASK", L"willStart:REGEN", L"ended:REGEN"}));
}

// HOSTTWO asks twice but the list holds one answer. The second prompt fails the host command with
// RTERROR instead of reading the script step, which stays (size 1). The reactor reports the inner
// command as failed while OUTER still ends normally.
TEST_F(InputTest, ShortAnswerListFailsTheHostCommandWithoutTouchingTheScript)
{
    Add_Host(L"HOSTTWO", [this] {
        Ask_And_Log(L"FIRST");
        Ask_And_Log(L"SECOND");
    });
    int rc = 0;
    Add_Command(L"OUTER", [&] { rc = zcedCommandS(RTSTR, L"HOSTTWO", RTSTR, L"one", RTNONE); });
    Script("answer \"must stay\"\n");
    RecordingReactor reactor;
    zcedEditor->addReactor(&reactor);
    // Starts OUTER directly rather than through queued text.
    platform::Run_Command(L"OUTER");
    zcedEditor->removeReactor(&reactor);
    EXPECT_EQ(rc, RTERROR);
    EXPECT_EQ(log, (Log{L"FIRST=one"}));
    EXPECT_EQ(Script_Size(), 1u);
    EXPECT_NE(Output().find(L"; error: prompt 'SECOND: ': the answer list ran short"), std::wstring::npos);
    EXPECT_EQ(reactor.log, (Log{L"willStart:OUTER", L"willStart:HOSTTWO", L"failed:HOSTTWO", L"ended:OUTER"}));
}

TEST_F(InputTest, AnswerAPromptDoesNotTakeFailsTheHostCommand)
{
    Add_Host(L"HOSTINT", [this] {
        int value = 0;
        log.push_back(L"int rc " + std::to_wstring(zcedGetInt(L"\nCount: ", &value)));
    });
    // "many" is no integer, so the prompt fails before anything is logged; the RTSHORT answer on
    // the next call is accepted.
    EXPECT_EQ(zcedCommandS(RTSTR, L"HOSTINT", RTSTR, L"many", RTNONE), RTERROR);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(zcedCommandS(RTSTR, L"HOSTINT", RTSHORT, 7, RTNONE), RTNORM);
    EXPECT_EQ(log, (Log{L"int rc 5100"}));
    // An unknown command in a list.
    EXPECT_EQ(zcedCommandS(RTSTR, L"NOSUCHHOST", RTNONE), RTERROR);
}

// With CMDECHO at 0 the host command's prompt text must not reach the command line output.
TEST_F(InputTest, HostCommandPromptsAreQuietWhileCmdechoIsOff)
{
    Add_Host(L"HOSTQ", [this] { Ask_And_Log(L"QUIET"); });
    resbuf off;
    off.restype = RTSHORT;
    off.resval.rint = 0;
    ASSERT_EQ(zcedSetVar(L"CMDECHO", &off), RTNORM);
    // Clears earlier output so that Output() holds only what HOSTQ printed.
    platform::CommandLine::instance().clear();
    EXPECT_EQ(zcedCommandS(RTSTR, L"HOSTQ", RTSTR, L"x", RTNONE), RTNORM);
    EXPECT_EQ(Output().find(L"QUIET"), std::wstring::npos);
}

// Text queued inside FIRST waits until FIRST returns. FIRSTASK therefore takes the script answer
// "a", FOLLOW then runs and takes "b", and LAST comes last.
TEST_F(InputTest, QueuedCommandRunsAfterTheHandlerAndBeforeTheNextStep)
{
    Add_Command(L"FIRST", [this] {
        log.push_back(L"FIRST");
        // Queued while no prompt waits: the cancel characters are ignored, the command runs
        // once FIRST returns.
        zcDocManager->sendStringToExecute(doc, L"\x03\x03", true, false, false);
        zcDocManager->sendStringToExecute(doc, L"FOLLOW\n", true, false, false);
        Ask_And_Log(L"FIRSTASK");  // does not read the queued text
    });
    Add_Asking(L"FOLLOW");
    Add_Command(L"LAST", [this] { log.push_back(L"LAST"); });
    Script("command FIRST\nanswer \"a\"\nanswer \"b\"\ncommand LAST\n");
    platform::HostSession session;
    EXPECT_EQ(session.run_script(), 0) << session.error();
    EXPECT_EQ(log, (Log{L"FIRST", L"FIRSTASK=a", L"FOLLOW=b", L"LAST"}));
}

TEST_F(InputTest, QueuedTextIsReadByTheFollowUpCommandsPrompts)
{
    // The queued text holds both the command name and the answer to its prompt.
    Add_Command(L"STARTER", [this] { zcDocManager->sendStringToExecute(doc, L"NAMEIT\nhello world\n", true, false, false); });
    Add_Asking(L"NAMEIT", 1);
    Script("command STARTER\n");
    platform::HostSession session;
    EXPECT_EQ(session.run_script(), 0) << session.error();
    EXPECT_EQ(log, (Log{L"NAMEIT=hello world"}));
}

// Without cronly a space ends an answer, so the single queued line "one two" answers both prompts.
TEST_F(InputTest, SpaceEndsTypedTextUnlessCronly)
{
    Add_Command(L"TWOASKS", [this] {
        Ask_And_Log(L"A");
        Ask_And_Log(L"B");
    });
    zcDocManager->sendStringToExecute(doc, L"TWOASKS one two\n", true, false, false);
    platform::Run_Queued_Input();
    EXPECT_EQ(log, (Log{L"A=one", L"B=two"}));
}

// The window-message watcher of a pick: Tab cancels the waiting prompt and queues a command.
void Tab_Switches_Command(const MSG* msg)
{
    // Only a Tab key-down acts. The cancel character is queued first so it ends the waiting pick,
    // and then OTHERPICK runs.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB) {
        zcDocManager->sendStringToExecute(zcDocManager->curDocument(), L"\x03", true, false, false);
        zcDocManager->sendStringToExecute(zcDocManager->curDocument(), L"OTHERPICK\n", true, false, false);
    }
}

// The key TAB step reaches the watcher while PICK waits. The cancel goes to that prompt, the
// reactor shows PICK cancelled, and OTHERPICK takes the "point 7,8" step.
TEST_F(InputTest, TextQueuedWhilePromptWaitsGoesToThatPrompt)
{
    zcedRegisterWatchWinMsg(&Tab_Switches_Command);
    Add_Command(L"PICK", [this] {
        ads_point pt;
        log.push_back(L"PICK:" + std::to_wstring(zcedGetPoint(nullptr, L"\nPick: ", pt)));
    });
    Add_Command(L"OTHERPICK", [this] {
        ads_point pt;
        int rc = zcedGetPoint(nullptr, L"\nOther pick: ", pt);
        // The x of the picked point is logged truncated to an int, so 7,8 gives "@7".
        log.push_back(L"OTHERPICK:" + std::to_wstring(rc) + L"@" + std::to_wstring(int(pt[0])));
    });
    RecordingReactor reactor;
    zcedEditor->addReactor(&reactor);
    Script("command PICK\nkey TAB\npoint 7,8\n");
    platform::HostSession session;
    EXPECT_EQ(session.run_script(), 0) << session.error();
    zcedEditor->removeReactor(&reactor);
    EXPECT_EQ(log, (Log{L"PICK:-5002", L"OTHERPICK:5100@7"}));
    EXPECT_EQ(reactor.log, (Log{L"willStart:PICK", L"cancelled:PICK", L"willStart:OTHERPICK", L"ended:OTHERPICK"}));
}

TEST_F(InputTest, CancelCharacterCancelsAnyPromptReadingTypedText)
{
    Add_Command(L"INTS", [this] {
        int v = 0;
        log.push_back(L"int:" + std::to_wstring(zcedGetInt(L"\nN: ", &v)));
    });
    // The cancel character follows the command name, so it is what the int prompt reads.
    zcDocManager->sendStringToExecute(doc, L"INTS\n\x03", true, false, false);
    platform::Run_Queued_Input();
    EXPECT_EQ(log, (Log{L"int:-5002"}));
}

// The script ends while LONELY's prompt waits: run_script returns 1 and the error names that
// prompt.
TEST_F(InputTest, UnansweredPromptNamesThePrompt)
{
    Add_Asking(L"LONELY");
    Script("command LONELY\n");
    platform::HostSession session;
    EXPECT_EQ(session.run_script(), 1);
    EXPECT_NE(session.error().find("prompt 'LONELY: '"), std::string::npos) << session.error();
    EXPECT_NE(session.error().find("script ended"), std::string::npos) << session.error();
}

// quit cancels the waiting prompt and stops the script, so NEVER never runs, yet run_script still
// returns 0.
TEST_F(InputTest, QuitCancelsTheWaitingPromptAndEndsTheRun)
{
    Add_Asking(L"WAITS");
    Add_Command(L"NEVER", [this] { log.push_back(L"NEVER"); });
    Script("command WAITS\nquit\ncommand NEVER\n");
    platform::HostSession session;
    EXPECT_EQ(session.run_script(), 0) << session.error();
    EXPECT_EQ(log, (Log{L"WAITS:-5002"}));
}

// Counting the comment line, the answer step is the script's second line; no prompt waits for it,
// so the run fails and the error names the step.
TEST_F(InputTest, StepNobodyAsksForIsAnError)
{
    Script("# nothing waits\nanswer \"x\"\n");
    platform::HostSession session;
    EXPECT_EQ(session.run_script(), 1);
    EXPECT_NE(session.error().find("at line 2: nothing is waiting for input"), std::string::npos)
        << session.error();
    EXPECT_NE(session.error().find("answer"), std::string::npos) << session.error();
}

}  // namespace
