#include "plot/plot_job_sink.h"

#include "win/written_outputs.h"

namespace platform {

namespace {
Plot_Job_Sink& Sink()
{
    static Plot_Job_Sink sink;
    return sink;
}
}  // namespace

void Set_Plot_Job_Sink(Plot_Job_Sink sink) { Sink() = std::move(sink); }

PlotResult Send_Plot_Job(const PlotJob& job)
{
    PlotResult result = Sink() ? Sink()(job) : Render_Plot(job);
    if (result.ok)
        for (const std::wstring& file : result.files)
            Note_Plot_File(file);
    return result;
}

}  // namespace platform
