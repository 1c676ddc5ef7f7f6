// The output device of a plot job, by the job's driver.
#pragma once
#include <memory>
#include <string>

#include "plot/plot_job.h"
#include "plot/render/plot_device.h"

namespace platform {

// nullptr with a message when the job names no usable output. A spooled printer job's device
// queues the job when it finishes and so refers to it: the job outlives the device.
std::unique_ptr<Plot_Device> Make_Plot_Device(const PlotJob& job, std::wstring& error);

// A printer job's file: the "to file" path when given, else the next free "job-NNNN.pdf" in the
// spool folder (created when missing), reserved by creating it empty under this process's
// claim (see left_temporaries.h): no other session takes that number. Empty with a message
// when there is neither.
std::wstring Printer_Job_Path(const PlotJob& job, std::wstring& error);

}  // namespace platform
