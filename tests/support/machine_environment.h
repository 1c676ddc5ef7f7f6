// Keeps a test process inside its build tree: its temporary folder and the caches of the
// programs it starts (the Python oracles) are folders of the build tree, and it runs on an
// emulated machine of its own, removed at the end. Registered by machine_environment.cpp,
// which every test executable links as the object library korvel_test_machine.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace korvel_test {

// Points TMPDIR (and GoogleTest's TEST_TMPDIR), XDG_CACHE_HOME, MPLCONFIGDIR and KORVEL_MACHINE_ROOT of this process (and so
// of every program it starts) into the build tree, once; returns this process's machine root.
const std::filesystem::path& Process_Machine_Root();

class Machine_Environment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace korvel_test
