// libjpeg's block arrays (the coefficients of an image of several scans, which it holds whole
// before it gives a row) kept within a bound of memory: arrays that pass it together live in a
// temporary file of the machine's temporary folder, a window of each in memory.
#pragma once

#include <cstdio>
#include <string>

struct jpeg_common_struct;

namespace platform {

class Jpeg_Block_Store {
public:
    // Arrays of more than `memory` bytes together go to the file, "<name>.~<process>-<n>.tmp",
    // with `window` bytes of them in memory.
    Jpeg_Block_Store(std::wstring name, double memory, double window);
    // Closes and removes the file.
    ~Jpeg_Block_Store();
    Jpeg_Block_Store(const Jpeg_Block_Store&) = delete;
    Jpeg_Block_Store& operator=(const Jpeg_Block_Store&) = delete;

    // Takes over the block arrays of libjpeg's object, just created (its client_data points
    // here from now on).
    void install(jpeg_common_struct* info);
    // Why the temporary file failed: "cannot write PATH: the disk is full"; empty while nothing did.
    const std::wstring& failure() const { return mFailure; }

    struct Array;
    struct Methods;

private:
    friend struct Store_Access;
    bool open_file();
    void close_file();
    // Sets the failure: the file cannot be written (errno says why), or read.
    void fail(bool writing);

    std::wstring mName;
    double mMemory, mWindow;
    Methods* mMethods = nullptr;  // libjpeg's own methods, replaced
    Array* mArrays = nullptr;     // those of the image, in libjpeg's image pool
    std::wstring mPath;           // of the file while open
    FILE* mFile = nullptr;
    std::wstring mFailure;
};

}  // namespace platform
