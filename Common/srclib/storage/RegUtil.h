// One registry operation per call: each function opens root\subkey, acts and closes the key again. Sizes
// count bytes. Nothing is logged. A name without 32 or 64 uses the process's own registry view.
#pragma once

#include "base/Win32.h"

#include <cstddef>
#include <cstdint>

namespace RegUtil {

// Anything but a value of exactly the number's type and size gives the default.
DWORD ReadDwordA(HKEY root, const char* subkey, const char* name, DWORD defaultValue);
DWORD ReadDwordW(HKEY root, const wchar_t* subkey, const wchar_t* name, DWORD defaultValue);
std::uint64_t ReadQwordA(HKEY root, const char* subkey, const char* name, std::int32_t defaultValue);

// Reads a value of any type as text, always terminated. When it is missing or does not fit with its
// terminator, the result is false and `out` holds the default, which must not lie in `out`.
BOOL ReadStringA(HKEY root, const char* subkey, const char* name, const char* defaultText, char* out,
                 DWORD outBytes);
BOOL ReadStringW(HKEY root, const wchar_t* subkey, const wchar_t* name, const wchar_t* defaultText,
                 wchar_t* out, DWORD outBytes);
BOOL ReadString64W(HKEY root, const wchar_t* subkey, const wchar_t* name, const wchar_t* defaultText,
                   wchar_t* out, DWORD outBytes);

// Reads a value of any type; one larger than `outBytes` fails. A null `out` asks for the size alone.
// `*size` is 0 after a failure.
BOOL ReadBinaryA(HKEY root, const char* subkey, const char* name, BYTE* out, DWORD outBytes, DWORD* size);
BOOL ReadBinaryW(HKEY root, const wchar_t* subkey, const wchar_t* name, BYTE* out, DWORD outBytes,
                 DWORD* size);

bool ValueExistsA(HKEY root, const char* subkey, const char* name);
bool ValueExistsW(HKEY root, const wchar_t* subkey, const wchar_t* name);
BOOL KeyExistsA(HKEY root, const char* subkey);

// The writes create every missing key of the path.
BOOL WriteDwordA(HKEY root, const char* subkey, const char* name, DWORD value);
BOOL WriteDwordW(HKEY root, const wchar_t* subkey, const wchar_t* name, DWORD value);
BOOL WriteQwordA(HKEY root, const char* subkey, const char* name, std::uint64_t value);
BOOL WriteStringA(HKEY root, const char* subkey, const char* name, const char* value);
BOOL WriteStringW(HKEY root, const wchar_t* subkey, const wchar_t* name, const wchar_t* value);
BOOL WriteString32A(HKEY root, const char* subkey, const char* name, const char* value);
BOOL WriteBinaryA(HKEY root, const char* subkey, const char* name, const BYTE* data, DWORD size);
BOOL WriteBinaryW(HKEY root, const wchar_t* subkey, const wchar_t* name, const BYTE* data, DWORD size);

// Stores a whole file as a binary value. A file that cannot be read leaves the registry as it is.
BOOL ImportFileToBinaryA(HKEY root, const char* subkey, const char* name, const char* filePath);

// A value that does not exist is a failure.
BOOL DeleteValueA(HKEY root, const char* subkey, const char* name);
BOOL DeleteValueW(HKEY root, const wchar_t* subkey, const wchar_t* name);
BOOL DeleteValue32A(HKEY root, const char* subkey, const char* name);

// Deletes a key that has no subkeys. After a failure the thread's last error tells why.
BOOL DeleteKeyA(HKEY root, const char* parentPath, const char* keyName);
BOOL DeleteKeyW(HKEY root, const wchar_t* parentPath, const wchar_t* keyName);

constexpr std::size_t kTreePathLength = 520;

// Deletes a key with all below it; one that does not exist counts as deleted. A path that names no key
// below the root, or does not fit kTreePathLength characters with its terminator, fails at once. A symbolic
// link is deleted itself, never its target. The root must be of this machine.
bool DeleteKeyTreeW(HKEY root, const wchar_t* subkey);
BOOL DeleteKeyTreeCopyPathW(HKEY root, const wchar_t* subkey);
BOOL DeleteKeyTreeRecurseW(HKEY root, const wchar_t* pathBuffer);

} // namespace RegUtil
