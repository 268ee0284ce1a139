#pragma once
// Where a wrapped line may not break: no line starts with closing punctuation (、。，）」! ? % ) and
// the like) and none ends with an opening bracket (（「( and the like); such a character goes to the
// line of its neighbour; nor does a line break beside a word joiner (U+2060) or a no-break space
// (U+00A0), which bind what stands on their two sides, nor inside a figure before its bracket
// ("-23.00(-3.86%)"). Texts are UTF-8.
#include <cstddef>
#include <string_view>

// Whether text may break at byte position q (between two characters): neither side refuses it. At the
// end of text, next is what follows it.
bool MayBreakAt(std::string_view text, std::size_t q, std::string_view next = {});
