#pragma once

#include "base/Win32.h"

#include <cstdint>
#include <string>

// The length in bytes, or -1 after logging why. A file that is open for writing cannot be measured.
std::int64_t GetFileSize(const char* path);
std::int64_t GetFileSize(const wchar_t* path);

// Creates every folder that ends at a backslash, so "C:\a\b" creates only "C:\a\". The root (the drive, the
// share, or a relative path's first folder) must exist. On false the last error tells why.
bool CreateDirectoryRecursive(const std::string& path);
