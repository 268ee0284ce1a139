/*
 * Turns a STOMP frame into text and back, with headers held as one flat list of alternating names
 * and values. Serialize and Parse both ask UsesEscapes about the command, so a frame is read by
 * the same escaping rule it was written with. GetHeader and Serialize walk the list in pairs and
 * pass over a last name that has no value.
 */
#include "net/StompFrame.h"

#include <utility>

namespace {

// CONNECT and CONNECTED carry their headers unescaped (STOMP 1.1, "Value Encoding").
bool UsesEscapes(std::string_view command)
{
    return command != "CONNECT" && command != "CONNECTED";
}

// A backslash must itself be doubled, or a value holding a backslash followed by n would come back
// from Unescape as a line feed.
void AppendEscaped(std::string& out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case ':': out += "\\c"; break;
        default: out += c; break;
        }
    }
}

// Undefined escape sequences are kept as they stand rather than dropping the frame.
std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has no partner and is kept as an ordinary character.
        if (text[i] == '\\' && i + 1 < text.size()) {
            char next = text[i + 1];
            // 0 marks an unknown pair: only the backslash is copied then, and the next round
            // copies the character after it. So a\cb becomes a:b, while a\tb stays a\tb.
            char decoded = next == '\\' ? '\\' : next == 'n' ? '\n' : next == 'c' ? ':' : 0;
            if (decoded) {
                out += decoded;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

StompFrame::StompFrame(std::string command, std::vector<std::string> headers, std::string body)
    : command(std::move(command))
    , headers(std::move(headers))
    , body(std::move(body))
{
}

std::string StompFrame::Serialize() const
{
    bool escape = UsesEscapes(command);
    std::string out;
    // The 64 is only a first allowance for the header lines; longer headers make the string grow.
    out.reserve(command.size() + body.size() + 64);
    out += command;
    out += '\n';
    for (std::size_t i = 0; i + 1 < headers.size(); i += 2) {
        if (escape) {
            AppendEscaped(out, headers[i]);
            out += ':';
            AppendEscaped(out, headers[i + 1]);
        } else {
            out += headers[i];
            out += ':';
            out += headers[i + 1];
        }
        out += '\n';
    }
    // The empty line ends the headers and is written even when there are none, since Parse enters
    // the body only after it.
    out += '\n';
    out += body;
    return out;
}

// Works line by line through three sections and never goes back to an earlier one. The text must
// not be a view into this frame's own strings, which are cleared before it is read.
void StompFrame::Parse(std::string_view text)
{
    command.clear();
    headers.clear();
    body.clear();

    enum class Section { Command, Headers, Body } section = Section::Command;
    bool escaped = true;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        bool hasEnd = end != std::string_view::npos;
        std::string_view line = text.substr(start, hasEnd ? end - start : std::string_view::npos);
        // A last line without a line end takes the rest of the text, and moving start to the size
        // ends the loop.
        start = hasEnd ? end + 1 : text.size();

        switch (section) {
        case Section::Command:
            command.assign(line);
            // Known only once the command is read, and needed before the first header line.
            escaped = UsesEscapes(command);
            section = Section::Headers;
            break;
        case Section::Headers:
            if (line.empty()) {
                section = Section::Body;
                break;
            }
            // A header line without a colon never comes from the servers; it is skipped.
            if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
                // The split comes before the unescaping, at the first colon: an escaped colon in a
                // name does not split it, and destination:/a:b gives the value /a:b.
                std::string_view name = line.substr(0, colon);
                std::string_view value = line.substr(colon + 1);
                headers.push_back(escaped ? Unescape(name) : std::string(name));
                headers.push_back(escaped ? Unescape(value) : std::string(value));
            }
            break;
        case Section::Body:
            for (char c : line) {
                if (c != '\0')
                    body += c;
            }
            break;
        }
    }
}

// The view points into the headers, so it must not be used after AddHeader or Parse changes them.
// A header with an empty value looks the same as a missing one.
std::string_view StompFrame::GetHeader(std::string_view name) const
{
    // A repeated header keeps its first value (STOMP 1.1, "Repeated Header Entries"), so a value
    // appended later cannot replace the one that came first.
    for (std::size_t i = 0; i + 1 < headers.size(); i += 2) {
        if (headers[i] == name)
            return headers[i + 1];
    }
    return {};
}

void StompFrame::AddHeader(std::string name, std::string value)
{
    headers.push_back(std::move(name));
    headers.push_back(std::move(value));
}
