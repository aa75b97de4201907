#include "system/DynLib.h"

BOOL Module::Load(const char* path)
{
    if (!Free())
        return FALSE;
    m_module = LoadLibraryA(path);
    return m_module != nullptr;
}

BOOL Module::Free()
{
    if (m_module && !FreeLibrary(m_module))
        return FALSE;
    m_module = nullptr;
    return TRUE;
}

BOOL DynLib::Load(const char* path)
{
    const BOOL loaded = Module::Load(path);
    ResolveProcs(loaded);
    return loaded;
}

BOOL DynLib::Unload()
{
    if (!Free())
        return FALSE;
    ResolveProcs(false);
    return TRUE;
}
