/*
 * Holds the scripted answers that input requests consume. Scripts are parsed into steps;
 * message-box steps with a "when" text become standing answers, found by standing_answer for any
 * box whose text contains it, and all other steps form a first-in, first-out queue read by peek,
 * take and expect. Symbolic dialog and control ids are resolved only when a step reaches the
 * front, through the resolver installed by Set_Symbol_Resolver. Taking a Quit step sets quitting_,
 * after which expect answers every request with a synthetic Esc and standing answers stop. Every
 * public member locks mutex_.
 */
#include "script/script_input.h"

#include <fstream>
#include <sstream>

#include "script/utf8.h"

namespace platform {

namespace {

// Kind names joined by slashes in the order given, for error messages.
std::wstring Kind_List(std::initializer_list<StepKind> kinds) {
    std::wstring out;
    for (StepKind k : kinds) {
        if (!out.empty()) out += L"/";
        out += Step_Kind_Name(k);
    }
    return out;
}

// Marked synthetic because it answers a request after quitting rather than coming from the script.
Step Cancel_Step() {
    Step step;
    step.kind = StepKind::Esc;
    step.synthetic = true;
    return step;
}

Symbol_Resolver& Resolver() {
    static Symbol_Resolver resolver;
    return resolver;
}

int Resolve(const Step& step, const std::wstring& symbol) {
    int value = 0;
    // Fails both when no resolver is installed and when the resolver does not know the symbol.
    if (!Resolver() || !Resolver()(symbol, value))
        throw Step_Failed(step, L"unknown id " + symbol +
                                    L": neither a symbol of a loaded module's resources nor a standard id "
                                    L"(IDOK, IDCANCEL, IDYES, IDNO...)");
    return value;
}

}  // namespace

// Example: "\r\nName:\tA\r\nB\n" becomes "Name: A↵B", with outer breaks dropped, tabs turned to
// spaces and each inner break shown as one arrow.
std::wstring Prompt_On_One_Line(std::wstring_view prompt) {
    const auto is_break = [](wchar_t c) { return c == L'\n' || c == L'\r'; };
    while (!prompt.empty() && is_break(prompt.front())) prompt.remove_prefix(1);
    while (!prompt.empty() && is_break(prompt.back())) prompt.remove_suffix(1);
    std::wstring out;
    for (size_t i = 0; i < prompt.size(); ++i) {
        if (!is_break(prompt[i])) {
            out += prompt[i] == L'\t' ? L' ' : prompt[i];
            continue;
        }
        out += L'\u21B5';
        // "\r\n" is one break.
        if (prompt[i] == L'\r' && i + 1 < prompt.size() && prompt[i + 1] == L'\n') ++i;
    }
    return out;
}

UnansweredInput Step_Failed(const Step& step, std::wstring_view why) {
    return UnansweredInput(
        To_Utf8(L"step '" + step.describe() + L"' at line " + std::to_wstring(step.line) + L": " + std::wstring(why)));
}

void Set_Symbol_Resolver(Symbol_Resolver resolver) { Resolver() = std::move(resolver); }

ScriptInput& ScriptInput::instance() {
    static ScriptInput input;
    return input;
}

void ScriptInput::push_text(std::string_view utf8_text) { push_text(From_Utf8(utf8_text)); }

void ScriptInput::push_text(std::wstring_view text) {
    std::vector<Step> steps;
    std::string error;
    if (!Parse_Script(text, L"", steps, error)) throw ScriptSyntaxError(error);
    push_steps(steps);
}

bool ScriptInput::push_file(const std::filesystem::path& path, std::string& error) {
    // Read as raw bytes and then decoded as UTF-8, so the text reaches the parser unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot read the script file";
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::vector<Step> steps;
    if (!Parse_Script(From_Utf8(bytes.str()), From_Utf8(path.string()), steps, error)) return false;
    push_steps(steps);
    return true;
}

void ScriptInput::push_steps(const std::vector<Step>& steps) {
    std::lock_guard lock(mutex_);
    for (const Step& step : steps) {
        if (step.kind == StepKind::MsgBox && !step.when.empty())
            standing_.push_back(step);
        else
            steps_.push_back(step);
    }
}

const Step* ScriptInput::standing_answer(std::wstring_view box_text) const {
    std::lock_guard lock(mutex_);
    if (quitting_) return nullptr;
    // The first standing answer whose text occurs in the box wins; the returned pointer lasts only
    // until standing_ changes.
    for (const Step& step : standing_)
        if (box_text.find(step.when) != std::wstring_view::npos) return &step;
    return nullptr;
}

bool ScriptInput::empty() const {
    std::lock_guard lock(mutex_);
    return steps_.empty();
}

size_t ScriptInput::size() const {
    std::lock_guard lock(mutex_);
    return steps_.size();
}

// Callers hold mutex_ and have checked the queue is non-empty; the symbols stay set, so each call
// resolves them again.
Step& ScriptInput::front_resolved() {
    Step& step = steps_.front();
    if (!step.target_symbol.empty()) {
        step.target = Resolve(step, step.target_symbol);
        // The resolved template id must be positive; zero or negative makes the step fail.
        if (step.target <= 0) throw Step_Failed(step, step.target_symbol + L" is no dialog template id");
    }
    if (!step.control_symbol.empty()) step.control_id = Resolve(step, step.control_symbol);
    return step;
}

const Step* ScriptInput::peek() {
    std::lock_guard lock(mutex_);
    return steps_.empty() ? nullptr : &front_resolved();
}

Step ScriptInput::take() {
    std::lock_guard lock(mutex_);
    if (steps_.empty()) throw UnansweredInput("script step requested: script ended");
    Step step = std::move(front_resolved());
    steps_.pop_front();
    // take also sets quitting_, just as expect does when it meets a Quit step.
    if (step.kind == StepKind::Quit) quitting_ = true;
    return step;
}

Step ScriptInput::expect(std::initializer_list<StepKind> accepted, std::wstring_view what_is_asked,
                         bool keep_line_breaks) {
    std::lock_guard lock(mutex_);
    if (quitting_) return Cancel_Step();
    auto unanswered = [&](const std::wstring& why) {
        const std::wstring asked = keep_line_breaks ? std::wstring(what_is_asked) : Prompt_On_One_Line(what_is_asked);
        return UnansweredInput(To_Utf8(asked + L" (" + Kind_List(accepted) +
                                       L") not answered: " + why));
    };
    if (steps_.empty()) throw unanswered(L"script ended");
    const Step& next = front_resolved();
    bool acceptable = false;
    for (StepKind k : accepted) acceptable = acceptable || k == next.kind;
    // A Quit step is consumed whether or not it was asked for; a caller that did not accept Quit
    // receives a cancel instead.
    if (next.kind == StepKind::Quit) {
        Step quit = std::move(steps_.front());
        steps_.pop_front();
        quitting_ = true;
        return acceptable ? quit : Cancel_Step();
    }
    if (!acceptable)
        throw unanswered(L"next step is '" + next.describe() + L"' at line " + std::to_wstring(next.line));
    Step step = std::move(steps_.front());
    steps_.pop_front();
    return step;
}

bool ScriptInput::quitting() const {
    std::lock_guard lock(mutex_);
    return quitting_;
}

// Only the queue is emptied; standing answers and the quitting state stay, unlike reset.
void ScriptInput::clear() {
    std::lock_guard lock(mutex_);
    steps_.clear();
}

void ScriptInput::reset() {
    std::lock_guard lock(mutex_);
    steps_.clear();
    standing_.clear();
    quitting_ = false;
}

}  // namespace platform
