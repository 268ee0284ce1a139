#pragma once
// The day's volume of a quote as the quote screens write it: lots followed by the lots unit; the
// emerging board ("ES") counts shares, written as lots with the decimals needed.
#include <cstdint>
#include <string>

std::string QuoteVolumeText(int32_t volume, const std::string& exchange);
