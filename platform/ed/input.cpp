/*
 * Routes each prompt's answer from one of three sources, in a fixed order: the innermost answer
 * list pushed by a host command, then text in the shared typed buffer, then steps of the script.
 * Wait_For_Input consumes an answer, and Peek_Input previews one without consuming it; both run
 * registered step handlers for script steps the prompt does not accept. Text queued while no input
 * waits goes to a pending buffer. Promote_Pending_Text later moves it into the typed buffer, where
 * Take_Typed_Command reads command names. Answer lists are copied on push and released on pop, and
 * Reset_Input clears every buffer and list but keeps the handlers.
 */
#include "ed/input.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "ed/command_line_field.h"
#include "ed/host_reset.h"
#include "ed/input_point_monitor.h"
#include "script/utf8.h"

namespace platform {

namespace {

// One pushed answer list: head holds the copied chain and cursor is the next item to hand out;
// both are null after Take_Answer_List_Rest.
struct AnswerList {
    resbuf* head = nullptr;
    resbuf* cursor = nullptr;
};

// Process-wide input state, reached only through State(). answerLists is a stack whose back entry
// answers prompts, and each handler is stored with a flag saying whether it may run at top level.
struct InputState {
    std::wstring typed;    // typed input that waiting inputs read
    std::wstring pending;  // queued while nothing waited: runs when the command returns
    // Count of nested Wait_For_Input calls; while it is above zero, Queue_Typed_Text appends
    // straight to typed.
    int waitDepth = 0;
    std::vector<AnswerList> answerLists;
    std::map<StepKind, std::pair<StepHandler, bool>> handlers;
};

InputState& State()
{
    static InputState state;
    return state;
}

// Raises waitDepth for the life of one wait and lowers it in the destructor, so the count drops
// again even when the wait throws.
struct WaitScope {
    WaitScope() { ++State().waitDepth; }
    ~WaitScope() { --State().waitDepth; }
};

// Up to ten significant digits with trailing zeros dropped: 2.5 gives "2.5" and 1.0/3 gives
// "0.3333333333".
std::wstring Format_Number(double value)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%.10g", value);
    return buffer;
}

// The answer an item of an answer list gives.
InputAnswer From_Answer_List_Item(const resbuf* rb, const InputRequest& request)
{
    InputAnswer answer;
    answer.source = InputAnswer::Source::AnswerList;
    // A string item becomes Enter when empty, Cancel when it is exactly the cancel character, and
    // text otherwise. Numbers become text, so later parsing treats them like typed digits.
    switch (rb->restype) {
    case RTSTR: {
        std::wstring text = rb->resval.rstring != nullptr ? rb->resval.rstring : L"";
        if (text.empty())
            answer.kind = InputAnswer::Kind::Enter;
        else if (text == L"\x03")
            answer.kind = InputAnswer::Kind::Cancel;
        else {
            answer.kind = InputAnswer::Kind::Text;
            answer.text = text;
        }
        break;
    }
    case RTSHORT:
        answer.kind = InputAnswer::Kind::Text;
        answer.text = std::to_wstring(rb->resval.rint);
        break;
    case RTLONG:
        answer.kind = InputAnswer::Kind::Text;
        answer.text = std::to_wstring(rb->resval.rlong);
        break;
    case RTREAL:
    case RTANG:
    case RTORINT:
        answer.kind = InputAnswer::Kind::Text;
        answer.text = Format_Number(rb->resval.rreal);
        break;
    case RTPOINT:
    case RT3DPOINT:
        answer.kind = InputAnswer::Kind::Point;
        // Both point types copy three coordinates; has_z records whether the third one came from a
        // 3D point.
        std::copy(rb->resval.rpoint, rb->resval.rpoint + 3, answer.pt);
        answer.has_z = rb->restype == RT3DPOINT;
        break;
    case RTENAME:
        answer.kind = InputAnswer::Kind::Entity;
        answer.name[0] = rb->resval.rlname[0];
        answer.name[1] = rb->resval.rlname[1];
        break;
    case RTPICKS:
        answer.kind = InputAnswer::Kind::PickSet;
        answer.name[0] = rb->resval.rlname[0];
        answer.name[1] = rb->resval.rlname[1];
        break;
    default:
        // Any other item type stops the host command with an error naming the prompt and the type
        // code.
        throw HostCommandError(To_Utf8(L"prompt '" + Prompt_On_One_Line(request.prompt) +
                                       L"': answer of type " + std::to_wstring(rb->restype) +
                                       L" not understood"));
    }
    return answer;
}

InputAnswer From_Answer_List(const InputRequest& request)
{
    // Reads the innermost list; callers reach this only after Answer_List_Active reported one.
    AnswerList& list = State().answerLists.back();
    resbuf* rb = list.cursor;
    // A null cursor or an RTNONE item means the list is used up, which is an error here, not an
    // Enter.
    if (rb == nullptr || rb->restype == RTNONE)
        throw HostCommandError(To_Utf8(L"prompt '" + Prompt_On_One_Line(request.prompt) +
                                       L"': the answer list ran short"));
    list.cursor = rb->rbnext;
    return From_Answer_List_Item(rb, request);
}

// Newline and carriage return always end a token; a space ends one only when the prompt lets
// spaces end text.
bool Is_Terminator(wchar_t c, bool spacesEnd)
{
    return c == L'\n' || c == L'\r' || (spacesEnd && c == L' ');
}

// The first answer of typed text, taken from it.
InputAnswer From_Typed(std::wstring& typed, const InputRequest& request)
{
    InputAnswer answer;
    answer.source = InputAnswer::Source::Typed;
    // typed must not be empty. A leading cancel character is consumed on its own and gives Cancel.
    if (typed[0] == L'\x03') {
        typed.erase(0, 1);
        answer.kind = InputAnswer::Kind::Cancel;
        return answer;
    }
    // With spaces ending text, "10 20" and a newline give the token "10" and leave "20" and the
    // newline. Without that, "a b" comes back whole. "abc" followed by a cancel character gives
    // "abc" and leaves the cancel for the next input.
    size_t end = 0;
    while (end < typed.size() && typed[end] != L'\x03' &&
           !Is_Terminator(typed[end], request.spaces_end_text))
        ++end;
    std::wstring token = typed.substr(0, end);
    // The terminator goes with the token; a cancel character stays for the next input.
    if (end < typed.size() && typed[end] != L'\x03')
        ++end;
    typed.erase(0, end);
    // A bare terminator yields Enter.
    if (token.empty()) {
        answer.kind = InputAnswer::Kind::Enter;
    } else {
        answer.kind = InputAnswer::Kind::Text;
        answer.text = token;
    }
    return answer;
}

InputAnswer From_Step(const Step& step)
{
    InputAnswer answer;
    answer.source = InputAnswer::Source::Script;
    // The step is kept in the answer so Describe_Answer can echo a selection step's source line.
    answer.step = step;
    switch (step.kind) {
    case StepKind::Answer:
        // An answer step with empty text counts as Enter.
        answer.kind = step.text.empty() ? InputAnswer::Kind::Enter : InputAnswer::Kind::Text;
        answer.text = step.text;
        break;
    case StepKind::Point:
        answer.kind = InputAnswer::Kind::Point;
        std::copy(step.pt, step.pt + 3, answer.pt);
        answer.has_z = step.has_z;
        break;
    case StepKind::Select:
        answer.kind = InputAnswer::Kind::Select;
        answer.text = step.text;
        std::copy(step.pt, step.pt + 3, answer.pt);
        std::copy(step.pt2, step.pt2 + 3, answer.pt2);
        break;
    case StepKind::File:
        answer.kind = InputAnswer::Kind::File;
        answer.text = step.text;
        break;
    case StepKind::Enter:
        answer.kind = InputAnswer::Kind::Enter;
        break;
    default:  // esc, and the cancel given after quit
        answer.kind = InputAnswer::Kind::Cancel;
        break;
    }
    return answer;
}

}  // namespace

