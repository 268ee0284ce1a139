/*
 * Keeps a text as separate lines and answers questions about name=value and [section] lines.
 * Loading splits the file's text into the list, and saving joins the list as it stands, so lines
 * must hold their own line feeds to be saved as separate lines. The look-ups scan the list from
 * the top and keep no index, so a change to the lines counts at once.
 */
#include "Plinth/display/TextLines.h"

#include "Plinth/base/FileReplacement.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/TextFile.h"

namespace {

bool StartsWith(const std::string& line, const std::string& prefix)
{
    // compare shortens the range to what the line has, so a line shorter than the prefix simply
    // differs.
    return line.compare(0, prefix.size(), prefix) == 0;
}

std::string UpToNul(const std::string& text, std::size_t from, std::size_t length)
{
    std::string piece = text.substr(from, length);
    const std::size_t nul = piece.find('\0');
    if (nul != std::string::npos)
        piece.resize(nul);
    return piece;
}

} // namespace

void TextLines::Split(const std::string& text, bool dropLineEnds)
{
    m_lines.clear();
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != '\r')
            clean += c;
    }
    std::size_t position = 0;
    for (std::size_t feed = clean.find('\n'); feed != std::string::npos; feed = clean.find('\n', position)) {
        // With "ab\ncd" the first piece is 3 characters long with its line feed, or 2 without. A
        // NUL inside the line also cuts off the line feed behind it.
        m_lines.push_back(UpToNul(clean, position, feed - position + (dropLineEnds ? 0 : 1)));
        position = feed + 1;
    }
    // Only text after the last line feed is left here, so "a\n" gives one line and an empty text
    // none.
    if (position < clean.size())
        m_lines.push_back(UpToNul(clean, position, std::string::npos));
}

void TextLines::Join(std::string& out, bool addLineEnds) const
{
    out.clear();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (addLineEnds && i > 0)
            out += '\n';
        out += m_lines[i];
    }
}

bool TextLines::LoadFromFile(const std::string& path, bool dropLineEnds)
{
    IFileSystem* fs = GetFileSystem();
    FileHandle file = fs->Open(path.c_str(), "rb");
    if (!file)
        return false;
    std::string text;
    const bool read = ReadTextFile(file, text, true);
    // Closed before the result is tested, so a failed read does not leave the file open; the lines
    // then stay as they were.
    fs->Close(file);
    if (!read)
        return false;
    Split(text, dropLineEnds);
    return true;
}

bool TextLines::SaveToFile(const std::string& path, bool byteOrderMark) const
{
    FileReplacement replacement(path);
    if (!replacement.Handle())
        return false;
    std::string text;
    Join(text, false);
    return replacement.Commit(WriteTextFile(replacement.Handle(), text, byteOrderMark));
}

std::string TextLines::GetValue(const std::string& name) const
{
    // The equals sign belongs to the prefix, so looking for "Size" does not find "SizeMax=3".
    const std::string prefix = name + "=";
    for (const std::string& line : m_lines) {
        if (StartsWith(line, prefix))
            return line.substr(prefix.size());
    }
    return {};
}

void TextLines::GetValues(const std::string& name, std::vector<std::string>& out) const
{
    out.clear();
    const std::string prefix = name + "=";
    for (const std::string& line : m_lines) {
        if (StartsWith(line, prefix))
            out.push_back(line.substr(prefix.size()));
    }
}

void TextLines::SetValue(const std::string& name, const std::string& value)
{
    const std::string prefix = name + "=";
    // Only the first match is replaced, the same line GetValue reads; later duplicates stay.
    for (std::string& line : m_lines) {
        if (StartsWith(line, prefix)) {
            line = prefix + value;
            return;
        }
    }
    m_lines.push_back(prefix + value);
}

void TextLines::GetKeyNames(std::vector<std::string>& out) const
{
    out.clear();
    for (const std::string& line : m_lines) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && equals > 0)
            out.push_back(line.substr(0, equals));
    }
}

void TextLines::GetSectionNames(std::vector<std::string>& out) const
{
    out.clear();
    for (const std::string& line : m_lines) {
        const std::size_t close = line.find(']');
        // A line with an equals sign counts as a value, not a heading. For "[Main]" the bracket is
        // at 5, so 4 characters from 1 are taken.
        if (StartsWith(line, "[") && close != std::string::npos && line.find('=') == std::string::npos)
            out.push_back(line.substr(1, close - 1));
    }
}

void TextLines::GetSectionLines(const std::string& section, std::vector<std::string>& out) const
{
    out.clear();
    const std::string header = "[" + section + "]";
    std::size_t i = 0;
    while (i < m_lines.size() && !StartsWith(m_lines[i], header))
        ++i;
    // Steps over the heading. If none was found, i is already past the end and out stays empty.
    for (++i; i < m_lines.size() && !StartsWith(m_lines[i], "["); ++i)
        out.push_back(m_lines[i]);
}

void AppendRelativePath(std::string& base, const std::string& relative)
{
    std::size_t steps = 0;
    while (relative.compare(steps * 3, 3, "..\\") == 0)
        ++steps;
    std::size_t end = base.size();
    std::size_t passed = 0;
    // Walks back over one backslash per step and stops behind the next. For "a\b\c\" and one step,
    // end goes from 6 to 4, leaving "a\b\". With no steps, whatever follows the last backslash is
    // dropped.
    while (end > 0) {
        if (base[end - 1] == '\\') {
            if (passed == steps)
                break;
            ++passed;
        }
        --end;
    }
    base.resize(end);
    base += relative.substr(steps * 3);
}
