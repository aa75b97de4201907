// Opens an existing kernel object to less trusted processes. On false the last error tells why.
#pragma once

#include "base/Win32.h"

#include <accctrl.h>

// Replaces the access list by read and write access for Authenticated Users, and labels the object low.
bool LowerObjectSecurity(HANDLE object);

// Lets low-integrity processes write to the object.
bool SetObjectToLowIntegrity(HANDLE object);

// Adds read and write access for all application packages and for Everyone. Logs the step that failed.
bool SetOjectApplicationPremission(const char* name, SE_OBJECT_TYPE type);
