#pragma once
// Cryptographic random bytes: mbedTLS CTR_DRBG seeded from the system entropy source. Not shared
// between threads; each owner keeps its own.

#include <cstddef>
#include <cstdint>
#include <memory>

class RandomSource {
public:
    RandomSource();
    ~RandomSource();

    RandomSource(const RandomSource&) = delete;
    RandomSource& operator=(const RandomSource&) = delete;

    bool IsSeeded() const { return m_seeded; }
    bool Fill(std::uint8_t* out, std::size_t count);

    // For mbedTLS configuration: mbedtls_ctr_drbg_random with this context.
    void* Context();
    static int Generate(void* context, unsigned char* out, std::size_t count);

private:
    struct Contexts;
    std::unique_ptr<Contexts> m_contexts;
    bool m_seeded { false };
};
