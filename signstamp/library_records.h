// What reading a signature or stamp library file gave, and the most records such a file is
// read with: the program adds none beyond it and writes no larger library, so that every
// library it writes reads back whole.
#pragma once

#include "mfc/afxstr.h"

struct Library_Read {
    bool whole = false;  // read whole, with nothing after the last record
    int records = 0;     // the whole records read
    int left_out = 0;    // records not taken because the library was full
};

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
};
