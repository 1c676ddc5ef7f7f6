// The records of one type in a DXF file, as their (code, value) groups.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace korvel_test {

using Dxf_Groups = std::vector<std::pair<int, std::string>>;

// Every record whose 0 group is `type`, in file order, each from its 0 group to the next.
inline std::vector<Dxf_Groups> Dxf_File_Records(const std::filesystem::path& path, const std::string& type)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<Dxf_Groups> records;
    std::string code_line, value;
    bool inside = false;
    while (std::getline(in, code_line) && std::getline(in, value)) {
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        const int code = std::stoi(code_line);
        if (code == 0) {
            inside = value == type;
            if (inside)
                records.emplace_back();
        }
        if (inside)
            records.back().emplace_back(code, value);
    }
    return records;
}

}  // namespace korvel_test
