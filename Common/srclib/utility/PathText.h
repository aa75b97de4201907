// What the path functions share.
#pragma once

#include "base/Win32.h"

#include <string>
#include <string_view>

namespace ZkCommon {

// The path up to and including its last backslash; empty when it has none.
std::string FolderOf(std::string_view path);
std::wstring FolderOf(std::wstring_view path);

// Judges the result of a system call that fills a buffer of MAX_PATH characters. On false the last error
// tells why; a path that did not fit is a failure.
bool IsWholePath(DWORD length);

// The module's file name (null: the host executable's), with the failures of IsWholePath.
bool GetModulePath(HMODULE module, char (&path)[MAX_PATH]);
bool GetModulePath(HMODULE module, wchar_t (&path)[MAX_PATH]);

} // namespace ZkCommon
