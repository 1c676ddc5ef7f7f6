// Checks the handles of a DXF text as another program would rely on them: every handle a
// record defines is defined once, every handle a record refers to (owners, pointers, owned
// objects, reactors, plot styles) names a record of the file, every LAYOUT and its block
// record name each other, and every record's owner (330) is the one it stands in or is
// reached from: the TABLE of a table record, the block record of a BLOCK and of the entities
// up to its ENDBLK, the model or paper space record of an entity of ENTITIES, the POLYLINE or
// INSERT of a VERTEX, ATTRIB and SEQEND; an object (but the named-object dictionary, the first
// of OBJECTS) is owned by a record that names it (a dictionary entry, an extension dictionary,
// a pointer of its data). Extended data (from 1001 on) and arbitrary handles (320-329) are not
// checked. Independent of the platform's reader: a plain reading of the group pairs.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvel_test {

namespace dxf_handle_check_detail {

struct Group {
    int code = 0;
    std::string_view value;
    size_t line = 0;
};

inline std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// 0 for "0", an empty or an unreadable value.
inline uint64_t Handle_Value(std::string_view text)
{
    uint64_t value = 0;
    text = Trim(text);
    if (text.empty() || text.size() > 16) return 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return 0;
        value = value * 16 + uint64_t(digit);
    }
    return value;
}

inline bool Is_Reference(int code) { return (code >= 330 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481; }

inline std::vector<Group> Groups(std::string_view text)
{
    std::vector<Group> groups;
    size_t at = 0, line = 1;
    auto next_line = [&](std::string_view& out) {
        if (at >= text.size()) return false;
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        out = text.substr(at, end - at);
        at = end + 1;
        return true;
    };
    std::string_view code, value;
    while (next_line(code) && next_line(value)) {
        Group g;
        const std::string_view c = Trim(code);
        for (char ch : c) g.code = ch >= '0' && ch <= '9' ? g.code * 10 + (ch - '0') : g.code;
        if (!c.empty() && c.front() == '-') g.code = -g.code;
        g.value = Trim(value);
        g.line = line;
        groups.push_back(g);
        line += 2;
    }
    return groups;
}

inline std::string Hex(uint64_t value)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value & 15]);
        value >>= 4;
    } while (value != 0);
    return text;
}

}  // namespace dxf_handle_check_detail

