#pragma once

#include "storage/Storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// The code of the storage exception that `operation` throws, or -1 when it throws none.
long ThrownCode(auto operation)
{
    try {
        operation();
        return -1;
    } catch (ZkCommon::Storage::Exception* caught) {
        return std::unique_ptr<ZkCommon::Exception::Base>(caught)->GetErrorCode();
    }
}

#define EXPECT_STORAGE_ERROR(statement, code) EXPECT_EQ(ThrownCode([&] { statement; }), code) << #statement

// An error out-parameter that is set to kUntouched again each time it is looked at.
class ErrorSlot {
public:
    static constexpr long kUntouched = 12345;

    operator DWORD*() { return &m_code; }
    long Take() { return std::exchange(m_code, kUntouched); }

private:
    DWORD m_code = kUntouched;
};
