/*
 * Seeds one generator at construction and draws all bytes from it, either through Fill or through
 * the Generate and Context pair handed to mbedTLS.
 */
#include "net/RandomSource.h"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>

struct RandomSource::Contexts {
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context drbg;
};

RandomSource::RandomSource()
    : m_contexts(std::make_unique<Contexts>())
{
    mbedtls_entropy_init(&m_contexts->entropy);
    mbedtls_ctr_drbg_init(&m_contexts->drbg);
    static const unsigned char personal[] = "quorvex stream";
    // The length leaves out the string's closing 0. If seeding fails, m_seeded stays false and
    // Fill refuses without writing.
    m_seeded = mbedtls_ctr_drbg_seed(&m_contexts->drbg, mbedtls_entropy_func, &m_contexts->entropy,
                   personal, sizeof personal - 1) == 0;
}

RandomSource::~RandomSource()
{
    // The generator goes first because it still refers to the entropy context.
    mbedtls_ctr_drbg_free(&m_contexts->drbg);
    mbedtls_entropy_free(&m_contexts->entropy);
}

bool RandomSource::Fill(std::uint8_t* out, std::size_t count)
{
    return m_seeded && mbedtls_ctr_drbg_random(&m_contexts->drbg, out, count) == 0;
}

void* RandomSource::Context()
{
    return &m_contexts->drbg;
}

int RandomSource::Generate(void* context, unsigned char* out, std::size_t count)
{
    return mbedtls_ctr_drbg_random(context, out, count);
}
