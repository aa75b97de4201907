// The frame that every export stands on: the exception guard, the entry and exit lines, the gate, the
// handle reference and the round trip to the service.
//
//     return RunExport("zkPfwGssIsEnabled", hPfw, [&](ServiceCall& call) {
//         if (!pbEnable)
//             return call.Refuse("pbEnable == NULL");
//         return call.Query(PfwApiCode::GssIsEnabled, *pbEnable);
//     });
#pragma once

#include "connection/CatchAll.h"
#include "handles/ApiData.h"
#include "log/Log.h"
#include "wire/PfwPayload.h"

// The gate: the service is installed, it runs, and the handle is open.
PfwStatus PreCheck(void* hPfw);
bool IsValidPfwHandle(void* hPfw);

// Asks the service to start or stop sending events. It has no gate of its own.
PfwStatus EnableEventNotify(void* hPfw, PfwEventMask mask, bool on);

// What the frame logs for one export, in the name of the export's source file.
struct ExportText {
    // "Enter <name>", and "Exit <name> (%d)" unless there is an `exitFormat`, which may take the result.
    constexpr ExportText(const char* exportName, const char* exitFormat = nullptr,
                         LogSite where = LogSite::Here())
        : name(exportName), exit(exitFormat), site(where)
    {}

    const char* name;
    const char* exit;
    LogSite site;
    const wchar_t* invalidHandle = L"Invalid handle (%p)";
    const char* noMemory = "Failed to allocate memory";
};

// One run of an export. The exit line is written when the export got as far as its work: when a request was
// handed to the connection, or it called Finish. An early failure logs its cause instead.
class ServiceCall {
public:
    ServiceCall(const ExportText& text, void* hPfw) : m_text(text), m_hPfw(hPfw) {}

    LogSite Site() const { return m_text.site; }

    // PreCheck, with its failure logged.
    PfwStatus Gate() const;

    PfwStatus Fail(PfwStatus status, LogFormat why, LogArgument auto... arguments) const
    {
        LogError(why, arguments...);
        return status;
    }

    PfwStatus Refuse(LogFormat why, LogArgument auto... arguments) const
    {
        return Fail(PFW_ERR_INVALID_PARAMETER, why, arguments...);
    }

    // For a count whose request would be too long.
    PfwStatus RefuseCount(PfwCount count) const;

    // Marks `status` as the result of the export's work.
    PfwStatus Finish(PfwStatus status);

    // For work that logs its own failure in place of the exit line.
    PfwStatus FinishOnSuccess(PfwStatus status) { return status == PFW_OK ? Finish(status) : status; }

    // Finish, for an exit line that shows the export's answer in place of its result.
    PfwStatus FinishShowing(int answer, PfwStatus status);

    // Any failure of the work becomes `status`, after the exit line has shown the real one.
    void ReportFailureAs(PfwStatus status) { m_failure = status; }

    // The general round trip. `fill(PfwBytes)` writes into the zeroed payload. `read(PfwConstBytes)` copies
    // the outputs from any reply, also a refusal; from one that is too short it copies none and returns
    // false.
    template <typename Fill, typename Read>
    PfwStatus Exchange(PfwApiCode code, std::size_t payloadSize, Fill fill, Read read);

    static constexpr auto kNoInput = [](PfwBytes) {};
    static constexpr auto kNoOutput = [](PfwConstBytes) { return true; };

    PfwStatus Send(PfwApiCode code) { return Exchange(code, 0, kNoInput, kNoOutput); }

    PfwStatus Send(PfwApiCode code, const PfwRecord auto& input) { return Send(code, input, kNoOutput); }

    template <typename Read>
    PfwStatus Send(PfwApiCode code, const PfwRecord auto& input, Read read)
    {
        const auto fill = [&](PfwBytes payload) { WriteRecord(payload, 0, input); };
        return Exchange(code, sizeof input, fill, read);
    }

    // The request is as many zeros as the output has bytes.
    PfwStatus Query(PfwApiCode code, PfwRecord auto& output)
    {
        const auto read = [&](PfwConstBytes payload) { return ReadRecord(payload, 0, output); };
        return Exchange(code, sizeof output, kNoInput, read);
    }

    // A list's request with `room` records; `subject` is what it carries before the count.
    template <typename Read>
    PfwStatus RequestList(PfwApiCode code, const PfwListLayout& layout, PfwCount room, PfwConstBytes subject,
                          Read read);

    // RequestList and ReadList.
    PfwStatus QueryList(PfwApiCode code, const PfwListLayout& layout, void* records, PfwCount& count,
                        PfwConstBytes subject = {});

    // The single steps, for the exports that open and close connections. Each logs its failure.
    CAutoApiData Reference() const;
    PfwMessage NewRequest(PfwApiCode code, std::uint64_t clientId, std::size_t payloadSize = 0) const;
    PfwStatus ResultOf(PfwStatus callStatus, const PfwMessage& reply);

    // The frame's own last step: the exit line, and the export's result.
    PfwStatus Leave(PfwStatus status) const;

private:
    ExportText m_text;
    void* m_hPfw;
    bool m_finished = false;
    std::optional<int> m_shown;
    std::optional<PfwStatus> m_failure;
};

template <typename Fill, typename Read>
PfwStatus ServiceCall::Exchange(PfwApiCode code, std::size_t payloadSize, Fill fill, Read read)
{
    const CAutoApiData handle = Reference();
    if (!handle.IsValid())
        return PFW_ERR_INVALID_HANDLE;
    PfwMessage request = NewRequest(code, handle->clientId, payloadSize);
    if (!request)
        return PFW_ERR_NO_MEMORY;
    fill(request.Payload());

    PfwMessage reply;
    const PfwStatus callStatus = handle->connection.CallPfwService(request, reply);
    const PfwStatus result = ResultOf(callStatus, reply);
    const bool tooShort = callStatus == PFW_OK && reply && !read(PfwConstBytes(reply.Payload()));
    return tooShort && result == PFW_OK ? PFW_ERR_FAILED : result;
}

template <typename Read>
PfwStatus ServiceCall::RequestList(PfwApiCode code, const PfwListLayout& layout, PfwCount room,
                                   PfwConstBytes subject, Read read)
{
    const auto size = PayloadSize(layout.fixedSize, room, layout.recordSize);
    if (!size)
        return RefuseCount(room);
    const auto fill = [&](PfwBytes payload) {
        WriteBytes(payload, 0, subject);
        WriteRecord(payload, layout.countOffset, room);
    };
    return Exchange(code, *size, fill, read);
}

// Runs `body(ServiceCall&)` as an export that needs no gate, or calls Gate itself after other checks.
template <typename Body>
PfwStatus RunUngatedExport(const ExportText& text, void* hPfw, Body body) noexcept
{
    return CatchAll([&] {
        LogTrace({"Enter %s", text.site}, text.name);
        ServiceCall call(text, hPfw);
        return call.Leave(body(call));
    });
}

// Runs `body(ServiceCall&)` as an export, behind the gate.
template <typename Body>
PfwStatus RunExport(const ExportText& text, void* hPfw, Body body) noexcept
{
    return RunUngatedExport(text, hPfw, [&](ServiceCall& call) -> PfwStatus {
        const PfwStatus status = call.Gate();
        return status != PFW_OK ? status : body(call);
    });
}

// For an export that works without the service when it has no handle: only a handle must pass the gate.
template <typename Body>
PfwStatus RunHandleOptionalExport(const ExportText& text, void* hPfw, Body body) noexcept
{
    return hPfw ? RunExport(text, hPfw, body) : RunUngatedExport(text, hPfw, body);
}
