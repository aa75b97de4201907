// ZkFpHcEx.exe. It registers nothing: it records its command line and ends with the scripted exit code.
#include "base/Win32.h"
#include "standins/suite/Component.h"

int main()
{
    if (Scripted("Hang"))
        Sleep(INFINITE);
    Record(ToUtf8(GetCommandLineW()));
    return Scripted("ExitCode");
}
