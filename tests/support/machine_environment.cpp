// Linked into every test executable: keeps its process inside the build tree.
#include "machine_environment.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "win/machine.h"

namespace korvel_test {

namespace {

namespace fs = std::filesystem;

void Set_Variable(const char* name, const fs::path& value)
{
    std::error_code ignored;
    fs::create_directories(value, ignored);
    setenv(name, value.c_str(), 1);
}

}  // namespace

const fs::path& Process_Machine_Root()
{
    static const fs::path root = [] {
        const fs::path build = KORVEL_BINARY_DIR;
        Set_Variable("TMPDIR", build / "test-tmp");
        Set_Variable("TEST_TMPDIR", build / "test-tmp");
        Set_Variable("XDG_CACHE_HOME", build / "test-cache");
        Set_Variable("MPLCONFIGDIR", build / "test-cache" / "matplotlib");
        fs::path machine = fs::temp_directory_path() / ("korvel_test_" + std::to_string(getpid()));
        setenv("KORVEL_MACHINE_ROOT", machine.c_str(), 1);
        return machine;
    }();
    return root;
}

void Machine_Environment::SetUp()
{
    platform::Machine::instance().set_root(Process_Machine_Root());
}

void Machine_Environment::TearDown()
{
    std::error_code ignored;
    std::filesystem::remove_all(Process_Machine_Root(), ignored);
}

namespace {

// Before main: whatever the process does first already stays in the build tree.
[[maybe_unused]] const fs::path& Early_Root = Process_Machine_Root();
[[maybe_unused]] const auto* const Registration =
    ::testing::AddGlobalTestEnvironment(new Machine_Environment);

}  // namespace

}  // namespace korvel_test
