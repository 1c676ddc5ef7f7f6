#include "plot/drivers/jpeg_block_store.h"

#include <sys/types.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "win/left_temporaries.h"
#include "win/safe_file_write.h"
#include "win/win_error.h"
#include "win/win_files.h"
#include "win/win_process.h"

// XMD_H: INT32 is already a type of the Windows stand-in.
#define XMD_H
#include <jpeglib.h>
#include <jerror.h>

namespace platform {

// A block array: its size, the window of rows in memory, and its place in the file.
struct Jpeg_Block_Store::Array {
    Array* next;
    JDIMENSION blocks, rows, max_access;
    JDIMENSION window_rows;  // all rows: the array lives in memory alone
    JBLOCKARRAY window;      // after realize
    JDIMENSION first;        // the array's row at the window's start
    JDIMENSION defined;      // rows of the window from its start that hold the array's values
    JDIMENSION dirty_begin, dirty_end;  // rows changed since the window was read
    JDIMENSION stored;       // rows from the top the file holds; below them, unwritten rows read as 0
    off_t offset;            // of row 0 in the file
};

struct Jpeg_Block_Store::Methods {
    jvirt_barray_ptr (*request)(j_common_ptr, int, boolean, JDIMENSION, JDIMENSION, JDIMENSION);
    void (*realize)(j_common_ptr);
    JBLOCKARRAY (*access)(j_common_ptr, jvirt_barray_ptr, JDIMENSION, JDIMENSION, boolean);
    void (*free_pool)(j_common_ptr, int);
    void (*self_destruct)(j_common_ptr);
};

namespace {

std::atomic<unsigned long> g_Block_Store_Count{0};

size_t Row_Bytes(const Jpeg_Block_Store::Array& a) { return size_t(a.blocks) * sizeof(JBLOCK); }

}  // namespace

// libjpeg's methods: no object with a destructor lives in a frame that may jump out of them.
struct Store_Access {
    using Array = Jpeg_Block_Store::Array;

    static Jpeg_Block_Store& Of(j_common_ptr info) { return *static_cast<Jpeg_Block_Store*>(info->client_data); }

    // Rows never written read as 0, whether or not libjpeg asks for it.
    static jvirt_barray_ptr Request(j_common_ptr info, int pool, boolean, JDIMENSION blocks, JDIMENSION rows,
                                    JDIMENSION max_access)
    {
        if (pool != JPOOL_IMAGE) ERREXIT1(info, JERR_BAD_POOL_ID, pool);
        Jpeg_Block_Store& store = Of(info);
        auto* a = static_cast<Array*>((*info->mem->alloc_small)(info, JPOOL_IMAGE, sizeof(Array)));
        std::memset(a, 0, sizeof *a);
        a->blocks = std::max<JDIMENSION>(blocks, 1);
        a->rows = rows;
        a->max_access = std::min(std::max<JDIMENSION>(max_access, 1), std::max<JDIMENSION>(rows, 1));
        a->next = store.mArrays;
        store.mArrays = a;
        return reinterpret_cast<jvirt_barray_ptr>(a);
    }

    // Every array in memory when they fit the bound together; else each keeps its share of the
    // window (at least the rows libjpeg takes at once) and the rest goes to the file.
    static void Realize(j_common_ptr info)
    {
        Jpeg_Block_Store& store = Of(info);
        double total = 0.0;
        for (const Array* a = store.mArrays; a; a = a->next) total += double(Row_Bytes(*a)) * a->rows;
        const bool spill = total > store.mMemory;
        off_t offset = 0;
        for (Array* a = store.mArrays; a; a = a->next) {
            const off_t at = offset;
            offset += off_t(Row_Bytes(*a)) * off_t(a->rows);
            if (a->window) continue;
            a->offset = at;
            a->window_rows = a->rows;
            if (spill && a->rows > a->max_access) {
                const double share = std::floor(double(a->rows) * store.mWindow / total);
                a->window_rows = JDIMENSION(std::clamp(share, double(a->max_access), double(a->rows)));
            }
        }
        if (spill && !store.mFile && !store.open_file()) ERREXIT(info, JERR_TFILE_WRITE);
        for (Array* a = store.mArrays; a; a = a->next)
            if (!a->window && a->window_rows > 0)
                a->window = (*info->mem->alloc_barray)(info, JPOOL_IMAGE, a->blocks, a->window_rows);
        store.mMethods->realize(info);  // the sample arrays, libjpeg's own
    }

    static bool Write_Back(Jpeg_Block_Store& store, Array& a)
    {
        if (a.dirty_begin >= a.dirty_end) return true;
        const size_t bytes = Row_Bytes(a);
        if (fseeko(store.mFile, a.offset + off_t(bytes) * off_t(a.dirty_begin), SEEK_SET) != 0) return false;
        for (JDIMENSION r = a.dirty_begin; r < a.dirty_end; ++r)
            if (std::fwrite(a.window[r - a.first], 1, bytes, store.mFile) != bytes) return false;
        a.stored = std::max(a.stored, a.dirty_end);
        a.dirty_begin = a.dirty_end = 0;
        return true;
    }

