#include "base/Win32.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD /*reason*/, void* /*reserved*/)
{
    return TRUE;
}