InputAnswer Wait_For_Input(const InputRequest& request, std::initializer_list<StepKind> accepted)
{
    // The call counts as waiting for its whole length, including while step handlers run, so any
    // text queued meanwhile goes to the typed buffer and this loop reads it.
    WaitScope waiting;
    // Answer-list answers return before the script is touched, and they skip Take_Editor_Answer.
    if (Answer_List_Active())
        return From_Answer_List(request);
    ScriptInput& script = ScriptInput::instance();
    const std::wstring what = L"prompt '" + Prompt_On_One_Line(request.prompt) + L"'";
    for (;;) {
        // After quit every input is cancelled, typed text included.
        if (script.quitting()) {
            State().typed.clear();
            // The quit answer also returns without passing through Take_Editor_Answer.
            return From_Step(script.expect(accepted, what));
        }
        if (!State().typed.empty())
            return Take_Editor_Answer(From_Typed(State().typed, request));
        // A script step of a kind this prompt does not accept is taken and given to its handler,
        // if one is registered, and the loop looks again; with no handler, it falls through to
        // script.expect.
        const Step* next = script.peek();
        if (next != nullptr && std::find(accepted.begin(), accepted.end(), next->kind) == accepted.end()) {
            if (const StepHandler* handler = Find_Step_Handler(next->kind, false)) {
                Step step = script.take();
                (*handler)(step);
                continue;
            }
        }
        return Take_Editor_Answer(From_Step(script.expect(accepted, what)));
    }
}

