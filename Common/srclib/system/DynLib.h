#pragma once

#include "base/Win32.h"

// Holds one library that it loaded. After a failure the thread's last error tells why.
class Module {
public:
    Module() = default;
    explicit Module(const char* path) { Load(path); }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    virtual ~Module() { Free(); }

    // Frees the library held before. A bare file name is looked for in Windows' search order.
    BOOL Load(const char* path);

    // True when nothing is held any more. A library that Windows refuses to free stays held.
    BOOL Free();

    HMODULE GetHandle() const { return m_module; }

private:
    HMODULE m_module = nullptr;
};

// The base of a library binding. A binding overrides ResolveProcs and calls Unload in its own destructor,
// because this class's destructor can no longer reach the override.
class DynLib : public Module {
public:
    BOOL Load(const char* path);
    BOOL Unload();

protected:
    // Runs after every load, with its outcome, and with false after a successful unload.
    virtual void ResolveProcs(bool /*loaded*/) {}

    // Points `entry` at the export `name`; it becomes null when that is absent or `loaded` is false.
    template <typename Function>
    void Bind(Function*& entry, const char* name, bool loaded) const
    {
        void* address = loaded ? reinterpret_cast<void*>(GetProcAddress(GetHandle(), name)) : nullptr;
        entry = reinterpret_cast<Function*>(address);
    }
};
