// testSystem::underWine, declared in TestSystem.h. Apart from the library's headers, which that
// one includes: their BITMAP is a name the system's own headers take too.

#ifdef _WIN32
#include <windows.h>
#endif

namespace testSystem {

bool underWine()
{
#ifdef _WIN32
    const HMODULE system = GetModuleHandleA("ntdll.dll");
    return system != nullptr && GetProcAddress(system, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

} // namespace testSystem