// One line per fault, in file order; empty when the handles are sound.
inline std::vector<std::string> Dxf_Handle_Problems(std::string_view text)
{
    using namespace dxf_handle_check_detail;
    struct Reference {
        std::string record;
        uint64_t owner_handle;
        int code;
        uint64_t target;
        size_t line;
    };
    struct Record {
        std::string type;
        uint64_t handle = 0;
        size_t line = 0;
        uint64_t layout_block = 0;  // LAYOUT: its block record (330 of AcDbLayout)
        uint64_t block_layout = 0;  // BLOCK_RECORD: its layout (340)
        bool owner_given = false;   // its owner group (the first 330 outside application groups)
        uint64_t owner = 0;
        std::set<uint64_t> named;   // what its data and extension dictionary group name
    };
    // Where a record stands: the owner it must have, or (an object) one that names it.
    struct Placement {
        std::string type;
        uint64_t handle = 0, owner = 0;
        bool owner_given = false;
        size_t line = 0;
        enum Kind { Given, Space, Named_By_Owner, Root } kind = Given;
        uint64_t expected = 0;        // Given
        std::string space;            // Space: *MODEL_SPACE or *PAPER_SPACE
        std::string container;        // what it stands in, for the message
    };
    std::vector<std::string> problems;
    std::map<uint64_t, Record> defined;
    std::vector<Reference> references;
    std::vector<Record> layouts;
    std::vector<Placement> placements;
    std::map<std::string, uint64_t> space_records;  // *MODEL_SPACE / *PAPER_SPACE -> handle
    std::map<uint64_t, std::set<uint64_t>> named_by;  // handle -> what its record names
    std::string section;
    Record current;
    std::string current_name;  // group 2 of a BLOCK_RECORD
    bool in_xdata = false, in_layout_subclass = false, in_app_group = false, in_xdictionary = false;
    bool in_subclasses = false;     // after the first 100: a 330 there is data, not the owner
    bool paper = false;             // group 67 of an entity
    uint64_t table = 0;             // the TABLE the records of TABLES stand in
    uint64_t block = 0;             // the block record of the BLOCK being read
    uint64_t parent = 0;            // the POLYLINE or INSERT whose VERTEX/ATTRIB/SEQEND may follow
    bool first_object = true;
    auto place = [&] {
        const std::string& t = current.type;
        if (t.empty() || t == "SECTION" || t == "ENDSEC" || t == "EOF" || t == "ENDTAB" || t == "CLASS") return;
        Placement p;
        p.type = t, p.handle = current.handle, p.owner = current.owner, p.owner_given = current.owner_given;
        p.line = current.line;
        const bool sub = t == "VERTEX" || t == "ATTRIB" || t == "SEQEND";
        if (section == "TABLES") {
            if (t == "TABLE") {
                table = current.handle;
                return;
            }
            p.expected = table, p.container = "its TABLE";
        } else if (section == "BLOCKS" || section == "ENTITIES") {
            if (t == "BLOCK") block = current.owner;
            if (sub && parent != 0) {
                p.expected = parent, p.container = "the record it follows";
            } else if (section == "BLOCKS") {
                p.expected = block, p.container = "the block record of its BLOCK";
            } else {
                p.kind = Placement::Space;
                p.space = paper ? "*PAPER_SPACE" : "*MODEL_SPACE";
                p.container = paper ? "the paper space" : "the model space";
            }
            if (t == "POLYLINE" || t == "INSERT") parent = current.handle;
            else if (!sub || t == "SEQEND") parent = 0;
            if (t == "ENDBLK") block = 0;
        } else if (section == "OBJECTS") {
            p.kind = first_object && t == "DICTIONARY" ? Placement::Root : Placement::Named_By_Owner;
            first_object = false;
        } else {
            return;
        }
        placements.push_back(std::move(p));
    };
    auto finish = [&] {
        place();
        if (current.type == "BLOCK_RECORD" && (current_name == "*MODEL_SPACE" || current_name == "*PAPER_SPACE"))
            space_records.emplace(current_name, current.handle);
        if (current.handle != 0) named_by[current.handle].insert(current.named.begin(), current.named.end());
        if (current.type == "LAYOUT") layouts.push_back(current);
        if (current.handle == 0) return;
        auto [it, added] = defined.emplace(current.handle, current);
        if (!added)
            problems.push_back("line " + std::to_string(current.line) + ": " + current.type + " defines handle " +
                               Hex(current.handle) + ", which " + it->second.type + " at line " +
                               std::to_string(it->second.line) + " defines already");
        else if (current.type == "BLOCK_RECORD")
            it->second.block_layout = current.block_layout;
    };
    for (const Group& g : Groups(text)) {
        if (g.code == 0) {
            finish();
            current = Record();
            current.type = std::string(g.value), current.line = g.line;
            current_name.clear();
            in_xdata = in_layout_subclass = in_app_group = in_xdictionary = paper = in_subclasses = false;
            if (g.value == "SECTION" || g.value == "ENDSEC") section.clear();
            continue;
        }
        if (current.type == "SECTION" && g.code == 2) section = std::string(g.value);
        if (section == "HEADER" || section == "CLASSES" || section.empty()) continue;
        if (g.code >= 1000) in_xdata = true;
        if (in_xdata) continue;
        if (g.code == 100) in_layout_subclass = g.value == "AcDbLayout", in_subclasses = true;
        if (g.code == 102 && !g.value.empty() && (g.value.front() == '{' || g.value.front() == '}')) {
            in_app_group = g.value.front() == '{';
            in_xdictionary = g.value == "{ACAD_XDICTIONARY";
            continue;
        }
        if (g.code == 67 && !in_app_group) paper = Handle_Value(g.value) == 1;
        if (current.type == "BLOCK_RECORD" && g.code == 2 && current_name.empty()) {
            current_name = std::string(g.value);
            for (char& c : current_name) c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        const bool defining = current.type == "DIMSTYLE" ? g.code == 105 : g.code == 5;
        if (defining && current.handle == 0) {
            current.handle = Handle_Value(g.value);
            continue;
        }
        if (!Is_Reference(g.code)) continue;
        const uint64_t target = Handle_Value(g.value);
        if (current.type == "LAYOUT" && in_layout_subclass && g.code == 330) current.layout_block = target;
        if (current.type == "BLOCK_RECORD" && g.code == 340) current.block_layout = target;
        if (g.code == 330 && !in_app_group && !in_subclasses && !current.owner_given) {
            current.owner_given = true;
            current.owner = target;
        } else if (!in_app_group || in_xdictionary) {
            current.named.insert(target);
        }
        if (target != 0) references.push_back({current.type, current.handle, g.code, target, g.line});
    }
    finish();
    for (const Reference& r : references)
        if (!defined.count(r.target))
            problems.push_back("line " + std::to_string(r.line) + ": " + r.record + " " + Hex(r.owner_handle) + " group " +
                               std::to_string(r.code) + " names handle " + Hex(r.target) + ", which no record defines");
    for (const Placement& p : placements) {
        const std::string name = "line " + std::to_string(p.line) + ": " + p.type + " " + Hex(p.handle);
        uint64_t expected = p.expected;
        if (p.kind == Placement::Space) {
            const auto space = space_records.find(p.space);
            expected = space == space_records.end() ? 0 : space->second;
        }
        if (p.kind == Placement::Root) continue;
        if (!p.owner_given || p.owner == 0) {
            problems.push_back(name + " names no owner");
        } else if (p.type == "BLOCK" && (!defined.count(p.owner) || defined.at(p.owner).type != "BLOCK_RECORD")) {
            problems.push_back(name + " is owned by " + Hex(p.owner) + ", which is no BLOCK_RECORD");
        } else if (p.kind == Placement::Named_By_Owner) {
            const auto owner = named_by.find(p.owner);
            if (owner == named_by.end() || !defined.count(p.owner))
                continue;  // a dangling owner is reported above
            if (!owner->second.count(p.handle))
                problems.push_back(name + " is owned by " + defined.at(p.owner).type + " " + Hex(p.owner) +
                                   ", which does not name it");
        } else if (p.owner != expected) {
            problems.push_back(name + " is owned by " + Hex(p.owner) + ", not by " + p.container + " (" + Hex(expected) + ")");
        }
    }
    std::map<uint64_t, uint64_t> layout_of_block;
    for (const Record& layout : layouts) {
        const std::string name = "line " + std::to_string(layout.line) + ": LAYOUT " + Hex(layout.handle);
        const auto block = defined.find(layout.layout_block);
        if (block == defined.end() || block->second.type != "BLOCK_RECORD") {
            problems.push_back(name + " names no block record (" + Hex(layout.layout_block) + ")");
            continue;
        }
        if (block->second.block_layout != layout.handle)
            problems.push_back(name + " names block record " + Hex(layout.layout_block) + ", which names layout " +
                               Hex(block->second.block_layout));
        auto [it, added] = layout_of_block.emplace(layout.layout_block, layout.handle);
        if (!added)
            problems.push_back(name + " shares block record " + Hex(layout.layout_block) + " with LAYOUT " + Hex(it->second));
    }
    return problems;
}

}  // namespace korvel_test
