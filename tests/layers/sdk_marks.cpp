#include "sdk_marks.h"

#include <cctype>

namespace sdk_marks {
namespace {

struct Token {
    std::string text;  // a string or character literal is "\""
    int line;
};

bool Is_Word_Start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool Is_Word_Char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool Is_Word(const std::string& text) { return !text.empty() && Is_Word_Start(text[0]); }

// The end of the quoted literal that opens at `at`; counts the lines it spans.
size_t Skip_Quoted(const std::string& s, size_t at, int& line)
{
    const char quote = s[at];
    size_t i = at + 1;
    while (i < s.size() && s[i] != quote) {
        if (s[i] == '\n')
            ++line;
        i += s[i] == '\\' ? 2 : 1;
    }
    return std::min(i + 1, s.size());
}

// The end of the raw string whose quote is at `at` (R"delim( ... )delim"); counts its lines.
size_t Skip_Raw(const std::string& s, size_t at, int& line)
{
    const size_t open = s.find('(', at);
    if (open == std::string::npos)
        return s.size();
    const std::string close = ")" + s.substr(at + 1, open - at - 1) + "\"";
    const size_t found = s.find(close, open);
    const size_t end = found == std::string::npos ? s.size() : found + close.size();
    for (size_t i = at; i < end; ++i)
        line += s[i] == '\n' ? 1 : 0;
    return end;
}

bool Is_Literal_Prefix(const std::string& word)
{
    for (const char* prefix : {"L", "u8", "u", "U", "R", "LR", "u8R", "uR", "UR"})
        if (word == prefix)
            return true;
    return false;
}

// The tokens of C++ text without comments and preprocessor lines.
std::vector<Token> Tokens(const std::string& s)
{
    std::vector<Token> tokens;
    int line = 1;
    bool line_start = true;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            ++line, ++i, line_start = true;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#' && line_start) {
            for (; i < s.size() && s[i] != '\n'; ++i)
                if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\n')
                    ++line, ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            i = std::min(s.find('\n', i), s.size());
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t found = s.find("*/", i + 2);
            const size_t end = found == std::string::npos ? s.size() : found + 2;
            for (; i < end; ++i)
                line += s[i] == '\n' ? 1 : 0;
        } else {
            line_start = false;
            if (c == '"' || c == '\'') {
                tokens.push_back({"\"", line});
                i = Skip_Quoted(s, i, line);
            } else if (Is_Word_Start(c)) {
                size_t end = i;
                while (end < s.size() && Is_Word_Char(s[end]))
                    ++end;
                const std::string word = s.substr(i, end - i);
                if (end < s.size() && (s[end] == '"' || s[end] == '\'') && Is_Literal_Prefix(word)) {
                    tokens.push_back({"\"", line});
                    i = word.back() == 'R' ? Skip_Raw(s, end, line) : Skip_Quoted(s, end, line);
                } else {
                    tokens.push_back({word, line});
                    i = end;
                }
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                size_t end = i + 1;
                while (end < s.size() && (Is_Word_Char(s[end]) || s[end] == '.' || s[end] == '\''))
                    ++end;
                tokens.push_back({s.substr(i, end - i), line});
                i = end;
            } else if (s.compare(i, 2, "->") == 0 || s.compare(i, 2, "::") == 0) {
                tokens.push_back({s.substr(i, 2), line});
                i += 2;
            } else {
                tokens.push_back({std::string(1, c), line});
                ++i;
            }
        }
    }
    return tokens;
}

// The index of the bracket that closes the one at `open`.
size_t Closing(const std::vector<Token>& t, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        const std::string& s = t[i].text;
        depth += s == "(" || s == "[" || s == "{" ? 1 : s == ")" || s == "]" || s == "}" ? -1 : 0;
        if (depth == 0)
            return i;
    }
    return t.size();
}

// The comma-separated parts between the bracket at `open` and its closing one, each as its
// token range [first, last).
std::vector<std::pair<size_t, size_t>> Parts(const std::vector<Token>& t, size_t open, bool angles)
{
    std::vector<std::pair<size_t, size_t>> parts;
    const size_t close = Closing(t, open);
    int depth = 0;
    size_t first = open + 1;
    for (size_t i = open + 1; i < close; ++i) {
        const std::string& s = t[i].text;
        if (s == "(" || s == "[" || s == "{" || (angles && s == "<"))
            ++depth;
        else if (s == ")" || s == "]" || s == "}" || (angles && s == ">"))
            --depth;
        else if (s == "," && depth == 0)
            parts.emplace_back(first, i), first = i + 1;
    }
    if (close > open + 1)
        parts.emplace_back(first, close);
    return parts;
}

