#include "Plinth/base/Base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr uint8_t kNotInAlphabet = 0xFF;

// The inverse of the alphabet, so decoding costs one look-up per character.
constexpr std::array<uint8_t, 256> kIndexOf = [] {
    std::array<uint8_t, 256> table {};
    table.fill(kNotInAlphabet);
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
    return table;
}();

} // namespace

const std::string_view Base64Alphabet = kAlphabet;

std::string Base64EncodeToString(const void* bytes, size_t length)
{
    const auto* in = static_cast<const uint8_t*>(bytes);
    std::string out;
    if (length == 0 || in == nullptr)
        return out;
    out.reserve((length + 2) / 3 * 4);

    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const uint32_t group = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        out += Base64Alphabet[group >> 18];
        out += Base64Alphabet[(group >> 12) & 63];
        out += Base64Alphabet[(group >> 6) & 63];
        out += Base64Alphabet[group & 63];
    }
    const size_t rest = length - i;
    if (rest > 0) {
        const uint32_t group = (uint32_t(in[i]) << 16) | (rest == 2 ? uint32_t(in[i + 1]) << 8 : 0);
        out += Base64Alphabet[group >> 18];
        out += Base64Alphabet[(group >> 12) & 63];
        out += rest == 2 ? Base64Alphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64Encode(const void* bytes, size_t length)
{
    std::string text = Base64EncodeToString(bytes, length);
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    for (char& c : text) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return text;
}

std::string Base64DecodeToString(std::string_view text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);

    uint32_t group = 0;
    int count = 0;
    for (char c : text) {
        const uint8_t index = kIndexOf[static_cast<uint8_t>(c)];
        if (index == kNotInAlphabet)
            break;
        group = (group << 6) | index;
        if (++count == 4) {
            out += static_cast<char>(group >> 16);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // A final group of k characters carries k - 1 whole bytes; a lone character carries none.
    if (count == 2) {
        out += static_cast<char>(group >> 4);
    } else if (count == 3) {
        out += static_cast<char>(group >> 10);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

std::string Base64Decode(std::string_view text)
{
    std::string standard;
    standard.reserve(text.size() + 3);
    for (char c : text) {
        if (c == '\r' || c == '\n')
            continue;
        standard += c == '-' ? '+' : c == '_' ? '/' : c;
    }
    while (standard.size() % 4 != 0)
        standard += '=';
    return Base64DecodeToString(standard);
}
