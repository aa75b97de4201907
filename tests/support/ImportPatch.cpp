#include "support/ImportPatch.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

template <typename T>
T* At(HMODULE module, ULONGLONG offset)
{
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

void** FindSlot(HMODULE module, const char* name)
{
    const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports); library->Name; ++library) {
        void** slot = At<void*>(module, library->FirstThunk);
        for (auto* entry = At<ULONGLONG>(module, library->OriginalFirstThunk); *entry; ++entry, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(*entry))
                continue;
            if (std::strcmp(At<char>(module, *entry + offsetof(IMAGE_IMPORT_BY_NAME, Name)), name) == 0)
                return slot;
        }
    }
    throw std::runtime_error(std::string("not imported: ") + name);
}

void Store(void** slot, void* entry)
{
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    InterlockedExchangePointer(slot, entry);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

} // namespace

void ImportPatch::Install(const char* name, void* entry, HMODULE module)
{
    m_slot = FindSlot(module ? module : GetModuleHandleW(nullptr), name);
    m_original = *m_slot;
    Store(m_slot, entry);
}

ImportPatch::~ImportPatch()
{
    Store(m_slot, m_original);
}
