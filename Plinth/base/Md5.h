#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// MD5 (RFC 1321). Used only for the request checksums that the services expect, never to
// protect anything.
struct Md5Context {
    uint64_t bitCount { 0 };
    uint32_t state[4] {};
    uint8_t block[64] {};
    uint8_t digest[16] {};
};

void Md5Init(Md5Context& context);
void Md5Update(Md5Context& context, const void* bytes, size_t length);
// Leaves the 16-byte result in context.digest.
void Md5Final(Md5Context& context);

// 32 lower-case hexadecimal digits.
std::string Md5Hex(const void* bytes, size_t length);
// False when the file cannot be read; otherwise `hex` holds the file's 32-digit digest.
bool Md5FileHex(const std::string& path, std::string& hex);
