// Events of the machine-wide namespace, by their name without its prefix. None of these creates an event.
#pragma once

#include "base/Win32.h"

#include <string>

bool SetNamedEvent(std::string name);
bool SetNamedEvent(std::wstring name);
bool ResetNamedEvent(const char* name);

// True when the event can be opened to wait on it and to change its state.
BOOL IsNamedEventPresent(const char* name);