// What a literal argument is; Other for anything but a lone number or flag.
Value Argument(const std::vector<Token>& t, size_t first, size_t last)
{
    if (last - first == 2 && t[first].text == "-")
        ++first;
    if (last - first != 1)
        return Value::Other;
    const std::string& s = t[first].text;
    if (s == "true" || s == "false")
        return Value::Bool;
    const bool hex = s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    const bool integer = std::isdigit(static_cast<unsigned char>(s[0])) && s.find('.') == std::string::npos &&
                         (hex || s.find_first_of("eE") == std::string::npos);
    return integer ? Value::Integer : Value::Other;
}

// What a parameter takes, by its type (the tokens before any default).
Value Parameter(const std::vector<Token>& t, size_t first, size_t last)
{
    bool integer = false, flag = false;
    for (size_t i = first; i < last && t[i].text != "="; ++i) {
        const std::string& s = t[i].text;
        if (s == "*" || s == "&")
            return Value::Other;
        if (s == "DxfCode")
            return Value::Group_Code;
        flag = flag || s == "bool";
        for (const char* name : {"int", "long", "short", "unsigned", "signed", "size_t", "int8_t", "int16_t",
                                 "int32_t", "int64_t", "uint8_t", "uint16_t", "uint32_t", "uint64_t"})
            integer = integer || s == name;
    }
    return flag ? Value::Bool : integer ? Value::Integer : Value::Other;
}

// The parameters of the declaration whose list opens at `open`.
Form Form_At(const std::vector<Token>& t, size_t open)
{
    Form form;
    for (const auto& [first, last] : Parts(t, open, true)) {
        if (last - first == 1 && t[first].text == "void")
            continue;
        bool has_default = false;
        for (size_t i = first; i < last; ++i)
            has_default = has_default || t[i].text == "=";
        form.parameters.push_back(Parameter(t, first, last));
        form.required += has_default ? 0 : 1;
    }
    return form;
}

// Whether literal arguments of those kinds can be what the form takes; with numbers_as_codes
// a number stands where a group code belongs, as a stand-in whose codes are plain ints takes it.
bool Fits(const std::vector<Value>& arguments, const Form& form, bool numbers_as_codes)
{
    if (arguments.size() < form.required || arguments.size() > form.parameters.size())
        return false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const bool as_code = numbers_as_codes && arguments[i] == Value::Integer &&
                             form.parameters[i] == Value::Group_Code;
        if (arguments[i] != Value::Other && arguments[i] != form.parameters[i] && !as_code)
            return false;
    }
    return true;
}

bool Fits_Any(const std::vector<Value>& arguments, const std::vector<Form>& forms, bool numbers_as_codes = false)
{
    for (const Form& form : forms)
        if (Fits(arguments, form, numbers_as_codes))
            return true;
    return false;
}

// The kind of scope a "{" opens, from the tokens of its statement: class, namespace, enum, block.
char Scope_Kind(const std::vector<Token>& t, size_t first, size_t brace)
{
    bool record = false, call = false;
    for (size_t i = first; i < brace; ++i) {
        const std::string& s = t[i].text;
        if (s == "enum")
            return 'e';
        if (s == "namespace")
            return 'n';
        record = record || s == "class" || s == "struct" || s == "union";
        call = call || s == "(";
    }
    return record && !call ? 'c' : 'b';
}

// Reads "enum [class] Name ... { a, b = 1, c }" from `at` into the enums.
void Read_Enum(const std::vector<Token>& t, size_t at, Marks& marks)
{
    size_t i = at + 1;
    if (i < t.size() && (t[i].text == "class" || t[i].text == "struct"))
        ++i;
    if (i < t.size() && Is_Word(t[i].text))
        marks.enums.insert(t[i].text);
    while (i < t.size() && t[i].text != "{" && t[i].text != ";")
        ++i;
    if (i >= t.size() || t[i].text != "{")
        return;
    for (const auto& [first, last] : Parts(t, i, false))
        if (first < last && Is_Word(t[first].text))
            marks.enums.insert(t[first].text);
}

bool Is_Keyword_Before_Call(const std::string& s)
{
    for (const char* keyword : {"return", "else", "case", "new", "delete", "throw", "co_return", "sizeof"})
        if (s == keyword)
            return true;
    return false;
}

}  // namespace

