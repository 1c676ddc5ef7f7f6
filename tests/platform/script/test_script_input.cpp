/*
 * Tests for the process-wide ScriptInput queue. Text or files are parsed into steps and appended
 * in order. A consumer reads them with peek, take, or expect, which takes the kinds it accepts and
 * a description of what is asking. A step that does not fit throws UnansweredInput, which names
 * the request and the next step, and the step stays queued. A quit step puts the session into
 * quitting, and from then on every request gets a synthetic Esc until reset. Symbolic ids are
 * resolved through the installed resolver only when their step comes next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "script/script_input.h"
#include "script/utf8.h"

namespace platform {
namespace {

class ScriptInputTest : public ::testing::Test {
protected:
    // The queue is a singleton shared by every test, so it is reset on both sides; without this,
    // leftover steps or a quitting state would carry into the next test.
    void SetUp() override { input().reset(); }
    void TearDown() override { input().reset(); }
    static ScriptInput& input() { return ScriptInput::instance(); }
};

TEST_F(ScriptInputTest, ExpectReturnsStepsInOrder) {
    // The narrow overload takes UTF-8 and the wide one takes wide text, and both append, so the
    // two pushes give 2 + 1 = 3 steps.
    input().push_text("answer \"宋体\"\nenter\n");
    input().push_text(L"point 1,2\n");
    EXPECT_EQ(input().size(), 3u);
    EXPECT_EQ(input().peek()->kind, StepKind::Answer);
    // The front step is returned and removed when its kind is in the set; the quotes around the
    // answer are gone from its text.
    Step s = input().expect({StepKind::Answer, StepKind::Enter}, L"prompt 'Font: '");
    EXPECT_EQ(s.text, L"宋体");
    EXPECT_EQ(input().expect({StepKind::Answer, StepKind::Enter}, L"prompt 'Font: '").kind, StepKind::Enter);
    EXPECT_EQ(input().take().kind, StepKind::Point);
    EXPECT_TRUE(input().empty());
    EXPECT_EQ(input().peek(), nullptr);
}

TEST_F(ScriptInputTest, UnansweredInputNamesWhatWasAskedAndWhy) {
    try {
        // On an empty queue the message shows the prompt on one line, with the leading newline as
        // the mark U+21B5, then the accepted kinds joined by '/', then "script ended".
        input().expect({StepKind::Point}, L"prompt '\nSelect objects: '");
        FAIL() << "no exception";
    } catch (const UnansweredInput& e) {
        EXPECT_STREQ(e.what(), "prompt '\u21B5Select objects: ' (point) not answered: script ended");
    }
    input().push_text("# comment\ncommand PLOT\n");
    try {
        input().expect({StepKind::Point, StepKind::Enter}, L"prompt 'First corner: '");
        FAIL() << "no exception";
    } catch (const UnansweredInput& e) {
        EXPECT_STREQ(e.what(),
                     "prompt 'First corner: ' (point/enter) not answered: next step is 'command PLOT' at line 2");
    }
    // The step that did not fit stays for the one who asks for it.
    EXPECT_EQ(input().expect({StepKind::Command}, L"command line").text, L"PLOT");
    // After the command is taken the queue is empty, so even take, which accepts any kind, throws.
    EXPECT_THROW(input().take(), UnansweredInput);
}

// A prompt shows on one line as the user read it: no break before or after it, each one
// inside as a mark, never as an escape.
TEST(PromptOnOneLine, BreaksAtTheEndsGoAndThoseInsideShowAsAMark) {
    // Breaks at either end are dropped, each inner break becomes one mark (\n, \r\n and a lone \r
    // alike), and a tab becomes a space; e.g. "\n\nA\n\nB" gives A, two marks, B.
    const struct {
        const wchar_t* prompt;
        const wchar_t* shown;
    } cases[] = {
        {L"\n选择打印范围：( 回车自动进行模型/布局遍历 )", L"选择打印范围：( 回车自动进行模型/布局遍历 )"},
        {L"\r\n\n名称: \n", L"名称: "},
        {L"第一行\n第二行", L"第一行\u21B5第二行"},
        {L"第一行\r\n第二行\r第三行", L"第一行\u21B5第二行\u21B5第三行"},
        {L"\n\n两行之间\n\n空一行", L"两行之间\u21B5\u21B5空一行"},
        {L"\t缩进 文字", L" 缩进 文字"},
        {L"\n", L""},
        {L"", L""},
    };
    for (const auto& c : cases) {
        const std::wstring shown = Prompt_On_One_Line(c.prompt);
        // The prompt is converted to UTF-8 only so that a failing case can be printed.
        EXPECT_EQ(shown, c.shown) << To_Utf8(c.prompt);
        // Checked for every case: the result never holds a backslash, newline or carriage return,
        // so no break is ever written as an escape.
        EXPECT_EQ(shown.find_first_of(L"\\\n\r"), std::wstring::npos);
    }
}

TEST_F(ScriptInputTest, AfterQuitEveryRequestIsCancelled) {
    input().push_text("quit\nanswer x\n");
    EXPECT_FALSE(input().quitting());
    // A consumer that does not take quit gets a cancel, and the session is quitting.
    Step s = input().expect({StepKind::Answer}, L"prompt 'Name: '");
    EXPECT_EQ(s.kind, StepKind::Esc);
    EXPECT_TRUE(s.synthetic);
    EXPECT_TRUE(input().quitting());
    // Later requests are cancelled too, even with steps left and nothing acceptable.
    EXPECT_EQ(input().expect({StepKind::Point}, L"prompt 'Point: '").kind, StepKind::Esc);
    // clear empties the queue but keeps quitting, so the message box request below is still
    // cancelled.
    input().clear();
    EXPECT_EQ(input().expect({StepKind::MsgBox}, L"message box").kind, StepKind::Esc);
    // Only reset leaves quitting; after it an empty queue throws again.
    input().reset();
    EXPECT_FALSE(input().quitting());
    EXPECT_THROW(input().expect({StepKind::MsgBox}, L"message box"), UnansweredInput);
}

TEST_F(ScriptInputTest, SessionLoopTakesQuitItself) {
    input().push_text("quit\n");
    // A request that lists Quit gets the real step with its line number, and the session still
    // enters quitting.
    Step s = input().expect({StepKind::Command, StepKind::Quit}, L"command line");
    EXPECT_EQ(s.kind, StepKind::Quit);
    EXPECT_EQ(s.line, 1);
    EXPECT_TRUE(input().quitting());

    input().reset();
    input().push_text("quit\n");
    // take accepts any kind, so it returns the quit step itself and sets quitting the same way.
    EXPECT_EQ(input().take().kind, StepKind::Quit);
    EXPECT_TRUE(input().quitting());
}

TEST_F(ScriptInputTest, SymbolsAreResolvedWhenTheStepComesNext) {
    int lookups = 0;
    // The resolver fills value and returns true for a name it knows, and returns false otherwise;
    // IDC_STATIC resolving to -1 is used by the second failure below.
    Set_Symbol_Resolver([&](std::wstring_view name, int& value) {
        ++lookups;
        if (name == L"IDD_MAIN") value = 712;
        else if (name == L"IDC_LIST") value = 1164;
        else if (name == L"IDC_STATIC") value = -1;
        else return false;
        return true;
    });
    input().push_text("@IDD_MAIN choose IDC_LIST 2\n");
    EXPECT_EQ(lookups, 0) << "symbols wait until their step comes next";
    // peek is what triggers resolution: the target and control symbols become 712 and 1164 here.
    const Step* next = input().peek();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->target, 712);
    EXPECT_EQ(next->control_id, 1164);
    EXPECT_EQ(input().take().control_id, 1164);

    const struct {
        const char* script;
        const char* message;
    } failures[] = {
        {"enter\nclick IDC_NOPE\n",
         "step 'click IDC_NOPE' at line 2: unknown id IDC_NOPE: neither a symbol of a loaded module's resources "
         "nor a standard id (IDOK, IDCANCEL, IDYES, IDNO...)"},
        {"enter\n@IDC_STATIC click 1\n", "step '@IDC_STATIC click 1' at line 2: IDC_STATIC is no dialog template id"},
    };
    for (const auto& f : failures) {
        input().reset();
        input().push_text(f.script);
        // The enter step needs no lookup, so the error appears only once the failing step reaches
        // the front.
        EXPECT_EQ(input().take().kind, StepKind::Enter);
        try {
            input().expect({StepKind::Click}, L"dialog");
            ADD_FAILURE() << "no exception for " << f.script;
        } catch (const UnansweredInput& e) {
            EXPECT_STREQ(e.what(), f.message);
        }
        // The unresolvable step stays at the front, so every later peek or take throws too.
        EXPECT_THROW(input().peek(), UnansweredInput);
        EXPECT_THROW(input().take(), UnansweredInput);
    }
    // The resolver captures the local lookups by reference, so it is removed before that variable
    // goes out of scope.
    Set_Symbol_Resolver(nullptr);
}

TEST_F(ScriptInputTest, BadTextQueuesNothing) {
    input().push_text("enter\n");
    try {
        // Pushing is all or nothing: "answer x" parses but "bogus" does not, so neither is queued
        // and only the earlier enter remains. Pushed text is named "script", with lines counted
        // within that push.
        input().push_text("answer x\nbogus\n");
        FAIL() << "no exception";
    } catch (const ScriptSyntaxError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("script:2: unknown step 'bogus'", 0), 0u) << e.what();
    }
    EXPECT_EQ(input().size(), 1u);
}

TEST_F(ScriptInputTest, PushFileReadsUtf8AndNamesFileAndLineOnErrors) {
    // The process id in the name keeps concurrent runs from sharing a directory.
    const auto dir = std::filesystem::temp_directory_path() / ("korvel_script_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto good = dir / "good.txt";
    // The temporary stream is flushed and closed at the end of this statement, before push_file
    // reads the file.
    std::ofstream(good) << "answer \"文件\"\nmsgbox OK\n";
    std::string error;
    // push_file reports failure through its return value and error, not by throwing.
    ASSERT_TRUE(input().push_file(good, error)) << error;
    EXPECT_EQ(input().take().text, L"文件");
    EXPECT_EQ(input().take().text, L"OK");

    const auto bad = dir / "bad.txt";
    std::ofstream(bad) << "enter\n\nmsgbox PERHAPS\n";
    EXPECT_FALSE(input().push_file(bad, error));
    EXPECT_NE(error.find("bad.txt:3: 'msgbox' needs"), std::string::npos) << error;
    // Nothing from the bad file was queued, and both good steps were already taken.
    EXPECT_TRUE(input().empty());

    EXPECT_FALSE(input().push_file(dir / "missing.txt", error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
