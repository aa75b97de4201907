// What the stores share. For their own source files only.
#pragma once

#include "base/ErrorOut.h"
#include "storage/Storage.h"
#include "text/ZkComn_String.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace ZkCommon::Storage::Detail {

[[noreturn]] inline void Raise(DWORD code, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    throw new Exception(code, file, line);
}

// True, or throws the code.
inline bool Check(DWORD code, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (code != ERROR_SUCCESS)
        Raise(code, file, line);
    return true;
}

inline std::string JoinPath(Text parent, Text child)
{
    std::string path(parent);
    String::AppendBackslash(path);
    return path.append(child);
}

// The result of `operation`; after a storage exception, `fallback` and the exception's code.
template <typename Result>
Result Try(Result fallback, DWORD* error, auto operation)
{
    try {
        return operation();
    } catch (Exception* caught) {
        const std::unique_ptr<Exception> exception(caught);
        Report(error, exception->GetErrorCode());
        return fallback;
    }
}

// Runs `steps` on a store of its own, which they open and use, and closes it. No exception comes out. If
// only the close fails, a value that was read is still returned, but a truth value is false.
template <typename Store, typename Result>
Result OpenActClose(Result result, DWORD* error, auto steps)
{
    bool completed = false;
    try {
        completed = Try(false, error, [&] {
            Store store;
            result = steps(store);
            store.Close(false);
            return Report(error, ERROR_SUCCESS);
        });
    } catch (...) {
        Report(error, STG_E_UNKNOWN);
    }
    if constexpr (std::is_same_v<Result, bool>)
        return completed && result;
    else
        return result;
}

} // namespace ZkCommon::Storage::Detail
