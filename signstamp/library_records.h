// What reading a signature or stamp library file gave, and the most records such a file is
// read with: the program adds none beyond it and writes no larger library, so that every
// library it writes reads back whole.
#pragma once

#include <memory>
#include <vector>

#include "core/record_count.h"
#include "mfc/afxstr.h"

struct Library_Read {
    bool whole = false;  // read whole, with nothing after the last record
    int records = 0;     // the whole records read
    int left_out = 0;    // records not taken because the library was full
};

// Reads a library file's records into `records`: the counted ones, then those that read whole
// after them (a count too low) while `more_left` says the file goes on, `most` at the most.
// `read_one` reads the next record into the one given (false: not whole); a record that does
// not read whole is skipped: `read_next` reads the next one that does, from where the
// damaged one began (false: none is left). A record for which `present` holds is dropped, and
// one that finds `most` records there is left out. False when a record was skipped, or a
// record the count wants, or what follows the records, does not read whole.
template <class Record, class Read_One, class Read_Next, class More_Left, class Present>
bool Read_Records(const Record_Count& count, int most, std::vector<std::unique_ptr<Record>>& records,
                  Read_One read_one, Read_Next read_next, More_Left more_left, Present present, Library_Read& read)
{
    bool whole = true;
    for (;;) {
        if (read.records >= count.To_Read() && (read.records >= most || !more_left()))
            return whole;
        auto record = std::make_unique<Record>();
        if (!read_one(*record)) {
            whole = false;
            if (!read_next(*record))
                return false;
        }
        ++read.records;
        if (present(*record))
            continue;
        if (records.size() < static_cast<size_t>(most))
            records.push_back(std::move(record));
        else
            ++read.left_out;
    }
}

// The message boxes of a library's limit, e.g. {"签名库", "签名", 2000}; each begins
// "签名库最多可存 2000 个签名，".
struct Library_Limit {
    const wchar_t* library;
    const wchar_t* record;
    int most;

    // "…不能再增加签名 !"
    void Show_Full() const;
    // "…文件 < path > 中另有 n 个签名未导入 !"
    void Show_Left_Out(const CString& path, int left_out) const;
    // "…现有 n 个，文件 < path > 未写入 !"
    void Show_Not_Written(const CString& path, size_t records) const;

    // True when one more record fits; else the "full" box.
    bool Has_Room(size_t records) const;
    // True when a library of `records` may be written to path; else the "not written" box.
    bool May_Write(const CString& path, size_t records) const;
};
