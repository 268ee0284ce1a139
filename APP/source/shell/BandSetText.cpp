/*
 * Passes the colour, the band's name and its three figures to one GetString text. The name is
 * fetched by its own id and goes through BoundCaption first; a band that is neither Bollinger one
 * takes the Keltner name.
 */
#include "shell/BandSetText.h"

#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"

namespace {

constexpr int kBollinger1Name = 1340;
constexpr int kBollinger2Name = 1341;
constexpr int kKeltnerName = 1342;
constexpr int kBandSetText = 1343;

} // namespace

std::string BandSetText(const std::string& colour, ChartBand band, const std::string& upper, const std::string& middle,
    const std::string& lower)
{
    const int name = band == ChartBand::Bollinger1 ? kBollinger1Name : band == ChartBand::Bollinger2 ? kBollinger2Name : kKeltnerName;
    return GetString(kBandSetText, colour, BoundCaption(GetString(name)), upper, middle, lower);
}
