#pragma once

#include "ZkPfwTypes.h"
#include "base/Exception.h"

#include <new>

// Runs `body` and turns any exception of MinGW's into a status. It stands wherever the library hands control
// back to its host or to Windows: at the end of every export and of every thread.
template <typename Body>
PfwStatus CatchAll(Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return PFW_ERR_NO_MEMORY;
    } catch (ZkCommon::Exception::Base* exception) {
        delete exception;
        return PFW_ERR_FAILED;
    } catch (...) {
        return PFW_ERR_FAILED;
    }
}
