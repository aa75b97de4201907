// Times calls through the DLL against the stand-in service in another process. Only a call that fails makes
// it fail: the figures are for the reader to judge.
#include "Latency.h"
#include "Throughput.h"
#include "standins/remote/ServiceProcess.h"

#include <cstdio>

int main()
try {
    Remote::ServiceProcess service;
    const auto echoPort = static_cast<uint16_t>(service.Do(Remote::Command::GetEchoPort));
    PrintLatencies(echoPort);
    PrintThroughput(echoPort);
    if (service.Do(Remote::Command::GetFaultCount) != 0)
        throw std::runtime_error("the service got wrong messages");
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::fprintf(stderr, "The benchmark FAILED: %s\n", error.what());
    return EXIT_FAILURE;
}
