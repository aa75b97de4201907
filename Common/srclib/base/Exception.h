#pragma once

#include "base/Win32.h"

#include <string>

namespace ZkCommon::Exception {

// Root of the foundation's exceptions. They are thrown by pointer, and the catcher deletes them.
class Base {
public:
    Base(DWORD errorCode, const char* sourceFile, int /*sourceLine*/)
        : m_errorCode(errorCode), m_sourceFile(sourceFile ? sourceFile : "")
    {}
    virtual ~Base() = default;

    DWORD GetErrorCode() const { return m_errorCode; }
    const std::string& GetSourceFile() const { return m_sourceFile; }

private:
    DWORD m_errorCode;
    std::string m_sourceFile;
};

} // namespace ZkCommon::Exception
