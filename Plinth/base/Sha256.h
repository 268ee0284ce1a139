#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// SHA-256 (FIPS 180-4).
class Sha256 {
public:
    Sha256();

    void Update(const void* bytes, size_t length);
    // Writes the 32-byte result; the hasher starts afresh afterwards.
    void Final(uint8_t digest[32]);

private:
    void Reset();
    void Compress(const uint8_t* blocks, size_t count);

    uint64_t m_compressed { 0 };
    size_t m_waiting { 0 };
    // Two blocks, so that the final padding may span both.
    uint8_t m_buffer[128] {};
    uint32_t m_state[8] {};
};

// 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view text);
