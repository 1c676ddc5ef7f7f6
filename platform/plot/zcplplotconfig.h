// One plot device the host knows, as the plot configuration manager hands it out: its name,
// whether its plots go to a file, and the extension of the files it writes.
#pragma once

#include <string>

class ZcPlPlotConfig {
public:
    // A printer's plot goes to the printer or, when the plot asks so, to a file; a ".pc5"
    // device always writes a file.
    enum PlotToFileCapability { kNoPlotToFile = 0, kPlotToFileAllowed = 1, kMustPlotToFile = 2 };

    const wchar_t* deviceName() const { return mDeviceName.c_str(); }
    PlotToFileCapability plotToFileCapability() const { return mCapability; }
    // The extension of the device's files, without the dot: "pdf", "dwf", ...; "plt" for a
    // printer's plot written to a file.
    void getDefaultFileExtension(const wchar_t*& pSzFileExtension) const { pSzFileExtension = mExtension.c_str(); }

private:
    friend class ZcPlPlotConfigManager;
    std::wstring mDeviceName;
    PlotToFileCapability mCapability = kPlotToFileAllowed;
    std::wstring mExtension;
};
