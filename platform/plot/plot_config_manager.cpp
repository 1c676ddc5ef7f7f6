#include "plot/device_registry.h"
#include "plot/zcplplotconfigmgr.h"

bool ZcPlPlotConfigManager::setCurrentConfig(ZcPlPlotConfig*& pConfig, const wchar_t* szDeviceName)
{
    pConfig = nullptr;
    if (szDeviceName == nullptr)
        return false;
    const platform::Shared_Plot_Device device = platform::Find_Plot_Device(szDeviceName);
    if (!device)
        return false;
    auto config = std::make_unique<ZcPlPlotConfig>();
    config->mDeviceName = device->name;
    config->mCapability = device->file_device ? ZcPlPlotConfig::kMustPlotToFile : ZcPlPlotConfig::kPlotToFileAllowed;
    config->mExtension = platform::Plot_File_Extension(device->driver) + 1;
    mCurrent = std::move(config);
    pConfig = mCurrent.get();
    return true;
}

ZcPlPlotConfigManager* zcplPlotConfigManagerPtr()
{
    static ZcPlPlotConfigManager manager;
    return &manager;
}
