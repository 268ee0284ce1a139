#pragma once
// The text routines of the HTML reader: tag names, attributes, style properties, colours, sizes
// and numbers as the tag handlers read them, entities, and the checks on names a document gives.

#include <cstdint>
#include <string>
#include <string_view>

// Whether the tag text (without its angle brackets) names the element, which is given in lower
// case; closing tells whether it is a closing tag. Letters compare without case; a "/" glued to
// the end of the name belongs to the name.
bool MatchTagName(std::string_view tag, std::string_view name, bool& closing);
// The value of the attribute name (lower case) in the tag text; empty when absent. Attribute
// names compare without case; values are taken as written, quoted or up to the next space.
std::string GetAttribute(std::string_view tag, std::string_view name);
// The value of a property of a "style" attribute, without the blanks before it.
std::string GetStyleProperty(std::string_view style, std::string_view name);
// A value from its first character: up to the closing quote when quoted, else up to a space.
std::string ExtractAttributeValue(std::string_view text);
// "#RRGGBB" or one of the colour names, packed with red in the low byte; -1 when unreadable.
std::int32_t ParseHtmlColor(std::string_view text);
// Points: "12pt" 12, "16px" 12, the HTML size steps 1 to 6, else the number itself.
int ParseHtmlSize(std::string_view text);
// The leading decimal integer with an optional sign, 0 when there is none; clamped to int.
int ParseHtmlInt(std::string_view text);

// The character of a named or numeric entity (the text between "&" and ";"): "lt", "gt", "amp",
// "quot", "nbsp" (a space), "#NNN" and "#xHH". Empty for any other name.
std::string DecodeEntity(std::string_view name);
// Whether DecodeEntity knows the name: one of the five, or a numeric one ("#...").
bool IsEntityName(std::string_view name);

// Reads "left top width height" as a picture item stores its source rectangle; missing numbers
// read as 0.
void ParseSourceRect(std::string_view text, int& left, int& top, int& width, int& height);

// Letters, digits and "-_.~" stay; every other byte becomes "%" and two hexadecimal digits.
std::string PercentEncode(std::string_view text);
