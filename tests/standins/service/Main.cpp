// ZkPfw.exe: the stand-in as a program, run by the Service Control Manager or from the console.
#include "standins/service/Presence.h"
#include "standins/service/Service.h"

#include <cstdio>
#include <filesystem>

using namespace StandIn;

namespace {

constexpr char kUsage[] = "ZkPfw                run until stopped, as a Windows service or in the console\n"
                          "ZkPfw --console      run in the console without first trying to be a service\n"
                          "ZkPfw --push-events  the same, and follow each subscription to IDS or ask events\n"
                          "                     with one such event\n"
                          "ZkPfw --restart      make the running one stop and start again\n"
                          "ZkPfw --stop         make the running one end\n";

constexpr wchar_t kServiceName[] = L"ZkPfw";
constexpr wchar_t kStopEvent[] = L"Global\\ZkPfwStandInStop";
constexpr wchar_t kRestartEvent[] = L"Global\\ZkPfwStandInRestart";

SERVICE_STATUS_HANDLE g_statusHandle;

void Say(const std::string& line)
{
    std::printf("ZkPfw: %s\n", line.c_str());
    std::fflush(stdout);
}

bool Signal(const wchar_t* name)
{
    const Handle event(OpenEventW(EVENT_MODIFY_STATE, FALSE, name));
    return event && SetEvent(event.get());
}

Bytes SampleEvent(uint32_t type)
{
    constexpr size_t kSubjectAt = 2, kPathIsWideAt = 58, kPathAt = 59;
    return EventBody(type).U64(kSubjectAt, 42).U8(kPathIsWideAt, 1).Text(kPathAt, L"C:\\Tools\\mail.exe");
}

void PushEventsAfterSubscriptions(Service& service)
{
    service.Intercept(kCodeSubscribe, [&service](const ConnectionPtr& connection, const Bytes& request) {
        const uint32_t before = connection->Subscriptions();
        connection->Send(service.DefaultReply(connection, request));
        for (const uint32_t type : {kEventIds, kEventAsk}) {
            if (connection->Subscriptions() & ~before & type)
                connection->SendEvent(SampleEvent(type));
        }
    });
    service.SetAnswerHook([](const ConnectionPtr&, const Bytes& answer) {
        Say("got decision " + std::to_string(answer.U32At(kDecisionAt)));
    });
}

// Gives the exit code.
int Run(bool pushEvents, const std::function<void()>& onStarted)
try {
    const Handle stop(CreateEventW(nullptr, FALSE, FALSE, kStopEvent));
    const Handle restart(CreateEventW(nullptr, FALSE, FALSE, kRestartEvent));
    Require(stop && restart, "creating the control events");
    const HANDLE commands[] = {stop.get(), restart.get()};

    Service service;
    service.SetRecording(false);
    if (pushEvents)
        PushEventsAfterSubscriptions(service);
    do {
        service.Stop();
        service.Start();
        onStarted();
    } while (WaitForMultipleObjects(std::size(commands), commands, FALSE, INFINITE) == WAIT_OBJECT_0 + 1);

    service.Stop();
    Say("stopped; failed authentications: " + std::to_string(service.FailedAuthentications()));
    return service.FailedAuthentications() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    Say(error.what());
    return EXIT_FAILURE;
}

void ReportState(DWORD state, DWORD exitCode = NO_ERROR)
{
    SERVICE_STATUS status{};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted = state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP : 0;
    status.dwWin32ExitCode = exitCode;
    SetServiceStatus(g_statusHandle, &status);
}

void WINAPI OnServiceControl(DWORD control)
{
    if (control != SERVICE_CONTROL_STOP)
        return;
    ReportState(SERVICE_STOP_PENDING);
    Signal(kStopEvent);
}

void WINAPI ServiceMain(DWORD, wchar_t**)
{
    g_statusHandle = RegisterServiceCtrlHandlerW(kServiceName, OnServiceControl);
    ReportState(SERVICE_START_PENDING);
    const int exitCode = Run(false, [] { ReportState(SERVICE_RUNNING); });
    ReportState(SERVICE_STOPPED, exitCode == EXIT_SUCCESS ? NO_ERROR : ERROR_PROCESS_ABORTED);
}

// False when the Service Control Manager did not start this process.
bool RunAsService()
{
    const SERVICE_TABLE_ENTRYW table[] = {{const_cast<wchar_t*>(kServiceName), ServiceMain}, {}};
    return StartServiceCtrlDispatcherW(table);
}

int RunInConsole(bool pushEvents)
{
    SetConsoleCtrlHandler([](DWORD) -> BOOL { return Signal(kStopEvent); }, TRUE);

    // The library talks only to a service that counts as installed.
    const bool installed = HasInstallPath();
    if (!installed) {
        wchar_t program[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, program, MAX_PATH);
        WriteInstallPath(std::filesystem::path(program).parent_path());
    }
    const int exitCode = Run(pushEvents, [] { Say("running"); });
    if (!installed)
        WriteInstallPath({});
    return exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 1)
        return RunAsService() ? EXIT_SUCCESS : RunInConsole(false);

    const std::string_view option = argc == 2 ? argv[1] : "";
    if (option == "--console" || option == "--push-events")
        return RunInConsole(option == "--push-events");
    if (option == "--stop" || option == "--restart") {
        if (Signal(option == "--stop" ? kStopEvent : kRestartEvent))
            return EXIT_SUCCESS;
        Say("not running");
    } else {
        std::fputs(kUsage, stderr);
    }
    return EXIT_FAILURE;
}
