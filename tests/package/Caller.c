/* Calls the five functions that the DLL exports under decorated names. Compiled as C and as C++, with no
   runtime library to count on, so the exit code is the number of the check that failed. */
#include <ZkPfwApi.h>

#define CHECK(condition)                                                                                     \
    if (++check, !(condition))                                                                               \
    return check

enum { kAction = 1, kNoAction = 0 };

int main(void)
{
    static PfwHash hash;
    static PfwWideChar name[] = L"left over";
    PfwCount room = sizeof name / sizeof name[0];
    void* pfw = NULL;
    int check = 0;

    CHECK(zkPfwInitialize(&pfw) == PFW_OK);
    CHECK(zkPfwAppListLoadPattern(pfw, L"C:\\Patterns\\list.ptn") == PFW_OK);
    CHECK(zkPfwAppListSetLeavePatternCount(pfw, L"C:\\Patterns", NULL, 2) == PFW_OK);
    CHECK(zkPfwAppListAddItem(pfw, L"mail.exe", hash, kAction) == PFW_OK);
    CHECK(zkPfwAppListAddItem(pfw, L"mail.exe", hash, kNoAction) == PFW_ERR_INVALID_PARAMETER);
    CHECK(zkPfwAppListGetLastPattern(pfw, L"C:\\Patterns", L"list", name, &room) == PFW_OK);
    CHECK(name[0] == L'\0'); /* the stand-in knows no pattern files */
    CHECK(zkPfwAppListUnloadPattern(pfw) == PFW_OK);
    CHECK(zkPfwFinalize(pfw) == PFW_OK);
    return 0;
}
