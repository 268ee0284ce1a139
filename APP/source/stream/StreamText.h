#pragma once
// Readers shared by the stream records: the text clean-up every stream body goes through, the
// "content" member of a message body, trade date-times and their calendar seconds.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

class TreeNode;

// False for text that NormaliseUtf8 leaves as it is (plain ASCII without zero bytes).
bool NeedsNormalising(std::string_view text);
// UTF-8 decoded and encoded again: well-formed text comes out unchanged, a malformed sequence or a
// zero byte ends it there.
std::string NormaliseUtf8(std::string_view text);
// The text up to its first zero byte, with malformed sequences replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

// Copies the member "content" of a message body, unescaped. A body that is only that member (as
// every quote message is) is read straight from its text; any other is parsed as a document. False
// when the body is not a JSON object or has no such member; an empty member gives true with an
// empty text.
bool ReadContentMember(const std::string& body, std::string& content);

// The "match" items of a details backlog in its plain form, read without building a document: one
// JSON object whose members are strings, arrays of strings or bare values, every string well-formed
// UTF-8 without escapes; its "match" members give their strings in order (views into the body).
// False for any other form, which the document reader then reads.
bool ReadDetailsItems(std::string_view body, std::vector<std::string_view>& items);

// Copies the value of the member when the node has it; false (and nothing changed) otherwise.
bool CopyMember(TreeNode& node, const char* name, std::string& out);
// The member read as a number (0 when its text is not one); false, and out unchanged, without it.
bool ReadIntMember(TreeNode& node, const char* name, int& out);
bool ReadDoubleMember(TreeNode& node, const char* name, double& out);

// Reads "year sep month sep day sep hour sep minute sep second" the way the engine's ReadDateTime
// does (signed decimal numbers, one separator character after each of the first five), without a
// stream. Fields not reached keep 1900-01-01 00:00:00.
void ReadTimeFields(std::string_view text, std::tm& out);

// Seconds since 1970 (UTC) of a Taiwan wall time: the local calendar time of the trading day,
// the same on every machine whatever its time zone.
int64_t TaiwanCalendarSeconds(int year, int month, int day, int hour, int minute, int second);

// "YYYY/MM/DD hh:mm:ss" from the 14 digits of a trade's date-time, cut by position; a shorter text
// gives empty or short parts.
std::string TimeTextFromDigits(std::string_view digits);
