#pragma once

#include "support/TempFolder.h"

#include "base/Win32.h"

#include <string>
#include <vector>

// The place of the Windows service ZkPfw: free at the start of the scope and again at its end, when no
// process of it is left either. It works through plain Win32 and keeps no handle. For MACHINE_STATE programs
// that have the stand-in ZkPfw.exe beside them.
class ScopedService {
public:
    struct Config {
        DWORD type, startType, errorControl;
        std::wstring imagePath, displayName, description, account, group;
        std::vector<std::wstring> dependencies;
    };

    ScopedService();
    ~ScopedService();

    // A copy of the stand-in, and its folder with a trailing backslash. The folder's name holds a blank.
    const std::filesystem::path& Executable() const { return m_executable; }
    std::wstring Folder() const { return m_folder.Path().wstring() + L'\\'; }
    std::wstring QuotedExecutable() const { return L'"' + m_executable.wstring() + L'"'; }

    // 0 when the service is not registered.
    DWORD State() const;
    bool Exists() const { return State() != 0; }

    // Throws when the service is not registered.
    Config ReadConfig() const;

    // Stops the service and deletes its registration, as a hostile program would.
    void Remove() const;

private:
    TempFolder m_folder{"zk service "};
    std::filesystem::path m_executable;
};
