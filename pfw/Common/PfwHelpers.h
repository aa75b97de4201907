// The version questions and text conversions of the exported functions.
#pragma once

#include "base/Win32.h"

#include <string>
#include <string_view>

// A VER_PLATFORM value; 0 when Windows does not tell.
DWORD GetOsPlatformId();

// By the version that Windows reports to this process; FALSE when it reports none.
BOOL IsXpSp2OrLater();
BOOL IsVistaOrLater();
BOOL IsWin7OrLater();

// Convert between the ANSI code page and UTF-16, up to the first terminator. 1, or 0 with `out` unchanged.
int AnsiToWide(std::string_view in, std::wstring& out);
int WideToAnsi(std::wstring_view in, std::string& out);
