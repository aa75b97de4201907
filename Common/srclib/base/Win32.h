// The Windows headers, in the order they need. Include this instead of windows.h.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <winsock2.h>

#include <windows.h>

// The macro would silently rename the library's own StartService.
#undef StartService
