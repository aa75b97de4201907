// ZkHash.dll. Its "hash" is the first 20 bytes of the file, so that a test can tell which file was read.
#include "ZkPfwTypes.h"
#include "base/Owner.h"
#include "standins/suite/Component.h"

#include <cstring>

extern "C" __declspec(dllexport) int zkGnxGetHashValue(const wchar_t* path, BYTE* hash)
{
    // Nothing is promised about the buffer after a failure.
    std::memset(hash, '?', PFW_HASH_SIZE);
    Record("zkGnxGetHashValue(" + ToUtf8(path) + ")");

    const ZkCommon::UniqueFile file(
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    DWORD read = 0;
    return file && ReadFile(file.Get(), hash, PFW_HASH_SIZE, &read, nullptr)
               ? 0
               : static_cast<int>(GetLastError());
}
