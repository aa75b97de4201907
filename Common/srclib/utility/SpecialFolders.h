#pragma once

#include "base/Win32.h"

// The user's documents folder, from the shell or, without it, from the registry. Fails when it does not fit.
BOOL GetMyDocumentsFolder(char* out, DWORD size);

// The Internet cache folder that this process may write to, even at low integrity. `*out` is a new buffer
// that the caller releases with free(), or null after a failure.
bool GetIEWriteableFolderPath(wchar_t** out);
bool GetIEWriteableFolderPath(char** out);
