// What all exports that ask the service have in common, checked for every row of ServiceExportTable.cpp.
#include "api/pfw/exports/ServiceExport.h"

#include "support/ApiModule.h"
#include "support/LogCapture.h"
#include "support/OpenHandleFixture.h"

#include <set>

using StandIn::Bytes;
using StandIn::kHeaderSize;

namespace {

constexpr PfwStatus kRefusal = -77;

// The row with a NULL in place of each of the chosen arguments in turn.
std::vector<std::pair<ServiceExport, Argument>> WithNull(bool (*chosen)(const Argument&))
{
    std::vector<std::pair<ServiceExport, Argument>> cases;
    for (const ServiceExport& row : ServiceExports()) {
        for (size_t i = 0; i < row.arguments.size(); ++i) {
            if (!chosen(row.arguments[i]))
                continue;
            ServiceExport& changed = cases.emplace_back(row, row.arguments[i]).first;
            changed.arguments[i] = 0;
            changed.name += " without argument " + std::to_string(i + 2);
        }
    }
    return cases;
}

class ServiceExportCall : public OpenHandleFixture {
protected:
    enum class Outputs { Written, Untouched };

    // Calls the export with fenced buffers, and checks them and their fences afterwards.
    PfwStatus Call(const ServiceExport& row, void* handle, Outputs outputs)
    {
        const Bytes fence(32, 0xEE);
        std::vector<Bytes> buffers;
        std::vector<uint64_t> values;
        buffers.reserve(row.arguments.size());
        for (const Argument& argument : row.arguments) {
            uint8_t* const start =
                buffers.emplace_back(fence + argument.before + fence).Data() + fence.Size();
            values.push_back(argument.IsPointer() ? reinterpret_cast<uint64_t>(start) : argument.number);
        }

        m_service.ClearRecord();
        m_log.Clear();
        const PfwStatus status = row.call(handle, values);

        for (size_t i = 0; i < buffers.size(); ++i) {
            const Argument& argument = row.arguments[i];
            const Bytes& expected = outputs == Outputs::Written ? argument.after : argument.before;
            EXPECT_EQ(buffers[i], fence + expected + fence) << "argument " << i + 2;
        }
        return status;
    }

    // The service replies with `result`, which the library takes for `outcome`.
    void ExpectRoundTrip(const ServiceExport& row, PfwStatus result, PfwStatus outcome, Outputs outputs)
    {
        SCOPED_TRACE(row.name);
        m_service.AnswerWith(row.code, result, row.reply.Slice(kHeaderSize));
        EXPECT_EQ(Call(row, m_handle, outputs), outcome == PFW_OK ? PFW_OK : row.failure.value_or(outcome));

        ASSERT_EQ(m_service.Messages().size(), 1u);
        EXPECT_EQ(LastRequest(),
                  Request(row.code, row.request.Size()).Put(kHeaderSize, row.request.Slice(kHeaderSize)));

        std::string exit = "Exit " + row.loggedName + row.exitEnding;
        if (const size_t number = exit.find("%d"); number != std::string::npos)
            exit.replace(number, 2, std::to_string(outcome));
        EXPECT_TRUE(m_log.Has(kTraceTag, "Enter " + row.loggedName, row.file));
        EXPECT_TRUE(m_log.Has(kTraceTag, exit, row.file));
    }

    void ExpectEarlyFailure(const ServiceExport& row, void* handle, PfwStatus status,
                            const std::string& cause)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Call(row, handle, Outputs::Untouched), status);
        EXPECT_TRUE(m_service.Messages().empty());
        if (!cause.empty()) {
            EXPECT_TRUE(m_log.Has(kErrorTag, cause, row.file));
        }
        for (const std::string& line : m_log.Messages())
            EXPECT_FALSE(line.starts_with("Exit " + row.loggedName)) << line;
    }

    LogCapture m_log;
};

