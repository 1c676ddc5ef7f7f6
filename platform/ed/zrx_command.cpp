// The host command "ZRX": lists the loaded application modules ("?") and unloads one by name
// (its path, file name or file name without extension), as the user does at the command line.
#include <string>

#include "ed/command_line.h"
#include "ed/command_stack.h"
#include "ed/prompts.h"
#include "rx/rxlinker.h"

namespace platform {

namespace {

void Print(const std::wstring& text) { CommandLine::instance().write(text); }

void Zrx_Command()
{
    ZcRxDynamicLinker* linker = zcrxDynamicLinker;
    if (linker == nullptr)
        return;
    zcedInitGet(0, L"? Unload");
    wchar_t option[64] = {};
    if (zcedGetKword(L"\nEnter an option [?/Unload]: ", option, 64) != RTNORM)
        return;
    if (std::wstring(option) == L"?") {
        for (const std::wstring& path : linker->loadedModules())
            Print(L"\n" + path);
        return;
    }
    wchar_t name[1024] = {};
    if (zcedGetString(1, L"\nEnter ZRX file name to unload: ", name, 1024) != RTNORM || name[0] == 0)
        return;
    linker->unloadModule(name, true);
}

const bool gRegistered = [] {
    Register_Host_Command(L"ZRX", Zrx_Command);
    return true;
}();

}  // namespace

}  // namespace platform
