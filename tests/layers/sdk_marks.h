// What the stand-in host's headers mark NOT_IN_HOST_SDK, and where source text uses it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace sdk_marks {

// What an argument or a parameter is, as far as a literal tells: a number, a flag, or anything.
// A DXF group code (ZcDb::DxfCode) is an enum in the host's SDK: it takes a name, not a number.
enum class Value { Integer, Bool, Other, Group_Code };

// One way of calling a function: its parameters in order and how many of them are required.
struct Form {
    std::vector<Value> parameters;
    size_t required = 0;
};

// The marked names of the headers.
struct Marks {
    std::set<std::string> members;    // used after ".", "->" or "::"
    std::set<std::string> functions;  // free functions, used by their name
    std::set<std::string> enums;      // enums and their enumerators, used by their name
    // Members the host's SDK has under other parameters: the marked forms, then the SDK's.
    std::map<std::string, std::vector<Form>> marked_forms;
    std::map<std::string, std::vector<Form>> sdk_forms;
    // The functions and members of which a form takes a group code, and every declared form.
    std::set<std::string> group_code_takers;
    std::map<std::string, std::vector<Form>> declared_forms;
};

// Reads the marks of one header's text into marks.
void Read_Header(const std::string& text, Marks& marks);

// "line name" for every use in the source text of a marked member, function or enum, and
// every call of a member whose literal arguments fit a marked form and not the SDK's;
// "line name: a bare group code" for a call that gives a number where each form of it
// takes a group code.
std::vector<std::string> Uses_In(const std::string& text, const Marks& marks);

}  // namespace sdk_marks
