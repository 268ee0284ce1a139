#include "data/DataTransCipher.h"

#include "Plinth/base/Base64.h"
#include "Plinth/base/CRijndael.h"
#include "Plinth/base/Sha256.h"

#include <cstdint>

namespace {

constexpr int kBlockSize = 16;
constexpr size_t kChecksumSuffixLength = 32;

bool MakeCipher(CRijndael& cipher, std::string_view code, int keyLength)
{
    const DataTransKeys keys = DeriveDataTransKeys(code, keyLength);
    if (keys.key.size() != static_cast<size_t>(keyLength) || keys.chain.size() != kBlockSize)
        return false;
    return cipher.MakeKey(reinterpret_cast<const uint8_t*>(keys.key.data()),
        reinterpret_cast<const uint8_t*>(keys.chain.data()), keyLength, kBlockSize);
}

} // namespace

DataTransKeys DeriveDataTransKeys(std::string_view code, int keyLength)
{
    const std::string digest = Sha256Hex(code);
    DataTransKeys keys;
    if (keyLength > 0 && static_cast<size_t>(keyLength) <= digest.size())
        keys.key = digest.substr(0, static_cast<size_t>(keyLength));
    keys.chain = digest.substr(digest.size() - kBlockSize);
    keys.checksumSuffix = digest.substr(0, kChecksumSuffixLength);
    return keys;
}

std::string EncryptDataTrans(std::string_view code, std::string_view body, int keyLength)
{
    CRijndael cipher;
    if (body.empty() || !MakeCipher(cipher, code, keyLength))
        return {};
    std::string encrypted;
    if (cipher.Encrypt(body.data(), body.size(), encrypted, CRijndael::CBC) == CRijndael::kFailed)
        return {};
    return Base64Encode(encrypted.data(), encrypted.size());
}

bool DecryptDataTrans(std::string_view code, std::string_view text, std::string& body, int keyLength)
{
    const std::string bytes = Base64Decode(text);
    CRijndael cipher;
    if (bytes.empty() || !MakeCipher(cipher, code, keyLength))
        return false;
    return cipher.Decrypt(bytes.data(), bytes.size(), body, CRijndael::CBC);
}
