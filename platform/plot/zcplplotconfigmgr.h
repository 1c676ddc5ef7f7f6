// The host's plot configuration manager: the devices of the printer folders and the machine's
// printers, one of them current. Reached through zcplPlotConfigManager.
#pragma once

#include <memory>

#include "plot/zcplplotconfig.h"

class ZcPlPlotConfigManager {
public:
    // Makes the device of that name (case ignored) current and hands it out; false, with
    // pConfig null and the current device unchanged, when the host has no usable device of
    // that name. The object stays the manager's, valid until the next call.
    bool setCurrentConfig(ZcPlPlotConfig*& pConfig, const wchar_t* szDeviceName);
    // The current device; null before one was made current.
    ZcPlPlotConfig* curPlotConfig() { return mCurrent.get(); }

private:
    std::unique_ptr<ZcPlPlotConfig> mCurrent;
};

ZcPlPlotConfigManager* zcplPlotConfigManagerPtr();
#define zcplPlotConfigManager zcplPlotConfigManagerPtr()