void Read_Header(const std::string& text, Marks& marks)
{
    const std::vector<Token> t = Tokens(text);
    // For each token: whether it stands right inside a class, and where its statement begins.
    std::vector<bool> in_class(t.size());
    std::vector<size_t> statement(t.size());
    std::vector<char> scopes;
    size_t begins = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        in_class[i] = !scopes.empty() && scopes.back() == 'c';
        statement[i] = begins;
        const std::string& s = t[i].text;
        if (s == "{")
            scopes.push_back(Scope_Kind(t, begins, i));
        else if (s == "}" && !scopes.empty())
            scopes.pop_back();
        const bool label = s == ":" && i > 0 &&
                           (t[i - 1].text == "public" || t[i - 1].text == "protected" || t[i - 1].text == "private");
        if (s == "{" || s == "}" || s == ";" || label)
            begins = i + 1;
    }

    std::map<std::string, std::vector<Form>> marked;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].text != "NOT_IN_HOST_SDK")
            continue;
        if (i + 1 < t.size() && t[i + 1].text == "enum") {
            Read_Enum(t, i + 1, marks);
            continue;
        }
        // The name before the first "(" outside template arguments.
        int angles = 0;
        size_t open = i + 1;
        for (; open < t.size(); ++open) {
            const std::string& s = t[open].text;
            angles += s == "<" ? 1 : s == ">" ? -1 : 0;
            if (s == ";" || s == "{" || s == "=" || (s == "(" && angles <= 0))
                break;
        }
        if (open >= t.size() || t[open].text != "(" || !Is_Word(t[open - 1].text))
            continue;
        const std::string& name = t[open - 1].text;
        if (in_class[i])
            marked[name].push_back(Form_At(t, open));
        else
            marks.functions.insert(name);
    }

    // Every declaration of a function or member: its name, where its parameters open.
    std::vector<std::pair<std::string, size_t>> declarations;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        const std::string& before = t[i - 1].text;
        const bool declared = Is_Word(before) ? !Is_Keyword_Before_Call(before)
                                              : before == "*" || before == "&" || before == ">";
        if (declared && Is_Word(t[i].text) && t[i + 1].text == "(")
            declarations.emplace_back(t[i].text, i);
    }
    for (const auto& [name, at] : declarations) {
        const Form form = Form_At(t, at + 1);
        for (Value parameter : form.parameters)
            if (parameter == Value::Group_Code)
                marks.group_code_takers.insert(name);
        marks.declared_forms[name].push_back(form);
    }

    // A marked member that the header also declares unmarked is the SDK's under other parameters.
    for (const auto& [name, forms] : marked) {
        std::vector<Form> sdk;
        for (const auto& [declared, i] : declarations) {
            if (declared != name || !in_class[i])
                continue;
            bool marked_here = false;
            for (size_t k = statement[i]; k < i; ++k)
                marked_here = marked_here || t[k].text == "NOT_IN_HOST_SDK";
            if (!marked_here)
                sdk.push_back(Form_At(t, i + 1));
        }
        if (sdk.empty()) {
            marks.members.insert(name);
        } else {
            auto& own = marks.marked_forms[name];
            own.insert(own.end(), forms.begin(), forms.end());
            auto& host = marks.sdk_forms[name];
            host.insert(host.end(), sdk.begin(), sdk.end());
        }
    }
}

std::vector<std::string> Uses_In(const std::string& text, const Marks& marks)
{
    const std::vector<Token> t = Tokens(text);
    std::vector<std::string> uses;
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string& name = t[i].text;
        if (!Is_Word(name))
            continue;
        const std::string before = i > 0 ? t[i - 1].text : "";
        const bool member_access = before == "." || before == "->";
        const bool qualified = member_access || before == "::";
        bool used = false;
        if (marks.members.count(name)) {
            used = qualified;
        } else if (marks.functions.count(name) || marks.enums.count(name)) {
            used = !member_access;
        } else if (marks.marked_forms.count(name) && qualified && i + 1 < t.size() && t[i + 1].text == "(") {
            std::vector<Value> arguments;
            for (const auto& [first, last] : Parts(t, i + 1, false))
                arguments.push_back(Argument(t, first, last));
            used = Fits_Any(arguments, marks.marked_forms.at(name)) && !Fits_Any(arguments, marks.sdk_forms.at(name));
        }
        if (used) {
            uses.push_back(std::to_string(t[i].line) + " " + name);
        } else if (marks.group_code_takers.count(name) && i + 1 < t.size() && t[i + 1].text == "(" &&
                   (qualified || !Is_Word(before) || Is_Keyword_Before_Call(before))) {
            std::vector<Value> arguments;
            for (const auto& [first, last] : Parts(t, i + 1, false))
                arguments.push_back(Argument(t, first, last));
            const std::vector<Form>& forms = marks.declared_forms.at(name);
            if (!Fits_Any(arguments, forms) && Fits_Any(arguments, forms, true))
                uses.push_back(std::to_string(t[i].line) + " " + name + ": a bare group code");
        }
    }
    return uses;
}

}  // namespace sdk_marks
