#include "log/DebugLog.h"

#include "text/CodePage.h"
#include "text/ZkComn_String.h"

#include <algorithm>

namespace ZkCommon {

bool DebugLog::DumpMemory(const char* file, std::uint32_t line, DebugLogLevel level, const void* data,
                          std::size_t size)
{
    Synchronize::SingleLock lock(m_outputLock);
    return IfAccepted(level, [&] {
        std::string warning;
        if (size > kMaxDumpSize)
            String::Format(warning, "??? size too big, dump %d bytes only!", static_cast<int>(kMaxDumpSize));
        std::string rows;
        return AppendHexDump(rows, data, std::min(size, kMaxDumpSize)) &&
               WriteLine(file, line, level, ToWide(">>> dump memory" + warning), ToWide(rows));
    });
}

bool DebugLog::AppendHexDump(std::string& out, const void* data, std::size_t size)
{
    constexpr std::size_t kBytesPerRow = 16;
    std::string rows;
    if (!HexDump(rows, data, size, kBytesPerRow))
        return false;
    out += rows;
    return true;
}

bool DebugLog::HexDump(std::string& out, const void* data, std::size_t size, std::size_t bytesPerRow)
{
    if (bytesPerRow == 0)
        return false;
    const auto* bytes = static_cast<const BYTE*>(data);
    try {
        for (std::size_t row = 0; row <= size; row += bytesPerRow) {
            std::string characters(bytesPerRow, ' ');
            for (std::size_t column = 0; column < bytesPerRow; ++column) {
                std::string cell = "   ";
                if (row + column < size) {
                    const BYTE byte = bytes[row + column];
                    String::Format(cell, " %02x", byte);
                    characters[column] = byte >= ' ' && byte <= '~' ? static_cast<char>(byte) : '.';
                }
                out += cell;
            }
            out += "   " + characters + "\r\n";
        }
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace ZkCommon
