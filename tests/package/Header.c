/* Compiled as C and as C++, and with the header alone, before windows.h and after it. */
#ifdef WINDOWS_H_FIRST
#include <windows.h>
#endif
#include <ZkPfwApi.h>
#ifdef WINDOWS_H_LAST
#include <windows.h>
#endif
#include <ZkPfwApi.h>

struct Unpacked {
    char first;
    void* second;
};
typedef char PackingDoesNotLeak[sizeof(struct Unpacked) == 2 * sizeof(void*) ? 1 : -1];

#if defined WINDOWS_H_FIRST || defined WINDOWS_H_LAST
void TakesWindowsTypes(HANDLE pfw, BOOL* on, DWORD* state, WORD* limit, BYTE* hash, WCHAR* name,
                       ULONGLONG* size)
{
    zkPfwFwIsEnabled(pfw, on);
    zkPfwIdsGetState(pfw, state);
    zkPfwGssGetExceptLimit(pfw, limit);
    zkPfwApfGetHash(pfw, name, hash);
    zkPfwAppListGetLastPattern(pfw, L"", L"", name, size);
}
#endif
