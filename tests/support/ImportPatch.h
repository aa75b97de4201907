#pragma once

#include "base/Win32.h"

#include <functional>
#include <type_traits>
#include <utility>

// Replaces a function that a module (by default the test program) imports, to the end of the scope:
//
//     ImportPatch patch("Sleep", [&](DWORD ms) { slept += ms; patch.Original<decltype(Sleep)>()(0); });
//
// The replacement is a function or a lambda, which may capture; its signature must be the import's. The
// name is the exported one (with its A or W). Throws if the module does not import it.
class ImportPatch {
public:
    template <typename Replacement>
    ImportPatch(const char* name, Replacement replacement, HMODULE module = nullptr)
    {
        if constexpr (std::is_pointer_v<Replacement>)
            Install(name, reinterpret_cast<void*>(replacement), module);
        else
            Install(name, MakeEntry<Replacement>(std::function(std::move(replacement))), module);
    }

    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    template <typename Function>
    Function* Original() const
    {
        return reinterpret_cast<Function*>(m_original);
    }

private:
    // Every lambda has a type of its own, and so gets its own entry point.
    template <typename Lambda, typename Result, typename... Arguments>
    static void* MakeEntry(std::function<Result(Arguments...)> replacement)
    {
        static std::function<Result(Arguments...)> target;
        target = std::move(replacement);
        return reinterpret_cast<void*>(+[](Arguments... arguments) { return target(arguments...); });
    }

    void Install(const char* name, void* entry, HMODULE module);

    void** m_slot = nullptr;
    void* m_original = nullptr;
};
