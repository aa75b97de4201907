#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace StandIn {

// A message or record, written and read by offset: Bytes(96).U32(88, 0x200).U8(92, 1).
// An offset beyond the end throws.
class Bytes {
public:
    Bytes() = default;
    explicit Bytes(size_t size, uint8_t fill = 0) : m_bytes(size, fill) {}

    static Bytes From(const void* data, size_t size) { return Bytes(size).Raw(0, data, size); }

    template <typename Record>
    static Bytes Of(const Record& record)
    {
        return From(&record, sizeof record);
    }

    // Non-zero bytes without a short period, so that a copy from the wrong offset shows.
    static Bytes Pattern(size_t size, uint32_t seed = 1)
    {
        Bytes bytes(size);
        for (uint8_t& byte : bytes.m_bytes) {
            seed = seed * 1664525 + 1013904223;
            byte = static_cast<uint8_t>((seed >> 16) % 255 + 1);
        }
        return bytes;
    }

    size_t Size() const { return m_bytes.size(); }
    const uint8_t* Data() const { return m_bytes.data(); }
    uint8_t* Data() { return m_bytes.data(); }

    Bytes& U8(size_t at, uint8_t value) { return Raw(at, &value, sizeof value); }
    Bytes& U16(size_t at, uint16_t value) { return Raw(at, &value, sizeof value); }
    Bytes& U32(size_t at, uint32_t value) { return Raw(at, &value, sizeof value); }
    Bytes& U64(size_t at, uint64_t value) { return Raw(at, &value, sizeof value); }
    Bytes& I32(size_t at, int32_t value) { return Raw(at, &value, sizeof value); }
    Bytes& Put(size_t at, const Bytes& other) { return Raw(at, other.Data(), other.Size()); }

    // Neither writes a terminator.
    Bytes& Text(size_t at, std::string_view text) { return Raw(at, text.data(), text.size()); }
    Bytes& Text(size_t at, std::wstring_view text)
    {
        return Raw(at, text.data(), text.size() * sizeof(wchar_t));
    }

    Bytes& Raw(size_t at, const void* data, size_t size)
    {
        Check(at, size);
        std::copy_n(static_cast<const uint8_t*>(data), size, Data() + at);
        return *this;
    }

    Bytes& Resize(size_t size)
    {
        m_bytes.resize(size);
        return *this;
    }

    uint8_t U8At(size_t at) const { return As<uint8_t>(at); }
    uint16_t U16At(size_t at) const { return As<uint16_t>(at); }
    uint32_t U32At(size_t at) const { return As<uint32_t>(at); }
    uint64_t U64At(size_t at) const { return As<uint64_t>(at); }
    int32_t I32At(size_t at) const { return As<int32_t>(at); }

    template <typename Record>
    Record As(size_t at = 0) const
    {
        Check(at, sizeof(Record));
        Record record;
        std::memcpy(&record, Data() + at, sizeof record);
        return record;
    }

    Bytes Slice(size_t at) const { return Slice(at, Size() - at); }
    Bytes Slice(size_t at, size_t size) const
    {
        Check(at, size);
        return From(Data() + at, size);
    }

    bool operator==(const Bytes&) const = default;

    friend Bytes operator+(Bytes left, const Bytes& right)
    {
        const size_t end = left.Size();
        left.Resize(end + right.Size()).Put(end, right);
        return left;
    }

    // Rows of 16 under their decimal offset; rows of zeros are left out.
    friend std::ostream& operator<<(std::ostream& out, const Bytes& bytes)
    {
        constexpr size_t kRow = 16;
        out << bytes.Size() << " bytes";
        for (size_t at = 0; at < bytes.Size(); at += kRow) {
            const Bytes row = bytes.Slice(at, std::min<size_t>(kRow, bytes.Size() - at));
            if (row == Bytes(row.Size()))
                continue;
            out << '\n' << at << ':';
            for (const uint8_t byte : row.m_bytes)
                out << ' ' << "0123456789abcdef"[byte >> 4] << "0123456789abcdef"[byte & 0xF];
        }
        return out;
    }

private:
    void Check(size_t at, size_t size) const
    {
        if (at > Size() || size > Size() - at)
            throw std::out_of_range("offset beyond the end of the bytes");
    }

    std::vector<uint8_t> m_bytes;
};

} // namespace StandIn
