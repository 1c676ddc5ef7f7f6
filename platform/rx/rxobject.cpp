// The root class and the support of the DEFINE_MEMBERS macros.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "runtime.h"
#include "script/utf8.h"
#include "win/win_format.h"

ZcRxClass* ZcRxObject::gpDesc = nullptr;

ZcRxClass* ZcRxObject::desc()
{
    // The root is looked up under its host name; the lookup repeats only when the registry's
    // generation changes.
    static unsigned generation = 0;
    return zcrx_detail::cachedDesc(gpDesc, generation, L"AcRxObject");
}

ZcRxClass* ZcRxObject::isA() const { return ZcRxObject::desc(); }

// The root's rxInit only makes sure the runtime object is constructed.
void ZcRxObject::rxInit() { zcrx_detail::runtime(); }

ZcRxObject::~ZcRxObject() = default;

bool ZcRxObject::isKindOf(const ZcRxClass* aClass) const
{
    const ZcRxClass* mine = isA();
    // A null aClass, or an object whose class is not registered, is never of any kind.
    return mine != nullptr && aClass != nullptr && mine->isDerivedFrom(aClass);
}

ZcRxObject* ZcRxObject::clone() const { return nullptr; }

Zcad::ErrorStatus ZcRxObject::copyFrom(const ZcRxObject*) { return Zcad::eNotApplicable; }

void zcrx_abort(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::wstring text = platform::Format_Wide(format != nullptr ? format : L"", args);
    va_end(args);
    std::fprintf(stderr, "zcrx_abort: %s\n", platform::To_Utf8(text).c_str());
    // Flushed explicitly because abort does not flush stdio buffers.
    std::fflush(stderr);
    std::abort();
}

namespace zcrx_detail {

ZcRxClass* cachedDesc(ZcRxClass*& slot, unsigned& generation, const wchar_t* name)
{
    // Example: with generation 0 and the registry at 5, the class is looked up and 5 is kept;
    // later calls skip the lookup until the registry changes. A nullptr result is cached the same
    // way.
    const unsigned current = zcrxClassGeneration();
    if (generation != current) {
        slot = zcrxFindZcRxClass(name);
        generation = current;
    }
    return slot;
}

namespace {
bool sameText(const wchar_t* a, const wchar_t* b)
{
    // nullptr and "" compare equal, matching descriptors that store absent names as empty.
    return std::wcscmp(a != nullptr ? a : L"", b != nullptr ? b : L"") == 0;
}
} // namespace

void initClass(ZcRxClass*& slot, const wchar_t* name,
               const wchar_t* parentName, int dwgVersion, int maintenanceVersion, int proxyFlags,
               PseudoConstructor constructor, const wchar_t* dxfName, const wchar_t* appName)
{
    // A class made uninitialised is marked as having run rxInit again; per the header it counts as
    // initialised after the next zcrxBuildClassHierarchy.
    const auto waiting = runtime().uninitialised.find(hostClassName(name));
    if (waiting != runtime().uninitialised.end())
        waiting->second = true;
    ZcRxClass* existing = zcrxFindZcRxClass(name);
    if (existing != nullptr) {
        // The same registration (an rxInit repeated) when made with the same constructor,
        // parent and names; anything else is a different class holding the name.
        const ZcRxClass* parent = existing->myParent();
        // Versions and proxy flags are not compared; a registered class without a parent never
        // counts as the same registration.
        const bool ours = ClassRegistry::constructor(existing) == constructor &&
                          parent != nullptr && parent == zcrxFindZcRxClass(parentName) &&
                          sameText(existing->dxfName(), dxfName) &&
                          sameText(existing->appName(), appName);
        if (!ours)
            zcrx_abort(L"Class mismatch");
        slot = existing;
        return;
    }
    ZcRxClass* created = newZcRxClass(name, parentName, dwgVersion, maintenanceVersion,
                                      proxyFlags, constructor, dxfName, appName);
    if (created == nullptr)
        zcrx_abort(L"Class %s: parent class %s is not registered", name, parentName);
    slot = created;
}

} // namespace zcrx_detail
