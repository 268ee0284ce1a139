#include "Plinth/base/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>

namespace {

constexpr size_t kBufferSize = 16384;
constexpr int kDetectZlibOrGzip = 15 + 32;
constexpr int kGzipWrapper = 15 + 16;

// zlib counts input in 32-bit units; this hands a large buffer over in pieces.
class InputFeeder {
public:
    InputFeeder(z_stream& stream, const void* data, size_t length)
        : m_stream(stream), m_next(static_cast<const Bytef*>(data)), m_left(length) { }

    void Refill()
    {
        if (m_stream.avail_in != 0 || m_left == 0)
            return;
        const size_t chunk = std::min<size_t>(m_left, UINT_MAX);
        m_stream.next_in = const_cast<Bytef*>(m_next);
        m_stream.avail_in = static_cast<uInt>(chunk);
        m_next += chunk;
        m_left -= chunk;
    }
    bool Exhausted() const { return m_stream.avail_in == 0 && m_left == 0; }
    // Whether the unread input begins with a gzip member's magic bytes.
    bool AtGzipMember()
    {
        Refill();
        if (m_stream.avail_in >= 2)
            return m_stream.next_in[0] == 0x1F && m_stream.next_in[1] == 0x8B;
        return m_stream.avail_in == 1 && m_left > 0 && m_stream.next_in[0] == 0x1F && m_next[0] == 0x8B;
    }

private:
    z_stream& m_stream;
    const Bytef* m_next { nullptr };
    size_t m_left { 0 };
};

} // namespace

bool GzipInflate(const void* data, size_t length, std::vector<uint8_t>& out, size_t outputLimit)
{
    z_stream stream {};
    if (inflateInit2(&stream, kDetectZlibOrGzip) != Z_OK)
        return false;

    InputFeeder input(stream, data, length);
    const bool gzip = input.AtGzipMember();
    std::array<uint8_t, kBufferSize> buffer;
    size_t produced = 0;
    bool complete = false;
    for (;;) {
        input.Refill();
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        const int rc = inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            break; // damaged data, a dictionary we do not have, or no memory
        const size_t have = buffer.size() - stream.avail_out;
        if (have > outputLimit - produced)
            break;
        out.insert(out.end(), buffer.data(), buffer.data() + have);
        produced += have;
        if (rc == Z_STREAM_END) {
            // A gzip stream may hold several members one after the other (RFC 1952); each is read.
            if (gzip && input.AtGzipMember() && inflateReset(&stream) == Z_OK)
                continue;
            complete = true;
            break;
        }
        // Output space left over with all input consumed: the stream was cut short.
        if (have < buffer.size() && input.Exhausted())
            break;
    }
    inflateEnd(&stream);
    return complete;
}

bool GzipDeflate(const void* data, size_t length, std::vector<uint8_t>& out)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWrapper, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;

    InputFeeder input(stream, data, length);
    std::array<uint8_t, kBufferSize> buffer;
    bool complete = false;
    for (;;) {
        input.Refill();
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        const int rc = deflate(&stream, input.Exhausted() ? Z_FINISH : Z_NO_FLUSH);
        if (rc == Z_STREAM_ERROR)
            break;
        out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
        if (rc == Z_STREAM_END) {
            complete = true;
            break;
        }
    }
    deflateEnd(&stream);
    return complete;
}
