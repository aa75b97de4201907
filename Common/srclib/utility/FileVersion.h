// A null path stands for the module's own file, and a null module for the host executable.
#pragma once

#include "base/Win32.h"

#include <optional>

// The file and product versions of a file's version resource.
std::optional<VS_FIXEDFILEINFO> ReadFixedFileInfo(const char* path, HMODULE module = nullptr);

// The two halves of the file version. Either output may be null.
BOOL GetModuleFileVersion(DWORD* versionMS, DWORD* versionLS, const char* path, HMODULE module = nullptr);
