#include "support/ThreadCount.h"

#include "base/Owner.h"

#include <stdexcept>
#include <tlhelp32.h>

size_t ThreadCount()
{
    const ZkCommon::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W process{};
    process.dwSize = sizeof process;
    for (BOOL more = Process32FirstW(snapshot.Get(), &process); more;
         more = Process32NextW(snapshot.Get(), &process)) {
        if (process.th32ProcessID == GetCurrentProcessId())
            return process.cntThreads;
    }
    throw std::runtime_error("this process is not in the list of processes");
}
