#pragma once

#include "base/Owner.h"
#include "base/Win32.h"

namespace ZkCommon {

// A named mapping on the paging file with its read-write view.
class ShareMem {
public:
    virtual ~ShareMem() = default;

    // Gives up what is held first. Returns the view, zero-filled if the mapping is new, or null.
    void* OpenOrCreate(const char* name, DWORD size);
    void Close();

private:
    UniqueHandle m_mapping;
    UniqueView m_view;
};

} // namespace ZkCommon
