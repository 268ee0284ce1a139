#pragma once
// The member service's body encryption, kept exactly as its peers expect it: AES-128 in CBC mode
// with PKCS#7 padding, under a key and chaining block that both sides take from the SHA-256 hex
// digest of the transaction code (its first key-length characters and its last 16), written in
// URL-safe Base64 without padding. The key follows from the transaction code alone: it keeps the
// body from casual view, not from anyone who knows the scheme; the connection's TLS protects it.
#include <string>
#include <string_view>

// What a transaction code gives: the AES key, the chaining block and the checksum suffix (the
// digest's first 32 characters). Made when needed and never kept.
struct DataTransKeys {
    std::string key;
    std::string chain;
    std::string checksumSuffix;
};

DataTransKeys DeriveDataTransKeys(std::string_view code, int keyLength);

// The encrypted, encoded text of the body; empty when it cannot be encrypted.
std::string EncryptDataTrans(std::string_view code, std::string_view body, int keyLength);

// The body of an encrypted text: Base64 of either alphabet (pad characters and line breaks
// allowed), decrypted, its padding checked and removed. False when any step fails.
bool DecryptDataTrans(std::string_view code, std::string_view text, std::string& body, int keyLength);
