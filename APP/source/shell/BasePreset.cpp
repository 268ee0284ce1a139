/*
 * Gives preset records their common id handling and the conversion between fields and attribute
 * texts. Serialize in a derived type goes through the WriteAttribute and ReadAttribute overloads,
 * where the numeric writers format a text and hand it to the text writer. A record that sits in a
 * table changes its id only by leaving the table and being added again.
 */
#include "shell/BasePreset.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "shell/PresetDB.h"

void BasePreset::Serialize(TreeNode& attributes, bool saving)
{
    // Loading reads neither id nor type here, so the record keeps the id it has.
    if (!saving)
        return;
    WriteAttribute(attributes, "id", m_id);
    WriteAttribute(attributes, "type", TypeNumber());
}

int BasePreset::SetId(int wanted)
{
    // -1 is let through even when it equals the current id, because in a table it asks for a new
    // one.
    if (wanted == m_id && wanted != -1)
        return m_id;
    PresetDB* table = m_owner;
    if (!table) {
        m_id = wanted;
        return m_id;
    }
    const int id = table->NextFreeId(wanted);
    // The id changes only while the record is out of the table, and self keeps the record alive
    // between Remove and Add.
    RefPtr<BasePreset> self = table->Remove(this);
    m_id = id;
    table->Add(std::move(self));
    return m_id;
}

void BasePreset::WriteAttribute(TreeNode& attributes, std::string_view name, std::string_view value)
{
    TreeNode attribute;
    attribute.name = name;
    attribute.value = value;
    // Appends without looking for the name, so writing a name twice leaves two attributes.
    attributes.children.push_back(std::move(attribute));
}

void BasePreset::WriteAttribute(TreeNode& attributes, std::string_view name, int value)
{
    WriteAttribute(attributes, name, std::to_string(value));
}

void BasePreset::WriteAttribute(TreeNode& attributes, std::string_view name, float value)
{
    std::string text;
    AppendExactFloatWithSpace(text, value);
    WriteAttribute(attributes, name, text);
}

void BasePreset::WriteAttribute(TreeNode& attributes, std::string_view name, double value)
{
    std::string text;
    AppendExactNumberWithSpace(text, value);
    WriteAttribute(attributes, name, text);
}

bool BasePreset::ReadAttribute(TreeNode& attributes, std::string_view name, std::string& field)
{
    const TreeNode* attribute = attributes.FindChildByString(name);
    if (!attribute)
        return false;
    field = attribute->value;
    return true;
}

bool BasePreset::ReadAttribute(TreeNode& attributes, std::string_view name, int& field)
{
    const TreeNode* attribute = attributes.FindChildByString(name);
    if (!attribute)
        return false;
    ExtractInt(attribute->value, field);
    // True means that the attribute exists, not that its text was a readable number.
    return true;
}

bool BasePreset::ReadAttribute(TreeNode& attributes, std::string_view name, float& field)
{
    const TreeNode* attribute = attributes.FindChildByString(name);
    if (!attribute)
        return false;
    ExtractFloat(attribute->value, field);
    return true;
}

bool BasePreset::ReadAttribute(TreeNode& attributes, std::string_view name, double& field)
{
    const TreeNode* attribute = attributes.FindChildByString(name);
    if (!attribute)
        return false;
    ExtractDouble(attribute->value, field);
    return true;
}
