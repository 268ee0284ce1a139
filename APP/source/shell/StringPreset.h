#pragma once
// The string table: every text shown to the user, looked up by numeric id in "string.txt" (a preset
// table with the columns "Text", "TextTC" and "TextSC", one per language) and formatted with the
// caller's arguments (see FormatTemplate.h).
#include "shell/BasePreset.h"
#include "shell/FormatTemplate.h"

#include <initializer_list>
#include <string>

class PresetDB;

class StringPreset : public BasePreset {
public:
    static constexpr int kTypeNumber = 104;

    // The text of the current language (SetStringLanguage).
    const std::string& GetText() const;

    void Serialize(TreeNode& attributes, bool saving) override;
    int TypeNumber() const override { return kTypeNumber; }
    const char* ClassName() const override { return "StringPreset"; }
    RefPtr<BasePreset> Clone() const override;

private:
    std::string m_text;   // default language
    std::string m_textTC; // Traditional Chinese
    std::string m_textSC; // Simplified Chinese
};

// The program's string table.
PresetDB& GetStringTable();
// Registers the record type with the string table and loads "string.txt" from the resource archive.
bool LoadStringTable();
// 1 selects "TextTC" (the program's choice), 2 "TextSC", any other value "Text".
void SetStringLanguage(int index);

// The text of the id in the current language, formatted with the arguments; empty when no record has
// the id (a text is never taken from another language).
std::string GetStringWith(int id, std::initializer_list<FormatArg> args);

template <typename... Args>
std::string GetString(int id, const Args&... args)
{
    return GetStringWith(id, { FormatArg(args)... });
}
