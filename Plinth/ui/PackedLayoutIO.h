#pragma once
// The little-endian primitives of the packed layout form: 32-bit integers and floats, strings
// ended by a 0 byte, and counted string lists. The reader works on the bytes of a whole file
// and fails, from then on, at the first value the bytes do not hold completely, so a cut file
// is noticed instead of read as empty values.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PackedReader {
public:
    explicit PackedReader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    bool ReadInt32(std::int32_t& value);
    bool ReadFloat(float& value);
    // The bytes up to the next 0 byte.
    bool ReadBinaryString(std::string& text);
    // A count, then that many strings; a count below 0 or beyond what the bytes can hold fails.
    bool ReadBinaryStringList(std::vector<std::string>& list);

    bool Failed() const { return m_failed; }
    bool AtEnd() const { return m_position >= m_bytes.size(); }
    std::size_t Position() const { return m_position; }

private:
    bool Take(void* out, std::size_t size);

    std::string_view m_bytes;
    std::size_t m_position { 0 };
    bool m_failed { false };
};

class PackedWriter {
public:
    void WriteInt32(std::int32_t value);
    void WriteFloat(float value);
    // The text up to its first 0 byte, then one 0 byte.
    void WriteBinaryString(std::string_view text);
    void WriteBinaryStringList(const std::vector<std::string>& list);

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};
