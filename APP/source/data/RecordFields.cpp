/*
 * Reads single values out of parsed JSON rows, by column position, by member name or by a name
 * from the string table. Each reader first looks up the value's text, which is null when the child
 * is absent or holds an object or array, and then lets the ConvertValue overload for the field's
 * type do the conversion. Without a text the field is not touched, which is what lets records keep
 * defaults and earlier values.
 */
#include "data/RecordFields.h"

#include "shell/StringPreset.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

namespace {

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// The value text of a node that holds a single value; an object or an array holds none.
const std::string* ValueOf(const TreeNode* node)
{
    return node && node->children.empty() ? &node->value : nullptr;
}

// The result tells whether a text was found, not whether it converted: a member holding "abc"
// still answers true for a number field.
template <typename T>
bool ReadInto(const std::string* text, T& field)
{
    if (!text)
        return false;
    ConvertValue(*text, field);
    return true;
}

// A missing column changes neither the field nor the flag, so the caller must give both a starting
// value.
template <typename T>
void ReadWithFlag(const TreeNode& row, size_t column, T& field, bool& empty)
{
    if (const std::string* text = ColumnText(row, column)) {
        ConvertValue(*text, field);
        // The flag lets a caller tell an empty text from a real "0". It looks at length alone, so
        // a text of spaces does not count as empty.
        empty = text->empty();
    }
}

} // namespace

void ConvertValue(std::string_view text, std::string& field)
{
    field.assign(text);
}

void ConvertValue(std::string_view text, int32_t& field)
{
    ExtractInt(text, field);
}

void ConvertValue(std::string_view text, uint32_t& field)
{
    // Blank text is stopped here, so the field keeps its value and ParseLeadingUInt is not called.
    if (!IsBlank(text))
        ParseLeadingUInt(std::string(text), field);
}

void ConvertValue(std::string_view text, float& field)
{
    ExtractFloat(text, field);
}

void ConvertValue(std::string_view text, double& field)
{
    ExtractDouble(text, field);
}

// The pointer refers to text inside the row, so it must not be used after the row is changed or
// destroyed.
const std::string* ColumnText(const TreeNode& row, size_t column)
{
    return column < row.children.size() ? ValueOf(&row.children[column]) : nullptr;
}

void ReadColumn(const TreeNode& row, size_t column, std::string& field)
{
    ReadInto(ColumnText(row, column), field);
}

void ReadColumn(const TreeNode& row, size_t column, int32_t& field)
{
    ReadInto(ColumnText(row, column), field);
}

void ReadColumn(const TreeNode& row, size_t column, float& field)
{
    ReadInto(ColumnText(row, column), field);
}

void ReadColumn(const TreeNode& row, size_t column, double& field)
{
    ReadInto(ColumnText(row, column), field);
}

void ReadColumn(const TreeNode& row, size_t column, int32_t& field, bool& empty)
{
    ReadWithFlag(row, column, field, empty);
}

void ReadColumn(const TreeNode& row, size_t column, float& field, bool& empty)
{
    ReadWithFlag(row, column, field, empty);
}

void ReadColumn(const TreeNode& row, size_t column, double& field, bool& empty)
{
    ReadWithFlag(row, column, field, empty);
}

bool ColumnIsNull(const TreeNode& row, size_t column)
{
    const std::string* text = ColumnText(row, column);
    // A missing column, an object or an array answers false; the text must be exactly "null", in
    // lower case.
    return text && *text == "null";
}

// As with ColumnText, the result points into the row and lives no longer than the child it came
// from.
const std::string* MemberText(TreeNode& row, std::string_view name)
{
    return ValueOf(row.FindChildByString(name));
}

bool ReadMember(TreeNode& row, std::string_view name, std::string& field)
{
    return ReadInto(MemberText(row, name), field);
}

bool ReadMember(TreeNode& row, std::string_view name, int32_t& field)
{
    return ReadInto(MemberText(row, name), field);
}

bool ReadMember(TreeNode& row, std::string_view name, uint32_t& field)
{
    return ReadInto(MemberText(row, name), field);
}

bool ReadMember(TreeNode& row, std::string_view name, float& field)
{
    return ReadInto(MemberText(row, name), field);
}

bool ReadMember(TreeNode& row, std::string_view name, double& field)
{
    return ReadInto(MemberText(row, name), field);
}

bool ReadFlagMember(TreeNode& row, std::string_view name, std::string_view trueText, bool& field)
{
    const std::string* text = MemberText(row, name);
    if (!text)
        return false;
    // The comparison is exact: with "1" as trueText, both "01" and "true" set the field to false.
    // The function still returns true, because the member was present.
    field = *text == trueText;
    return true;
}

const std::string* MemberTextById(TreeNode& row, int stringId)
{
    // A text missing from the table names no member (JSON allows an empty member name).
    const std::string name = GetString(stringId);
    // The null result makes the ReadMemberById overloads return false and leave their field alone,
    // just as for an absent member.
    return name.empty() ? nullptr : MemberText(row, name);
}

bool ReadMemberById(TreeNode& row, int stringId, float& field)
{
    return ReadInto(MemberTextById(row, stringId), field);
}

bool ReadMemberById(TreeNode& row, int stringId, double& field)
{
    return ReadInto(MemberTextById(row, stringId), field);
}

bool ReadMemberById(TreeNode& row, int stringId, int32_t& field)
{
    return ReadInto(MemberTextById(row, stringId), field);
}

// Each extraction answers the unread rest, which is empty both at the end of the text and after a
// failed read, so the values after either stay as they were.
void ParseLeadingInt2(std::string_view text, int32_t& first, int32_t& second)
{
    // The first number is taken from the front and the second is looked for in what remains, so
    // both calls must keep this order.
    const std::string rest = ExtractInt(text, first);
    ExtractInt(rest, second);
}

void ParseLeadingFloat3(std::string_view text, float& first, float& second, float& third)
{
    const std::string rest = ExtractFloat(text, first);
    // The inner call runs first and fills second; the rest it returns is the text from which the
    // outer call reads third.
    ExtractFloat(ExtractFloat(rest, second), third);
}
