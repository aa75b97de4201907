// A second process for the foundation's tests. It answers through its exit code:
//
//     exit <code>
//     show -              the window state that it was started with
//     wait <event>        0 once the event is set
//     send <window>       the window's reply to WM_APP
//     double <mapping>    the mapping's first number, which it then doubles
#include <windows.h>

#include <cstdlib>
#include <string_view>

namespace {

constexpr int kFailed = 255;
constexpr int kNoWindowState = 99;
constexpr DWORD kLongestWaitMs = 60000;

int GetWindowState()
{
    STARTUPINFOA startup{};
    GetStartupInfoA(&startup);
    return startup.dwFlags & STARTF_USESHOWWINDOW ? startup.wShowWindow : kNoWindowState;
}

int Double(const char* mappingName)
{
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, mappingName);
    auto* number = static_cast<int*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
    if (!number)
        return kFailed;
    const int seen = *number;
    *number = 2 * seen;
    return seen;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return kFailed;
    const std::string_view command = argv[1];
    const char* argument = argv[2];
    if (command == "exit")
        return std::atoi(argument);
    if (command == "show")
        return GetWindowState();
    if (command == "wait")
        return WaitForSingleObject(OpenEventA(SYNCHRONIZE, FALSE, argument), kLongestWaitMs);
    if (command == "send")
        return SendMessageA(reinterpret_cast<HWND>(std::atoll(argument)), WM_APP, 0, 0);
    return command == "double" ? Double(argument) : kFailed;
}
