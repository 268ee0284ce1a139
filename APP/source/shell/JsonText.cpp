/*
 * Escapes text for JSON in two passes: JsonEscape first, then a scan for control bytes still raw.
 */
#include "shell/JsonText.h"

#include "Plinth/base/JsonDocument.h"

#include <cstdio>

std::string JsonStringText(std::string_view text)
{
    const std::string escaped = JsonEscape(text);
    std::string out;
    out.reserve(escaped.size());
    for (const char c : escaped) {
        // The cast keeps UTF-8 bytes, negative where char is signed, out of this branch.
        if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string JsonQuoted(std::string_view text)
{
    return '"' + JsonStringText(text) + '"';
}
