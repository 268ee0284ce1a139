#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// SHA-1 (FIPS 180-4) as a reusable hasher: Update any number of times, Final once, then read
// the result; Reset before hashing again.
class Sha1 {
public:
    enum ReportType : int {
        kReportHexSpaced = 0,   // "A9 99 3E ..."
        kReportDecimal = 1,     // "169 153 62 ..."
        kReportHex = 2,         // "A9993E..."
    };

    Sha1();
    ~Sha1();
    Sha1(const Sha1&) = delete;
    Sha1& operator=(const Sha1&) = delete;

    void Reset();
    void Update(const void* bytes, size_t length);
    // Computes the result, then wipes the chaining state and the buffered input.
    void Final();

    // Copies the 20-byte result; false for a null destination.
    bool CopyDigest(uint8_t* destination) const;
    // False for an unknown type, a null buffer or one too small for the text and its end mark.
    bool ReportHash(char* output, size_t size, int type) const;
    bool ReportHash(std::string& output, int type) const;

    // Feeds a whole file; false when it cannot be opened or read. Final is left to the caller.
    bool UpdateFromFile(const char* path);

private:
    void Transform(const uint8_t* block);

    uint32_t m_state[5] {};
    uint64_t m_bitCount { 0 };
    uint8_t m_buffer[64] {};
    uint8_t m_digest[20] {};
    uint32_t m_work[16] {};
};
