#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Narrow text is bytes in TextCodePage (UTF-8, 65001, for the whole run). Wide text holds one
// wchar_t per character with its full code point, so characters above U+FFFF survive every
// round trip.
extern uint32_t TextCodePage;
constexpr uint32_t kUtf8CodePage = 65001;

// Conversions in TextCodePage. Only the part before the first NUL converts; undecodable input
// comes out as U+FFFD, and a failure gives an empty result.
std::wstring NarrowToWide(std::string_view narrow);
std::string WideToNarrow(std::wstring_view wide);

// The engine's own UTF-8 codec, independent of the code page. The decoder stops with false at
// the first malformed sequence and keeps the characters decoded before it.
bool Utf8ToWide(std::string_view in, std::wstring& out);
void WideToUtf8(std::wstring_view in, std::string& out);

// Decodes UTF-16 little-endian bytes; surrogate pairs give one character. False at the first low
// surrogate without a high one before it (the characters before it stay in out).
bool Utf16ToWide(const void* data, size_t byteLength, std::wstring& out);

// Byte length of the character that starts at p in NUL-terminated text (0 when the bytes there
// are not a character): TextCodePage's rule.
size_t NextCharLength(const char* p);
// The UTF-8 rule, where variation selectors, skin-tone modifiers and zero-width-joined
// sequences count as part of the character before them.
size_t Utf8CharLength(const char* p);
// The same within a text that need not be NUL-terminated; bytes past its end count as NUL.
size_t Utf8CharLength(std::string_view text);

size_t Utf8BomLength(const char* p);  // 3 for EF BB BF, else 0 (reads at most 3 bytes)
size_t Utf16BomLength(const char* p); // 2 for FF FE, else 0

// Length of the character at a byte position, 0 at or past the end. Every caret and text loop
// steps through text with it.
size_t CharLengthAt(std::string_view text, size_t position);
