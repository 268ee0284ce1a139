#pragma once
// Reading the fields of the data hub's records from the nodes of a parsed reply.
//
// A reply value is the text of a node: a member of a keyed row (a JSON object, looked up by name) or
// an element of a positional row (a JSON array, addressed by column index). A text field takes the
// value text unchanged. A number is converted from the front of the text (ExtractInt, ExtractFloat,
// ExtractDouble): an empty or blank text leaves the field as it was, a text that does not start with
// a number ("null", "-") stores 0, and the number ends where the text stops being one ("12.5%" gives
// 12.5, "1,234" gives 1, an int field given "12.9" gets 12).
//
// What is not there leaves the field as it was: a column at or past the end of its row, an absent
// member (a JSON null member is absent from the tree), a member named by a string-table id that the
// table lacks, and a value that is an object or an array rather than a single value. Nothing here
// ever reads past a row.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TreeNode;

// One value text into a field of the field's type.
void ConvertValue(std::string_view text, std::string& field);
void ConvertValue(std::string_view text, int32_t& field);
void ConvertValue(std::string_view text, uint32_t& field);
void ConvertValue(std::string_view text, float& field);
void ConvertValue(std::string_view text, double& field);

// Positional rows: column i is the row's child i. Null past the end of the row.
const std::string* ColumnText(const TreeNode& row, size_t column);
void ReadColumn(const TreeNode& row, size_t column, std::string& field);
void ReadColumn(const TreeNode& row, size_t column, int32_t& field);
void ReadColumn(const TreeNode& row, size_t column, float& field);
void ReadColumn(const TreeNode& row, size_t column, double& field);
// A number with its empty flag: the flag is true exactly when the column's text is empty. Past the end
// of the row both stay as they were.
void ReadColumn(const TreeNode& row, size_t column, int32_t& field, bool& empty);
void ReadColumn(const TreeNode& row, size_t column, float& field, bool& empty);
void ReadColumn(const TreeNode& row, size_t column, double& field, bool& empty);
// Whether the column's text is the four letters null (false past the end of the row).
bool ColumnIsNull(const TreeNode& row, size_t column);

// Keyed rows: the first member of that exact name. Each reader answers whether the member was there.
const std::string* MemberText(TreeNode& row, std::string_view name);
bool ReadMember(TreeNode& row, std::string_view name, std::string& field);
bool ReadMember(TreeNode& row, std::string_view name, int32_t& field);
bool ReadMember(TreeNode& row, std::string_view name, uint32_t& field);
bool ReadMember(TreeNode& row, std::string_view name, float& field);
bool ReadMember(TreeNode& row, std::string_view name, double& field);
// A flag: true exactly when the whole text equals trueText ("1", "Y"), false for any other text.
bool ReadFlagMember(TreeNode& row, std::string_view name, std::string_view trueText, bool& field);

// Members that a service names in the user's language: the name is the string-table text of the id.
const std::string* MemberTextById(TreeNode& row, int stringId);
bool ReadMemberById(TreeNode& row, int stringId, float& field);
bool ReadMemberById(TreeNode& row, int stringId, double& field);
bool ReadMemberById(TreeNode& row, int stringId, int32_t& field);

// Numbers read one after another from one text, as an input stream reads them: blanks between them
// are skipped, a value that is not a number gets 0 and ends the reading, and values after the end of
// the text (or after a failed one) stay as they were.
void ParseLeadingInt2(std::string_view text, int32_t& first, int32_t& second);
void ParseLeadingFloat3(std::string_view text, float& first, float& second, float& third);