    static bool Read_Window(Jpeg_Block_Store& store, Array& a, JDIMENSION first)
    {
        a.first = first;
        const JDIMENSION end = std::min(a.stored, first + a.window_rows);
        a.defined = end > first ? end - first : 0;
        if (a.defined == 0) return true;
        const size_t bytes = Row_Bytes(a);
        if (fseeko(store.mFile, a.offset + off_t(bytes) * off_t(first), SEEK_SET) != 0) return false;
        for (JDIMENSION i = 0; i < a.defined; ++i)
            if (std::fread(a.window[i], 1, bytes, store.mFile) != bytes) return false;
        return true;
    }

    static JBLOCKARRAY Access(j_common_ptr info, jvirt_barray_ptr ptr, JDIMENSION start, JDIMENSION count,
                              boolean writable)
    {
        Jpeg_Block_Store& store = Of(info);
        Array& a = *reinterpret_cast<Array*>(ptr);
        const JDIMENSION end = start + count;
        if (!a.window || end > a.rows || count > a.max_access || end < start) ERREXIT(info, JERR_BAD_VIRTUAL_ACCESS);
        if (start < a.first || end > a.first + a.window_rows) {
            // Forward: the window starts at the rows asked for; backward: it ends with them.
            JDIMENSION first = start > a.first ? start : (end > a.window_rows ? end - a.window_rows : 0);
            first = std::min(first, a.rows - a.window_rows);
            if (!Write_Back(store, a)) {
                store.fail(true);
                ERREXIT(info, JERR_TFILE_WRITE);
            }
            if (!Read_Window(store, a, first)) {
                store.fail(false);
                ERREXIT(info, JERR_TFILE_READ);
            }
        }
        // Rows never written are 0.
        const JDIMENSION local_end = end - a.first;
        for (; a.defined < local_end; ++a.defined) std::memset(a.window[a.defined], 0, Row_Bytes(a));
        if (writable) {
            a.dirty_begin = a.dirty_begin < a.dirty_end ? std::min(a.dirty_begin, start) : start;
            a.dirty_end = std::max(a.dirty_end, end);
        }
        return a.window + (start - a.first);
    }

    static void Free_Pool(j_common_ptr info, int pool)
    {
        Jpeg_Block_Store& store = Of(info);
        if (pool == JPOOL_IMAGE) {
            store.mArrays = nullptr;
            store.close_file();
        }
        store.mMethods->free_pool(info, pool);
    }

    static void Self_Destruct(j_common_ptr info)
    {
        Jpeg_Block_Store& store = Of(info);
        store.mArrays = nullptr;
        store.close_file();
        store.mMethods->self_destruct(info);
    }
};

Jpeg_Block_Store::Jpeg_Block_Store(std::wstring name, double memory, double window)
    : mName(std::move(name)), mMemory(memory), mWindow(window)
{
}

Jpeg_Block_Store::~Jpeg_Block_Store()
{
    close_file();
    delete mMethods;
}

void Jpeg_Block_Store::install(jpeg_common_struct* info)
{
    jpeg_memory_mgr& mem = *info->mem;
    if (!mMethods)
        mMethods = new Methods{mem.request_virt_barray, mem.realize_virt_arrays, mem.access_virt_barray, mem.free_pool,
                               mem.self_destruct};
    info->client_data = this;
    mem.request_virt_barray = Store_Access::Request;
    mem.realize_virt_arrays = Store_Access::Realize;
    mem.access_virt_barray = Store_Access::Access;
    mem.free_pool = Store_Access::Free_Pool;
    mem.self_destruct = Store_Access::Self_Destruct;
}

bool Jpeg_Block_Store::open_file()
{
    wchar_t folder[MAX_PATH] = L"";
    const DWORD length = GetTempPathW(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) {
        mFailure = L"no temporary folder";
        return false;
    }
    Remove_Left_Temporaries(To_Host_Path(folder));
    // A name no file has (one a process of the same number left stays).
    for (int tries = 0; !mFile && tries < 100; ++tries) {
        mPath = Temp_Name_Beside(folder + mName, GetCurrentProcessId(), ++g_Block_Store_Count);
        mFile = _wfopen(mPath.c_str(), L"w+xb");
        if (!mFile && errno != EEXIST) break;
    }
    if (!mFile) {
        fail(true);
        mPath.clear();
        return false;
    }
    return true;
}

void Jpeg_Block_Store::close_file()
{
    if (!mFile) return;
    std::fclose(mFile);
    mFile = nullptr;
    _wremove(mPath.c_str());
    mPath.clear();
}

void Jpeg_Block_Store::fail(bool writing)
{
    if (!writing) {
        mFailure = L"cannot read " + mPath;
        return;
    }
    const int code = errno;
    const uint32_t error = code == ENOSPC   ? ERROR_DISK_FULL
                           : code == EACCES ? ERROR_ACCESS_DENIED
                           : code == ENOENT ? ERROR_PATH_NOT_FOUND
                                            : ERROR_WRITE_FAULT;
    mFailure = L"cannot write " + mPath + L": " + Write_Error_Reason(error);
}

}  // namespace platform
