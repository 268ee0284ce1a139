#pragma once
// A multi-line text as a list of lines: split and joined, loaded from and saved to text files,
// with look-ups of name=value lines and [section] blocks. Names compare byte for byte.

#include <string>
#include <vector>

class VC_Control;

class TextLines {
public:
    TextLines() = default;
    explicit TextLines(std::vector<std::string> lines)
        : m_lines(std::move(lines))
    {
    }

    // Replaces the lines; carriage returns are removed, and each line keeps its line feed unless
    // dropLineEnds. A final line feed gives no empty last line.
    void Split(const std::string& text, bool dropLineEnds);
    // One line feed between lines with addLineEnds (none after the last).
    void Join(std::string& out, bool addLineEnds) const;
    bool LoadFromFile(const std::string& path, bool dropLineEnds);
    bool SaveToFile(const std::string& path, bool byteOrderMark) const;

    std::string GetValue(const std::string& name) const;
    void GetValues(const std::string& name, std::vector<std::string>& out) const;
    void SetValue(const std::string& name, const std::string& value);
    void GetKeyNames(std::vector<std::string>& out) const;
    void GetSectionNames(std::vector<std::string>& out) const;
    void GetSectionLines(const std::string& section, std::vector<std::string>& out) const;

    // Word wrap to the control's width, measured in the text style of its canvas: breaks after
    // blanks and between multi-byte characters, keeps at least one character a line, and moves
    // the rest of a broken line in front of the next one unless that starts a new paragraph.
    // Returns how many following lines the line produced or re-wrapped.
    int WrapLine(VC_Control& control, int index);
    void WrapAll(VC_Control& control);

    std::vector<std::string>& Lines() { return m_lines; }
    const std::vector<std::string>& Lines() const { return m_lines; }
    int Count() const { return static_cast<int>(m_lines.size()); }

private:
    std::vector<std::string> m_lines;
};

// Climbs one folder of base for each leading "..\" of relative, then appends the rest: base
// "a\b\c\" with "..\x" gives "a\b\x". A base with too few folders ends up empty.
void AppendRelativePath(std::string& base, const std::string& relative);
