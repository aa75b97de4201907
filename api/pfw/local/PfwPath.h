// The firewall's path settings, read afresh from the registry by every call. A folder ends in a backslash
// unless it is empty; a setting that cannot be read gives its default.
#pragma once

#include <cstdint>
#include <string>

namespace PfwPath {

std::wstring GetInstallPathW();

// RulePath, else the installation folder, else the folder of the host's executable.
std::wstring GetRulePathW();

// The name of the rule master file, without a folder.
std::wstring GetMasterFileW();

// In the ANSI code page. A folder that has no short form comes in its long one.
std::string GetInstallPathShortA();
std::string GetRulePathShortA();
std::string GetMasterFileA();

// `size` counts characters, the terminator included. A text that does not fit leaves the buffer empty.
void CopyInstallPathW(wchar_t* buffer, std::uint32_t size);
void CopyInstallPathShortA(char* buffer, std::uint32_t size);
void CopyRulePathW(wchar_t* buffer, std::uint32_t size);
void CopyRulePathShortA(char* buffer, std::uint32_t size);
void CopyMasterFileW(wchar_t* buffer, std::uint32_t size);
void CopyMasterFileA(char* buffer, std::uint32_t size);

} // namespace PfwPath
