// The machine of a run that only reads the drawing (no script, no save) and names none: a
// folder of its own in the temporary folder, removed when the run ends, also when the run is
// stopped (SIGTERM, SIGINT, SIGHUP, SIGQUIT) or its reader stops reading (SIGPIPE), so that
// such a run writes nothing on the user's machine.
#pragma once

#include <filesystem>

#include "host_options.h"

class Scratch_Machine {
public:
    explicit Scratch_Machine(const Host_Options& options);
    ~Scratch_Machine();
    Scratch_Machine(const Scratch_Machine&) = delete;
    Scratch_Machine& operator=(const Scratch_Machine&) = delete;

private:
    std::filesystem::path folder_;
};
