// The system locale's code pages, kept in the machine's registry as Windows keeps them.
#include <string>

#include "win/machine.h"
#include "win/win_registry.h"

namespace platform {

namespace {

const wchar_t* const kCodePageKey = L"HKLM\\SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage";
constexpr UINT kChinese = 936;

// The stored number; 0 when the value is missing or not a number.
UINT Stored_Code_Page(const wchar_t* name)
{
    const std::optional<RegistryValue> value = Registry::instance().value(kCodePageKey, name);
    if (!value)
        return 0;
    if (value->type == REG_DWORD)
        return value->number;
    try {
        size_t used = 0;
        const unsigned long number = std::stoul(value->text, &used, 10);
        return used == value->text.size() ? static_cast<UINT>(number) : 0;
    } catch (...) {
        return 0;
    }
}

}  // namespace

void Machine::load_code_pages()
{
    for (auto [name, page] : {std::pair{L"ACP", &ansi_code_page_}, std::pair{L"OEMCP", &oem_code_page_}}) {
        UINT stored = Stored_Code_Page(name);
        if (stored == 0) {
            stored = kChinese;
            Registry::instance().set_value(kCodePageKey, name, std::to_wstring(stored));
        }
        page->store(stored);
    }
    code_pages_known_.store(true);
}

void Machine::set_ansi_code_page(UINT code_page)
{
    std::lock_guard lock(mutex_);
    ensure_initialised();
    Registry::instance().set_value(kCodePageKey, L"ACP", std::to_wstring(code_page));
    ansi_code_page_.store(code_page);
}

UINT Machine::ansi_code_page()
{
    if (!code_pages_known_.load()) {
        std::lock_guard lock(mutex_);
        ensure_initialised();
    }
    return ansi_code_page_.load();
}

void Machine::set_oem_code_page(UINT code_page)
{
    std::lock_guard lock(mutex_);
    ensure_initialised();
    Registry::instance().set_value(kCodePageKey, L"OEMCP", std::to_wstring(code_page));
    oem_code_page_.store(code_page);
}

UINT Machine::oem_code_page()
{
    if (!code_pages_known_.load()) {
        std::lock_guard lock(mutex_);
        ensure_initialised();
    }
    return oem_code_page_.load();
}

}  // namespace platform
