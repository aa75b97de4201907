#include "support/LogCapture.h"

#include "log/DebugLogFunctions.h"
#include "text/CodePage.h"

#include <stdexcept>

namespace {

// "<date> <time> <process>:<thread> <tag> <<module>> <message> - <file>(<line>)\r\n"
LogEntry Parse(const std::wstring& wideLine)
{
    constexpr std::size_t kTagLength = 3;
    const std::string line = ZkCommon::Encode(CP_UTF8, wideLine).value();
    const std::size_t tagEnd = line.find(" <");
    const std::size_t message = line.find("> ") + 2;
    const std::size_t messageEnd = line.rfind(" - ");
    const std::size_t file = messageEnd + 3;
    return {line.substr(tagEnd - kTagLength, kTagLength), line.substr(message, messageEnd - message),
            line.substr(file, line.rfind('(') - file)};
}

} // namespace

std::ostream& operator<<(std::ostream& out, const LogEntry& entry)
{
    return out << entry.tag << ' ' << entry.message << " - " << entry.file;
}

LogCapture::LogCapture()
{
    if (!ZkCommon::DebugLogInitialize(ZkCommon::ToAnsi(BesideHost("").native()).c_str(), "ZkPfw.ini", "Test"))
        throw std::runtime_error("cannot start the log");
}

LogCapture::~LogCapture()
{
    ZkCommon::DebugLogUninitialize();
}

std::vector<LogEntry> LogCapture::Lines() const
{
    std::vector<LogEntry> entries;
    for (const std::wstring& line : m_recorder.Lines())
        entries.push_back(Parse(line));
    return entries;
}

std::vector<std::string> LogCapture::Messages(std::string_view tag) const
{
    std::vector<std::string> messages;
    for (const LogEntry& entry : Lines()) {
        if (tag.empty() || entry.tag == tag)
            messages.push_back(entry.message);
    }
    return messages;
}

testing::AssertionResult LogCapture::Has(std::string_view tag, std::string_view message,
                                         std::string_view file) const
{
    testing::AssertionResult missing = testing::AssertionFailure() << "the log has:";
    for (const LogEntry& entry : Lines()) {
        if (entry.tag == tag && entry.message == message && (file.empty() || entry.file == file))
            return testing::AssertionSuccess() << entry;
        missing << "\n  " << entry;
    }
    return missing;
}
