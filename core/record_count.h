// The count of records a library file gives before them. A count outside 0..limit (negative,
// or more than the library or the file can hold) is damage, yet the records behind it are
// still read, as far as they go whole and up to the limit: a garbled count costs none of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iosfwd>

class Record_Count {
public:
    Record_Count(int64_t stated, int64_t limit) : m_Stated(stated), m_Limit(std::max<int64_t>(limit, 0)) {}

    // The count is one the file can mean.
    bool Fits() const { return m_Stated >= 0 && m_Stated <= m_Limit; }
    // How many records to try: the count when it fits, else as many as the limit allows (the
    // reading stops at the first record that is not whole).
    int64_t To_Read() const { return Fits() ? m_Stated : m_Limit; }

private:
    int64_t m_Stated;
    int64_t m_Limit;
};

// Reads a count token of a text file: a whole number, however many digits (one beyond any
// integer type is a count out of range). A token that is no whole number, or none, is a
// garbled count: it does not fit, and the records behind it are read as far as they go whole.
Record_Count Read_Record_Count(std::istream& in, int64_t limit);
