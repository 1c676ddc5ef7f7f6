// The stamp library: the stamps in memory (g_Stamp_Library) and in a binary ".kvlib2"
// file. Stamps are known by name everywhere.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mfc/afxstr.h"
#include "signstamp/kv_stamp.h"

class Stamp_Library {
public:
    // Most stamps a library file is read with and written with.
    static constexpr int32_t Max_Stamps = 1000;

    int32_t Header = 0;
    std::vector<std::unique_ptr<KV_Stamp>> Stamps;
    // The file last loaded was written by a newer version of the program (its version stamp
    // is later than this one's): it is written over only after a change.
    bool From_Newer_Program = false;

    // Reads the library file into the library. With offer_keep (an import) and stamps in
    // the library the user chooses whether they stay; otherwise they are dropped first. A
    // record whose name is already present is dropped; records beyond Max_Stamps are left
    // out, as a message box says. A file that is cut short or damaged loads the records it
    // holds whole (those before damage inside a record, and those after a garbled version
    // stamp or count or behind a count too low) and says so on the command line; unless
    // imported, a copy of it is kept aside. False when the file is there but was not read
    // whole. A record is whole only when every value is one its field can hold and it ends
    // where the next record or the end of the file begins.
    // bytes_read, when given, takes the bytes the file held (empty when it is missing).
    static bool Load(Stamp_Library& library, const CString& path, bool offer_keep, std::string* bytes_read = nullptr);
    // Sorts by name and writes the file whole or not at all; false (reported in a
    // message box) when it could not be written, or holds more than Max_Stamps (not written).
    bool Save(const CString& path);
    // Saves this working copy of the file that held read_bytes when it was read. When another
    // session wrote the file since, the file is read again and the stamps this copy added,
    // changed or deleted are applied to it; a stamp added here under a name another session
    // gave a stamp meanwhile is kept as "name(2)". This copy then holds what was written.
    // Done under the file's lock, so that sessions saving at once keep each other's stamps.
    // A copy that holds what read_bytes held (in any order) writes nothing.
    bool Save_Changes(const CString& path, const std::string& read_bytes);
    // The first stamp of exactly that name, or null.
    KV_Stamp* Find(const CString& name) const;
    // The first stamp other than `except` whose name equals the name without regard to
    // case, or null.
    KV_Stamp* Find_Taken_Name(const CString& name, const KV_Stamp* except = nullptr) const;
    void Clear() { Stamps.clear(); }
    void Sort_By_Name();
    // Whether one more stamp fits; when not, a message box says so.
    bool Has_Room() const;
    // Asks for a PNG picture and the new stamp's values; true when a stamp was appended.
    // A library without room takes none.
    bool Add_Stamp();
};

extern Stamp_Library g_Stamp_Library;
