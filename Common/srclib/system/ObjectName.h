// Names of kernel objects in the machine-wide namespace, where every logon session sees them.
#pragma once

#include <string>

std::string MakeGlobalObjectName(std::string name);
std::wstring MakeGlobalObjectName(std::wstring name);

// Gives `out`, or null with `out` empty when the whole name does not fit.
char* MakeGlobalEventName(const char* name, char* out, int size);