std::optional<InputAnswer> Peek_Input(const InputRequest& request, std::initializer_list<StepKind> accepted,
                                      std::initializer_list<StepKind> taken_first)
{
    // Previews without moving the cursor; a used-up list gives nullopt here instead of the error
    // Wait_For_Input raises.
    if (Answer_List_Active()) {
        const resbuf* rb = State().answerLists.back().cursor;
        if (rb == nullptr || rb->restype == RTNONE)
            return std::nullopt;
        return From_Answer_List_Item(rb, request);
    }
    ScriptInput& script = ScriptInput::instance();
    for (;;) {
        // After quit, the preview is always a cancel, built from an Esc step.
        if (script.quitting()) {
            Step cancel;
            cancel.kind = StepKind::Esc;
            return From_Step(cancel);
        }
        if (!State().typed.empty()) {
            // Tokenises a copy so the typed buffer is left as it was.
            std::wstring copy = State().typed;
            return From_Typed(copy, request);
        }
        const Step* next = script.peek();
        if (next == nullptr)
            return std::nullopt;
        // An accepted step is returned without taking it from the script.
        if (std::find(accepted.begin(), accepted.end(), next->kind) != accepted.end())
            return From_Step(*next);
        const StepHandler* handler = Find_Step_Handler(next->kind, false);
        // Only kinds listed in taken_first are handled here, and handling takes the step. A
        // preview can therefore consume handler steps but never an answer.
        if (handler == nullptr || std::find(taken_first.begin(), taken_first.end(), next->kind) == taken_first.end())
            return std::nullopt;
        Step step = script.take();
        (*handler)(step);
    }
}

void Unread_Typed_Text(const std::wstring& token)
{
    // Puts a token back at the front with a newline, so the next From_Typed returns it whole
    // again.
    State().typed.insert(0, token + L"\n");
}

void Register_Step_Handler(StepKind kind, StepHandler handler, bool at_top_level)
{
    // A second registration for the same kind replaces the first.
    State().handlers[kind] = {std::move(handler), at_top_level};
}

const StepHandler* Find_Step_Handler(StepKind kind, bool at_top_level)
{
    auto& handlers = State().handlers;
    auto it = handlers.find(kind);
    // A top-level lookup skips handlers not registered for top level; a lookup from a prompt finds
    // any handler.
    if (it == handlers.end() || (at_top_level && !it->second.second))
        return nullptr;
    return &it->second.first;
}

void Queue_Typed_Text(const std::wstring& text)
{
    // Text that arrives during a wait can be read at once; otherwise it waits in pending until
    // Promote_Pending_Text.
    if (Input_Waiting())
        State().typed += text;
    else
        State().pending += text;
}

bool Input_Waiting() { return State().waitDepth > 0; }

