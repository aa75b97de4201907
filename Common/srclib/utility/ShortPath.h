// The folder of a module (null: the host executable) in its short (8.3) form, with its trailing backslash.
// A failure gives the empty text; the forms with an `error` report it there, the others log it.
#pragma once

#include "base/Win32.h"

#include <string>

std::string GetApplicationShortPath(HMODULE module);
std::wstring GetApplicationShortPathW(HMODULE module);
std::string GetApplicationShortPath(HMODULE module, DWORD* error);
std::wstring GetApplicationShortPathW(HMODULE module, DWORD* error);

// Also works for a module whose long name the ANSI code page cannot spell.
std::string GetApplicationShortPathFromWide(HMODULE module);
