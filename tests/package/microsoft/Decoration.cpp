// A program that declares the five itself, with C++ linkage, gets their names from its own compiler. It
// links only if those are the names that the DLL exports.
int zkPfwAppListAddItem(void*, const wchar_t*, unsigned char* const, unsigned short);
int zkPfwAppListGetLastPattern(void*, const wchar_t*, const wchar_t*, wchar_t*, unsigned long long*);
int zkPfwAppListLoadPattern(void*, const wchar_t*);
int zkPfwAppListSetLeavePatternCount(void*, const wchar_t*, const wchar_t*, int);
int zkPfwAppListUnloadPattern(void*);

auto* g_addItem = zkPfwAppListAddItem;
auto* g_getLastPattern = zkPfwAppListGetLastPattern;
auto* g_loadPattern = zkPfwAppListLoadPattern;
auto* g_setLeavePatternCount = zkPfwAppListSetLeavePatternCount;
auto* g_unloadPattern = zkPfwAppListUnloadPattern;
