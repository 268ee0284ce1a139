#include "Plinth/ui/PackedLayoutIO.h"

#include "Plinth/base/ByteOrder.h"

#include <bit>
#include <cstring>

bool PackedReader::Take(void* out, std::size_t size)
{
    if (m_failed || m_bytes.size() - m_position < size) {
        m_failed = true;
        return false;
    }
    std::memcpy(out, m_bytes.data() + m_position, size);
    m_position += size;
    return true;
}

bool PackedReader::ReadInt32(std::int32_t& value)
{
    std::uint8_t bytes[4];
    if (!Take(bytes, sizeof bytes))
        return false;
    value = static_cast<std::int32_t>(LoadLittleEndian32(bytes));
    return true;
}

bool PackedReader::ReadFloat(float& value)
{
    std::uint8_t bytes[4];
    if (!Take(bytes, sizeof bytes))
        return false;
    value = std::bit_cast<float>(LoadLittleEndian32(bytes));
    return true;
}

bool PackedReader::ReadBinaryString(std::string& text)
{
    if (m_failed)
        return false;
    const std::size_t end = m_bytes.find('\0', m_position);
    if (end == std::string_view::npos) {
        m_failed = true;
        return false;
    }
    text.assign(m_bytes.substr(m_position, end - m_position));
    m_position = end + 1;
    return true;
}

bool PackedReader::ReadBinaryStringList(std::vector<std::string>& list)
{
    std::int32_t count = 0;
    if (!ReadInt32(count))
        return false;
    // Each string takes at least its 0 byte.
    if (count < 0 || static_cast<std::size_t>(count) > m_bytes.size() - m_position) {
        m_failed = true;
        return false;
    }
    list.resize(static_cast<std::size_t>(count));
    for (std::string& text : list) {
        if (!ReadBinaryString(text))
            return false;
    }
    return true;
}

void PackedWriter::WriteInt32(std::int32_t value)
{
    std::uint8_t bytes[4];
    StoreLittleEndian32(bytes, static_cast<std::uint32_t>(value));
    m_bytes.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void PackedWriter::WriteFloat(float value)
{
    WriteInt32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
}

void PackedWriter::WriteBinaryString(std::string_view text)
{
    m_bytes.append(text.substr(0, text.find('\0')));
    m_bytes.push_back('\0');
}

void PackedWriter::WriteBinaryStringList(const std::vector<std::string>& list)
{
    WriteInt32(static_cast<std::int32_t>(list.size()));
    for (const std::string& text : list)
        WriteBinaryString(text);
}
