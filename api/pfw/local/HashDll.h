#pragma once

#include "system/DynLib.h"

// The suite's hash library, ZkHash.dll.
class CHashDll : public DynLib {
public:
    ~CHashDll() override { Unload(); }

    // Loads it from the installation folder, and from nowhere else. True when the entry is bound.
    bool Init();

    int (*zkGnxGetHashValue)(const wchar_t* path, BYTE* hash) = nullptr;

private:
    void ResolveProcs(bool loaded) override;
};
