// Texts from the version resource of a file (null: the host executable). A text is copied whole or not at
// all.
#pragma once

#include "base/Win32.h"

// In the resource's first language. `size` must be larger than the text with its terminating zero.
BOOL GetFileDescription(char* out, DWORD size, const char* path);

// The file version as "major.minor.build.revision"; 24 characters hold any.
BOOL GetModuleFileVersionText(char* out, DWORD size, const char* path);
