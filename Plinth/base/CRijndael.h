#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The Rijndael block cipher: AES (FIPS 197) with 16-byte blocks and 16-, 24- or 32-byte keys,
// and the wider Rijndael with 24- and 32-byte blocks. The member service's bodies use CBC with
// a 16-byte key and chaining block. The chaining block carries over from one call to the next.
class CRijndael {
public:
    enum Mode : int { ECB = 0, CBC = 1, CFB = 2 };
    // What Encrypt returns when it cannot encrypt.
    static constexpr size_t kFailed = ~size_t { 0 };

    CRijndael();
    virtual ~CRijndael();
    CRijndael(const CRijndael&) = delete;
    CRijndael& operator=(const CRijndael&) = delete;

    // Expands the key and sets the chaining block (blockSize bytes). False, and no key, for a
    // key length or block size other than 16, 24 or 32.
    bool MakeKey(const uint8_t* key, const uint8_t* chain, int keyLength, int blockSize);

    // ECB and CBC pad the bytes to whole blocks by the PKCS#7 rule (a whole block of pad bytes
    // when the length is already a multiple) and need at least one byte; CFB takes a whole
    // number of blocks and adds nothing. `out` receives the ciphertext; the result is its
    // length, or kFailed (and `out` untouched) without a key or for an unusable length.
    size_t Encrypt(const void* bytes, size_t length, std::string& out, int mode);

    // The length must be a whole, non-zero number of blocks. ECB and CBC check and strip the
    // PKCS#7 padding, so `out` holds exactly the plaintext; CFB output is left as decrypted.
    // False (and `out` untouched) without a key, for an unusable length or for bad padding.
    bool Decrypt(const void* bytes, size_t length, std::string& out, int mode);

    // One block in place or from `in` to `out` (block size bytes each).
    void EncryptBlock(const uint8_t* in, uint8_t* out) const;
    void DecryptBlock(const uint8_t* in, uint8_t* out) const;

    int BlockSize() const { return m_blockSize; }

private:
    void EncryptBlock16(const uint8_t* in, uint8_t* out) const;
    void DecryptBlock16(const uint8_t* in, uint8_t* out) const;
    void EncryptBlockGeneric(const uint8_t* in, uint8_t* out) const;
    void DecryptBlockGeneric(const uint8_t* in, uint8_t* out) const;
    bool UsableLength(size_t length) const;

    static constexpr int kMaxRounds = 14;
    static constexpr int kMaxBlockWords = 8;

    bool m_keyReady { false };
    uint32_t m_encryptKeys[(kMaxRounds + 1) * kMaxBlockWords] {};
    uint32_t m_decryptKeys[(kMaxRounds + 1) * kMaxBlockWords] {};
    int m_keyLength { 0 };
    int m_blockSize { 0 };
    int m_rounds { 0 };
    uint8_t m_initialChain[32] {};
    uint8_t m_chain[32] {};
};
