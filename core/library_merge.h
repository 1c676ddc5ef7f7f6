// What a library window changed in its copy of a library file, applied to the file as it is
// now, after another session wrote it: the records the window added, changed or deleted, matched
// by key; every other record stays as the file has it.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

// `read`: the records as the window read them; `window`: its copy now (its records are moved
// out); `file`: the records of the file now, which take the changes. `key_of(record)` gives a
// record's key, `same(a, b)` whether two records hold the same; `free_key(record)` gives a
// record the window added a key that no record of `file` has, when another session added one
// of the same key meanwhile.
template <class Record, class Key_Of, class Same, class Free_Key>
void Apply_Window_Changes(const std::vector<std::unique_ptr<Record>>& read,
                          std::vector<std::unique_ptr<Record>>& window,
                          std::vector<std::unique_ptr<Record>>& file, Key_Of key_of, Same same, Free_Key free_key)
{
    auto find = [&key_of](auto& records, const auto& key) {
        return std::find_if(records.begin(), records.end(), [&](const auto& record) { return key_of(*record) == key; });
    };
    for (const auto& record : read)
        if (find(window, key_of(*record)) == window.end())
            if (auto gone = find(file, key_of(*record)); gone != file.end())
                file.erase(gone);
    for (auto& record : window) {
        const auto before = find(read, key_of(*record));
        if (before != read.end() && same(**before, *record))
            continue;
        const auto now = find(file, key_of(*record));
        if (now == file.end()) {
            file.push_back(std::move(record));
        } else if (before != read.end()) {
            *now = std::move(record);
        } else {
            free_key(*record);
            file.push_back(std::move(record));
        }
    }
    window.clear();
}
