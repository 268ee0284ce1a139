/*
 * Keeps the user-visible texts as preset records in one process-wide table and chooses the
 * language at read time. LoadStringTable registers the record prototype before it loads the file;
 * after that GetStringWith finds a record by id, takes its text for the index held in one atomic,
 * and formats it.
 */
#include "shell/StringPreset.h"

#include "Plinth/base/TreeNode.h"
#include "shell/PresetDB.h"

#include <atomic>

namespace {

// Starts at 1, so "TextTC" is used until SetStringLanguage is called; relaxed order suffices
// because the index guards no other data.
std::atomic<int> g_language { 1 };

} // namespace

const std::string& StringPreset::GetText() const
{
    switch (g_language.load(std::memory_order_relaxed)) {
    case 1:
        return m_textTC;
    case 2:
        return m_textSC;
    default:
        return m_text;
    }
}

void StringPreset::Serialize(TreeNode& attributes, bool saving)
{
    BasePreset::Serialize(attributes, saving);
    if (saving) {
        WriteAttribute(attributes, "Text", m_text);
        WriteAttribute(attributes, "TextTC", m_textTC);
        WriteAttribute(attributes, "TextSC", m_textSC);
    } else {
        ReadAttribute(attributes, "Text", m_text);
        ReadAttribute(attributes, "TextTC", m_textTC);
        ReadAttribute(attributes, "TextSC", m_textSC);
    }
}

RefPtr<BasePreset> StringPreset::Clone() const
{
    return RefPtr<BasePreset>::Adopt(new StringPreset);
}

PresetDB& GetStringTable()
{
    static PresetDB table;
    return table;
}

bool LoadStringTable()
{
    PresetDB& table = GetStringTable();
    table.RegisterPrototype(RefPtr<BasePreset>::Adopt(new StringPreset));
    return table.Load("string.txt", true);
}

void SetStringLanguage(int index)
{
    g_language.store(index, std::memory_order_relaxed);
}

std::string GetStringWith(int id, std::initializer_list<FormatArg> args)
{
    // The cast gives null for a null pointer and for a record of another type, so both end in the
    // empty string.
    const auto* record = dynamic_cast<const StringPreset*>(GetStringTable().FindById(id));
    return record ? FormatTemplate(record->GetText(), args) : std::string();
}