bool Promote_Pending_Text()
{
    InputState& state = State();
    state.typed += state.pending;
    state.pending.clear();
    // True when any typed text is left to run, including text that was already there.
    return !state.typed.empty();
}

bool Take_Typed_Command(std::wstring& name)
{
    std::wstring& typed = State().typed;
    size_t start = 0;
    while (start < typed.size() &&
           (typed[start] == L'\x03' || Is_Terminator(typed[start], true) || typed[start] == L'\t'))
        ++start;
    size_t end = start;
    while (end < typed.size() && typed[end] != L'\x03' && !Is_Terminator(typed[end], true))
        ++end;
    name = typed.substr(start, end - start);
    if (end < typed.size() && typed[end] != L'\x03')
        ++end;
    typed.erase(0, end);
    // False when only separators were left; those are all consumed.
    return !name.empty();
}

std::wstring Typed_Text() { return State().typed; }
std::wstring Pending_Text() { return State().pending; }

void Clear_Typed_Input()
{
    State().typed.clear();
    State().pending.clear();
}

void Push_Answer_List(const resbuf* list)
{
    AnswerList entry;
    // The stack keeps its own chain from zcutDuplicateChain, and Pop_Answer_List releases it with
    // zcutRelRb.
    entry.head = zcutDuplicateChain(list);
    entry.cursor = entry.head;
    State().answerLists.push_back(entry);
}

void Pop_Answer_List()
{
    auto& lists = State().answerLists;
    // Popping with no list does nothing.
    if (lists.empty())
        return;
    zcutRelRb(lists.back().head);
    lists.pop_back();
}

bool Answer_List_Active() { return !State().answerLists.empty(); }

const resbuf* Take_Answer_List_Item()
{
    auto& lists = State().answerLists;
    if (lists.empty() || lists.back().cursor == nullptr || lists.back().cursor->restype == RTNONE)
        return nullptr;
    // The returned item stays owned by the list and is valid until the list is popped or its rest
    // is taken.
    const resbuf* item = lists.back().cursor;
    lists.back().cursor = item->rbnext;
    return item;
}

resbuf* Take_Answer_List_Rest()
{
    auto& lists = State().answerLists;
    if (lists.empty() || lists.back().cursor == nullptr)
        return nullptr;
    // The caller gets a separate copy of the unread items. The entry stays on the stack with null
    // head and cursor, so Answer_List_Active stays true and later prompts report that the list ran
    // short until it is popped.
    resbuf* rest = zcutDuplicateChain(lists.back().cursor);
    zcutRelRb(lists.back().head);
    lists.back().head = lists.back().cursor = nullptr;
    return rest;
}

std::wstring Describe_Answer(const InputAnswer& answer)
{
    // Gives the echo written after the prompt.
    switch (answer.kind) {
    case InputAnswer::Kind::Text:
    case InputAnswer::Kind::File:
        return answer.text;
    case InputAnswer::Kind::Enter:
        return L"";
    case InputAnswer::Kind::Cancel:
        return L"*Cancel*";
    case InputAnswer::Kind::Point: {
        std::wstring text = Format_Number(answer.pt[0]) + L"," + Format_Number(answer.pt[1]);
        if (answer.has_z)
            text += L"," + Format_Number(answer.pt[2]);
        return text;
    }
    case InputAnswer::Kind::Select:
        if (answer.step.source_line.empty())
            return answer.text;
        // The step's source line without its first word. When the line has no space, find gives
        // npos, and npos plus one wraps to zero, so the whole line is used.
        return answer.step.source_line.substr(answer.step.source_line.find(L' ') + 1);
    case InputAnswer::Kind::Entity:
        return L"<entity>";
    case InputAnswer::Kind::PickSet:
        return L"<selection set>";
    }
    return L"";
}

void Reset_Input()
{
    InputState& state = State();
    state.typed.clear();
    state.pending.clear();
    // Pops the lists one at a time so each copied chain is released.
    while (!state.answerLists.empty())
        Pop_Answer_List();
    Clear_Command_Line_Field();
    Clear_Cursor_Overlay();
    Reset_Cursor_Point();
    // Step handlers stay: layers register them once when they load.
}

}  // namespace platform
