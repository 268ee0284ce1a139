#include "ui/QuoteVolumeText.h"

#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"

namespace {

constexpr int kVolumeUnit = 50;

} // namespace

std::string QuoteVolumeText(int32_t volume, const std::string& exchange)
{
    if (exchange != "ES")
        return std::to_string(volume) + GetString(kVolumeUnit);
    std::string text;
    FormatThousandths(volume, text);
    return text + GetString(kVolumeUnit);
}
