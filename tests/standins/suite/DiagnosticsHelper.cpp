// ZkFpHcEx.exe. It registers nothing: it records its command line and ends with the scripted exit code.
#include "base/Win32.h"
#include "standins/suite/Component.h"

int main()
{
    while (Scripted("Hang"))
        Sleep(10);
    Record(ToUtf8(GetCommandLineW()));
    return Scripted("ExitCode");
}