TEST_F(ServiceExportCall, SendsItsRequestAndHandsOutTheReply)
{
    std::set<uint32_t> codes;
    for (const ServiceExport& row : ServiceExports()) {
        ExpectRoundTrip(row, PFW_OK, PFW_OK, Outputs::Written);
        codes.insert(row.code);
    }

    // No row is missing: the other codes are those of handles and events, and two that are never sent.
    codes.insert({0, 1, 2, 13, 17, 63});
    EXPECT_EQ(codes.size(), 74u);
}

TEST_F(ServiceExportCall, PassesARefusalOnWithItsOutputs)
{
    for (const ServiceExport& row : ServiceExports())
        ExpectRoundTrip(row, kRefusal, kRefusal, Outputs::Written);
}

TEST_F(ServiceExportCall, ReportsAFailedCallAndWritesNothing)
{
    for (const ServiceExport& row : ServiceExports())
        ExpectRoundTrip(row, StandIn::kResultUnknownClient, PFW_ERR_CONNECTION, Outputs::Untouched);
}

TEST_F(ServiceExportCall, WritesNothingFromAReplyThatIsTooShort)
{
    for (ServiceExport& row : ServiceExports()) {
        if (row.reply.Size() == kHeaderSize)
            continue;
        row.reply.Resize(row.reply.Size() - 1);
        ExpectRoundTrip(row, PFW_OK, PFW_ERR_FAILED, Outputs::Untouched);
        row.reply.Resize(kHeaderSize);
        ExpectRoundTrip(row, PFW_OK, PFW_ERR_FAILED, Outputs::Untouched);
        ExpectRoundTrip(row, kRefusal, kRefusal, Outputs::Untouched);
    }
}

TEST_F(ServiceExportCall, RefusesNullForAnArgumentItNeeds)
{
    for (const auto& [row, missing] :
         WithNull([](const Argument& each) { return each.whenNull.has_value(); }))
        ExpectEarlyFailure(row, m_handle, PFW_ERR_INVALID_PARAMETER, missing.whenNull.value_or(""));
}

TEST_F(ServiceExportCall, GivesTheSizeAloneWithoutABuffer)
{
    for (const auto& [row, missing] : WithNull([](const Argument& each) { return each.optional; }))
        ExpectRoundTrip(row, PFW_OK, PFW_OK, Outputs::Written);
}

TEST_F(ServiceExportCall, RefusesACountWhoseRequestWouldBeTooLong)
{
    // The second is small in its low half, the third once it is multiplied by an even record size.
    for (const uint64_t count : {0x80000000ULL, 0x100000001ULL, 0x8000000000000001ULL}) {
        for (ServiceExport& row : ServiceExports()) {
            const auto found = std::ranges::find_if(row.arguments, &Argument::isCount);
            if (found == row.arguments.end())
                continue;
            found->number = count;
            if (found->IsPointer())
                found->before = Bytes::Of(count);
            ExpectEarlyFailure(row, m_handle, PFW_ERR_INVALID_PARAMETER, "");
        }
    }
}

TEST_F(ServiceExportCall, ReportsARequestThatItCannotAllocateAsJustThat)
{
    const ImportPatch noMemory(
        "calloc", [](size_t, size_t) -> void* { return nullptr; }, ApiModule());
    for (const ServiceExport& row : ServiceExports()) {
        const bool ownWording = row.name == "zkPfwRulGetRuleSetIndex";
        ExpectEarlyFailure(row, m_handle, PFW_ERR_NO_MEMORY,
                           ownWording ? "Memory allocation failure" : "Failed to allocate memory");
    }
}

TEST_F(ServiceExportCall, PassesTheGateFirst)
{
    m_service.Stop();
    for (const ServiceExport& row : ServiceExports())
        ExpectEarlyFailure(row, m_handle, PFW_ERR_NOT_RUNNING, "PreCheck error (-10008)");
}

} // namespace
