#pragma once

#include "ReportedVersion.h"
#include "support/ImportPatch.h"

// Makes Windows report this version to the test program, or fail to report one.
class ReportedAs {
public:
    explicit ReportedAs(std::optional<WindowsVersion> version)
        : m_patch("GetVersionExA", [version](OSVERSIONINFOA* info) -> BOOL {
              if (!version) {
                  SetLastError(ERROR_INSUFFICIENT_BUFFER);
                  return FALSE;
              }
              info->dwPlatformId = VER_PLATFORM_WIN32_NT;
              info->dwMajorVersion = version->major;
              info->dwMinorVersion = version->minor;
              if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA))
                  reinterpret_cast<OSVERSIONINFOEXA*>(info)->wServicePackMajor = version->servicePack;
              return TRUE;
          })
    {}

private:
    ImportPatch m_patch;
};
