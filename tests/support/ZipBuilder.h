#pragma once

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

struct ZipDamage {
    bool badCrc { false };
    int64_t sizeDelta { 0 }; // added to the declared uncompressed size
};

// Where an entry's sizes and CRC are written.
enum class ZipSizes {
    Local,          // in the local header (the central directory, when written, repeats them)
    Descriptor,     // after the data in a signed data descriptor, the local header's fields 0
    CentralOnly,    // in the central directory alone, the local header's fields 0
};

// Builds zip archives in memory for tests and benchmarks: local file headers, each entry stored or
// raw-deflated, optionally damaged; Finish adds the central directory and its end record, as
// every zip writer does.
class ZipBuilder {
public:
    enum Method : uint16_t { Stored = 0, Deflated = 8 };

    void Add(const std::string& name, const std::string& content, Method method = Deflated, ZipDamage damage = {},
        ZipSizes sizes = ZipSizes::Local)
    {
        std::string data = method == Deflated ? Deflate(content) : content;
        uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
        if (damage.badCrc)
            crc ^= 0x5A5A5A5A;
        Record record { name, method, sizes == ZipSizes::Descriptor ? uint16_t(0x8) : uint16_t(0), crc,
            static_cast<uint32_t>(data.size()), static_cast<uint32_t>(static_cast<int64_t>(content.size()) + damage.sizeDelta),
            static_cast<uint32_t>(m_bytes.size()) };
        const bool local = sizes == ZipSizes::Local;
        Put32(m_bytes, 0x04034B50);
        Put16(m_bytes, 20);
        Put16(m_bytes, record.flags);
        Put16(m_bytes, method);
        Put32(m_bytes, 0);
        Put32(m_bytes, local ? crc : 0);
        Put32(m_bytes, local ? record.compressedSize : 0);
        Put32(m_bytes, local ? record.uncompressedSize : 0);
        Put16(m_bytes, static_cast<uint16_t>(name.size()));
        Put16(m_bytes, 0);
        m_bytes += name;
        m_bytes += data;
        if (sizes == ZipSizes::Descriptor) {
            Put32(m_bytes, 0x08074B50);
            Put32(m_bytes, crc);
            Put32(m_bytes, record.compressedSize);
            Put32(m_bytes, record.uncompressedSize);
        }
        m_records.push_back(std::move(record));
    }

    // Appends the central directory of every entry added so far and the end record.
    void Finish()
    {
        std::string directory;
        for (const Record& r : m_records) {
            Put32(directory, 0x02014B50);
            Put16(directory, 20);
            Put16(directory, 20);
            Put16(directory, r.flags);
            Put16(directory, r.method);
            Put32(directory, 0);
            Put32(directory, r.crc);
            Put32(directory, r.compressedSize);
            Put32(directory, r.uncompressedSize);
            Put16(directory, static_cast<uint16_t>(r.name.size()));
            Put16(directory, 0);
            Put16(directory, 0);
            Put16(directory, 0);
            Put16(directory, 0);
            Put32(directory, 0);
            Put32(directory, r.offset);
            directory += r.name;
        }
        const uint32_t start = static_cast<uint32_t>(m_bytes.size());
        m_bytes += directory;
        Put32(m_bytes, 0x06054B50);
        Put16(m_bytes, 0);
        Put16(m_bytes, 0);
        Put16(m_bytes, static_cast<uint16_t>(m_records.size()));
        Put16(m_bytes, static_cast<uint16_t>(m_records.size()));
        Put32(m_bytes, static_cast<uint32_t>(directory.size()));
        Put32(m_bytes, start);
        Put16(m_bytes, 0);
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
    struct Record {
        std::string name;
        uint16_t method;
        uint16_t flags;
        uint32_t crc;
        uint32_t compressedSize;
        uint32_t uncompressedSize;
        uint32_t offset;
    };

    static void Put16(std::string& out, uint16_t v)
    {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    }
    static void Put32(std::string& out, uint32_t v)
    {
        Put16(out, static_cast<uint16_t>(v & 0xFFFF));
        Put16(out, static_cast<uint16_t>(v >> 16));
    }

    std::string m_bytes;
    std::vector<Record> m_records;
};
