#pragma once

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>

struct ZipDamage {
    bool badCrc { false };
    int64_t sizeDelta { 0 }; // added to the declared uncompressed size
};

// Builds zip archives in memory for tests and benchmarks: local file headers with the sizes in
// them, each entry stored or raw-deflated, optionally damaged.
class ZipBuilder {
public:
    enum Method : uint16_t { Stored = 0, Deflated = 8 };

    void Add(const std::string& name, const std::string& content, Method method = Deflated, ZipDamage damage = {})
    {
        std::string data = method == Deflated ? Deflate(content) : content;
        uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
        if (damage.badCrc)
            crc ^= 0x5A5A5A5A;
        Put32(0x04034B50);
        Put16(20);
        Put16(0);
        Put16(method);
        Put32(0);
        Put32(crc);
        Put32(static_cast<uint32_t>(data.size()));
        Put32(static_cast<uint32_t>(static_cast<int64_t>(content.size()) + damage.sizeDelta));
        Put16(static_cast<uint16_t>(name.size()));
        Put16(0);
        m_bytes += name;
        m_bytes += data;
    }

    const std::string& Bytes() const { return m_bytes; }

    void Save(const std::string& path) const { std::ofstream(path, std::ios::binary) << m_bytes; }

    static std::string Deflate(const std::string& content)
    {
        z_stream stream {};
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        std::string out(deflateBound(&stream, static_cast<uLong>(content.size())), '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
        stream.avail_in = static_cast<uInt>(content.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FINISH);
        out.resize(stream.total_out);
        deflateEnd(&stream);
        return out;
    }

private:
    void Put16(uint16_t v)
    {
        m_bytes += static_cast<char>(v & 0xFF);
        m_bytes += static_cast<char>(v >> 8);
    }
    void Put32(uint32_t v)
    {
        Put16(static_cast<uint16_t>(v & 0xFFFF));
        Put16(static_cast<uint16_t>(v >> 16));
    }

    std::string m_bytes;
};
