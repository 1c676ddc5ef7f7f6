#include "plot/drivers/plot_driver_factory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "plot/drivers/cairo_device.h"
#include "plot/drivers/dwf_device.h"
#include "plot/drivers/hpgl_device.h"
#include "plot/drivers/svg_device.h"
#include "plot/print_queue.h"
#include "win/host_path_text.h"
#include "script/utf8.h"
#include "win/left_temporaries.h"
#include "win/safe_file_write.h"
#include "win/win_error.h"
#include "win/win_files.h"
#include "win/win_process.h"

namespace platform {

namespace {

// Creates the file only when no file has its name, as a spooler reserves a job number: no
// other writer, in this process or another, gets the same name. errno says why not.
bool Create_New_File(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// This process's claim of a reserved job name: while it stands, the empty job is a running
// job's; once its process is gone, the temporaries clean-up takes both.
std::filesystem::path Claim_Of(const std::filesystem::path& job)
{
    return Host_Path_From_Text(Temp_Name_Beside(Text_From_Host_Path(job), GetCurrentProcessId(), 0));
}

bool Make_Claim(const std::filesystem::path& claim)
{
    const int fd = ::open(claim.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// A printer job's device: the finished job lands on the name reserved for it and goes into the
// printer's queue with its settings; a job that fails, is dropped or cannot be queued gives its
// reserved name back.
class Spool_Job_Device : public Plot_Device {
public:
    Spool_Job_Device(std::unique_ptr<Plot_Device> inner, const PlotJob& job, std::wstring reserved)
        : mInner(std::move(inner)), mJob(job), mReserved(std::move(reserved))
    {
    }
    ~Spool_Job_Device() override
    {
        mInner.reset();
        const std::filesystem::path reserved = To_Host_Path(mReserved);
        std::error_code ec;
        if (!mDone) std::filesystem::remove(reserved, ec);
        std::filesystem::remove(Claim_Of(reserved), ec);
    }

    bool begin_page(double width_mm, double height_mm, uint32_t background_rgb) override
    {
        return mInner->begin_page(width_mm, height_mm, background_rgb);
    }
    void set_pen(const Plot_Pen& pen) override { mInner->set_pen(pen); }
    double thinnest_line_mm() const override { return mInner->thinnest_line_mm(); }
    double image_pixel_mm() const override { return mInner->image_pixel_mm(); }
    void polyline(const Paper_Point* points, size_t count) override { mInner->polyline(points, count); }
    void arc(const Paper_Point& center, const Paper_Point& u, const Paper_Point& v, double sweep,
             double tolerance_mm) override
    {
        mInner->arc(center, u, v, sweep, tolerance_mm);
    }
    void fill(const std::vector<Paper_Ring>& rings) override { mInner->fill(rings); }
    void text(const Plot_Text& text) override { mInner->text(text); }
    void image(const Plot_Image& image) override { mInner->image(image); }
    void push_clip(const Paper_Ring& polygon, bool inverted) override { mInner->push_clip(polygon, inverted); }
    void pop_clip() override { mInner->pop_clip(); }
    bool finish(std::wstring& error) override
    {
        mDone = mInner->finish(error) && Record_Print_Job(mJob, mReserved, error);
        return mDone;
    }
    std::vector<std::wstring> files() const override { return mInner->files(); }

private:
    std::unique_ptr<Plot_Device> mInner;
    const PlotJob& mJob;
    std::wstring mReserved;
    bool mDone = false;
};

}  // namespace

std::wstring Printer_Job_Path(const PlotJob& job, std::wstring& error)
{
    if (!job.output_path.empty()) return job.output_path;
    if (job.spool_folder.empty()) {
        error = L"printer " + job.device_name + L" has no spool folder";
        return {};
    }
    const std::filesystem::path folder = To_Host_Path(job.spool_folder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        error = L"cannot use spool folder " + job.spool_folder;
        return {};
    }
    // Numbers of killed runs' jobs are free again, and a job a killed run finished but never
    // queued is dropped.
    Remove_Left_Temporaries(folder);
    Remove_Unqueued_Jobs(folder);
    for (int n = 1; n < 1000000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "job-%04d.pdf", n);
        const std::filesystem::path candidate = folder / name;
        if (!Can_Write(candidate)) {
            error = L"cannot write " + Text_From_Host_Path(candidate) + L": " + Write_Error_Reason(ERROR_ACCESS_DENIED);
            SetLastError(ERROR_ACCESS_DENIED);
            return {};
        }
        // The claim comes first: a clean-up that sees the reserved job sees its claim.
        const std::filesystem::path claim = Claim_Of(candidate);
        if (Make_Claim(claim) && Create_New_File(candidate)) return Text_From_Host_Path(candidate);
        const int reason = errno;
        std::filesystem::remove(claim, ec);
        if (reason != EEXIST) {
            error = L"cannot use spool folder " + job.spool_folder + L": " + From_Utf8(std::strerror(reason));
            return {};
        }
    }
    error = L"spool folder " + job.spool_folder + L" is full";
    return {};
}

namespace {

// The sheet's title in the package: the job's name, "<drawing>-<layout>", as the host names a
// plotted sheet; without one the file's name less its extension. Plain text work on the wide
// name: a path object would convert it by the process's locale.
std::wstring Dwf_Title(const PlotJob& job)
{
    if (!job.document_name.empty()) return job.document_name;
    const size_t slash = job.output_path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? job.output_path : job.output_path.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

std::unique_ptr<Plot_Device> Make_Plot_Device(const PlotJob& job, std::wstring& error)
{
    if (job.driver != PlotDriver::Printer && job.output_path.empty()) {
        error = L"no output file given";
        return nullptr;
    }
    switch (job.driver) {
    case PlotDriver::Pdf: return std::make_unique<Cairo_Device>(Cairo_Device::Kind::Pdf, job.output_path, job.dpi);
    case PlotDriver::Svg: return std::make_unique<Svg_Device>(job.output_path);
    case PlotDriver::Png: return std::make_unique<Cairo_Device>(Cairo_Device::Kind::Png, job.output_path, job.dpi);
    case PlotDriver::Jpg: return std::make_unique<Cairo_Device>(Cairo_Device::Kind::Jpg, job.output_path, job.dpi);
    case PlotDriver::Plt: return std::make_unique<Hpgl_Device>(job.output_path);
    case PlotDriver::Dwf: return std::make_unique<Dwf_Device>(job.output_path, Dwf_Title(job));
    case PlotDriver::Printer: {
        std::wstring path = Printer_Job_Path(job, error);
        if (path.empty()) return nullptr;
        // Each copy is a page of the job.
        auto pages = std::make_unique<Cairo_Device>(Cairo_Device::Kind::Pdf, path, job.dpi, job.copies);
        if (!job.output_path.empty()) return pages;
        return std::make_unique<Spool_Job_Device>(std::move(pages), job, path);
    }
    }
    error = L"unknown plot driver";
    return nullptr;
}

}  // namespace platform
