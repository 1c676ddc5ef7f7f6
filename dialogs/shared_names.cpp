#include "dialogs/shared_names.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

// The name as CompareNoCase compares it: up to its first NUL, ASCII letters in lower case.
std::wstring Folded(const CString& name)
{
    std::wstring key(name.GetString());
    for (wchar_t& c : key)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return key;
}

}  // namespace

std::vector<int> Rows_With_Shared_Names(const std::vector<CString>& names)
{
    // The rows of each name, the names in the order they first come.
    std::unordered_map<std::wstring, size_t> group_of;
    std::vector<std::vector<int>> groups;
    group_of.reserve(names.size());
    for (size_t row = 0; row < names.size(); ++row) {
        const auto [at, added] = group_of.try_emplace(Folded(names[row]), groups.size());
        if (added) groups.emplace_back();
        groups[at->second].push_back(static_cast<int>(row));
    }
    std::vector<int> rows;
    for (const std::vector<int>& group : groups)
        if (group.size() > 1) rows.insert(rows.end(), group.begin(), group.end());
    return rows;
}

void Mark_Shared_Names(ListCtrl_DivezUrez& list, int column, const std::vector<CString>& names)
{
    // One pass over the marks instead of a search of them per row: each row of the list loses
    // its first mark in the column (as Remove_Mark_Cell does); the other marks keep their order.
    const int rows = std::max(list.GetItemCount(), 0);
    std::vector<bool> unmarked(static_cast<size_t>(rows), false), marked(static_cast<size_t>(rows), false);
    const int pairs = std::min(list.Mark_Rows.length(), list.Mark_Columns.length());
    ZcArray<int> kept_rows(pairs, 8), kept_columns(pairs, 8);
    for (int i = 0; i < pairs; ++i) {
        const int row = list.Mark_Rows[i];
        const bool in_list = list.Mark_Columns[i] == column && row >= 0 && row < rows;
        if (in_list && !unmarked[size_t(row)]) {
            unmarked[size_t(row)] = true;
            continue;
        }
        if (in_list) marked[size_t(row)] = true;
        kept_rows.append(row);
        kept_columns.append(list.Mark_Columns[i]);
    }
    list.Mark_Rows = kept_rows;
    list.Mark_Columns = kept_columns;
    // As Add_Mark_Cell: a cell marked already is not marked twice.
    for (int row : Rows_With_Shared_Names(names)) {
        if (row >= rows || marked[size_t(row)]) continue;
        marked[size_t(row)] = true;
        list.Mark_Rows.append(row);
        list.Mark_Columns.append(column);
    }
}
