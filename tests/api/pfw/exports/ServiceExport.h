// One call of an export that asks the service, and all that must come of it. Offsets count from the start of
// the message.
#pragma once

#include "ZkPfwApi.h"
#include "standins/service/Messages.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

// An argument after the handle: a number, or a pointer to some bytes.
struct Argument {
    Argument(int64_t value) : number(value) {}
    Argument(StandIn::Bytes given, StandIn::Bytes expected)
        : before(std::move(given)), after(std::move(expected))
    {}

    bool IsPointer() const { return before.Size() != 0; }

    // NULL is refused with this line. Empty where the wording is not fixed.
    Argument& Needed(std::string line = {})
    {
        whenNull = std::move(line);
        return *this;
    }

    // NULL changes neither the request nor the other outputs.
    Argument& Optional()
    {
        optional = true;
        return *this;
    }

    // A 64-bit count on which the length of the request depends.
    Argument& Count()
    {
        isCount = true;
        return *this;
    }

    uint64_t number = 0;
    StandIn::Bytes before;
    StandIn::Bytes after; // once a whole reply has come
    std::optional<std::string> whenNull;
    bool optional = false;
    bool isCount = false;
};

struct ServiceExport {
    template <typename... Parameters>
    ServiceExport(const std::string& exportName, PfwStatus (*function)(void*, Parameters...),
                  const std::string& family, uint32_t apiCode, std::vector<Argument> given = {})
        : name(exportName), file("ZkPfwApi" + family + ".cpp"), code(apiCode), arguments(std::move(given)),
          call([function](void* handle, const std::vector<uint64_t>& values) {
              return Apply(function, handle, values, std::index_sequence_for<Parameters...>());
          })
    {}

    // The header's bytes are left zero in both. The reply is the shortest that holds the outputs.
    ServiceExport& Sends(StandIn::Bytes message) { return Set(request, std::move(message)); }
    ServiceExport& Gets(StandIn::Bytes message) { return Set(reply, std::move(message)); }

    ServiceExport& LogsAs(std::string other) { return Set(loggedName, std::move(other)); }
    ServiceExport& ExitEndsWith(std::string format) { return Set(exitEnding, std::move(format)); }
    ServiceExport& FailsAs(PfwStatus status) { return Set(failure, std::optional(status)); }

    std::string name;
    std::string file;
    uint32_t code;
    std::vector<Argument> arguments;
    std::function<PfwStatus(void* handle, const std::vector<uint64_t>& values)> call;
    StandIn::Bytes request{StandIn::kHeaderSize};
    StandIn::Bytes reply{StandIn::kHeaderSize};
    std::string loggedName = name;
    std::string exitEnding = " (%d)";
    std::optional<PfwStatus> failure;

private:
    template <typename Value>
    ServiceExport& Set(Value& field, Value value)
    {
        field = std::move(value);
        return *this;
    }

    template <typename Parameter>
    static Parameter As(uint64_t value)
    {
        if constexpr (std::is_pointer_v<Parameter>)
            return reinterpret_cast<Parameter>(value);
        else
            return static_cast<Parameter>(value);
    }

    template <typename... Parameters, size_t... Index>
    static PfwStatus Apply(PfwStatus (*function)(void*, Parameters...), void* handle,
                           const std::vector<uint64_t>& values, std::index_sequence<Index...> /*indexes*/)
    {
        return function(handle, As<Parameters>(values.at(Index))...);
    }
};

std::vector<ServiceExport> ServiceExports();
