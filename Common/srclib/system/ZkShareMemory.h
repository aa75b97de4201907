#pragma once

#include "base/Owner.h"

#include <string>

// A named block of memory in the machine-wide namespace that processes of all users can map, low-integrity
// processes and application packages included. Failures are logged. Guarding the contents is up to the users.
class CZkShareMemory {
public:
    CZkShareMemory() = default;
    CZkShareMemory(const CZkShareMemory&) = delete;
    CZkShareMemory& operator=(const CZkShareMemory&) = delete;
    virtual ~CZkShareMemory() { Close(); }

    // Both refuse while a block is held. A block that exists already keeps its size and its contents.
    bool Create(std::string name, DWORD size, bool zeroFill);
    bool Open(std::string name);

    // Maps the whole block, in place of the view before it.
    bool MapView(void** out, bool readOnly);
    void UnmapView();
    void Close();

    bool LowerSecurityAttribute();

private:
    bool TakeName(std::string name);
    bool FillWithZeros(DWORD size);
    void OpenToOthers();

    ZkCommon::UniqueHandle m_mapping;
    ZkCommon::UniqueView m_view;
    std::string m_name;
};
