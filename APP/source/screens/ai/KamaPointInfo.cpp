/*
 * Turns one KamaPoint into marked-up text, taking preset texts from GetString by number. Summary
 * formats the minute's prices and, given a point before, appends the coloured change; InfoLines
 * sets that between bold tags, and BandHeaderLines builds its three headers separately. Nothing is
 * kept between calls.
 */
#include "screens/ai/KamaPointInfo.h"

#include "shell/StringPreset.h"

#include <cstdio>

namespace kamainfo {

namespace {

constexpr int kRiseMark = 1;
constexpr int kFallMark = 2;
constexpr int kTwoDecimals = 9;
constexpr int kWholeNumber = 16;
constexpr int kPriceEven = 110;
constexpr int kPriceUp = 111;
constexpr int kPriceDown = 112;
constexpr int kSummary = 121;
constexpr int kVolume = 122;
constexpr int kScore = 274;

// At most `limit` bytes, never ending inside a UTF-8 sequence.
std::string CutAtCharacter(std::string text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    // The text is longer than the limit here, so text[end] exists. With limit 63 and a three-byte
    // character in bytes 62 to 64, end steps back to 62 and the whole character goes.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

std::string ChangePart(const KamaPoint& p, const KamaPoint& previous)
{
    const double change = static_cast<double>(p.close) - previous.close;
    // A point before without a price gives no percentage.
    const double percent = previous.close != 0 ? change / previous.close * 100 : 0;
    char text[160];
    if (change > 0)
        std::snprintf(text, sizeof text, "<font color=\"%s\">+%.02f(+%.02f%%)%s</font> ", "#e13b3b", change, percent,
            GetString(kRiseMark).c_str());
    else if (change < 0)
        std::snprintf(text, sizeof text, "<font color=\"%s\">%.02f(%.02f%%)%s</font> ", "#31a931", change, percent,
            GetString(kFallMark).c_str());
    else
        std::snprintf(text, sizeof text, "<font color=\"%s\">%.02f(%.02f%%)%s</font> ", "#ffffff", change, percent, "");
    return CutAtCharacter(text, kChangeLimit);
}

} // namespace

std::string Summary(const KamaPoint& p, const KamaPoint* previous)
{
    // One tone, from this minute's own open and close, colours all four prices. Open 100, close
    // 101 after a close of 102 shows rising prices beside a falling change.
    const int tone = p.close > p.open ? kPriceUp : p.close < p.open ? kPriceDown : kPriceEven;
    std::string summary = GetString(kSummary, p.timeText, GetString(tone, static_cast<double>(p.open)),
        GetString(tone, static_cast<double>(p.high)), GetString(tone, static_cast<double>(p.low)),
        GetString(tone, static_cast<double>(p.close)));
    if (previous)
        summary += ChangePart(p, *previous);
    return summary;
}

std::vector<std::string> InfoLines(const KamaPoint& p, const KamaPoint* previous)
{
    return { "<b>", Summary(p, previous), "</b>" };
}

std::array<std::vector<std::string>, 3> BandHeaderLines(const KamaPoint& p)
{
    std::array<std::vector<std::string>, 3> lines;
    lines[0] = { "<b>", GetString(kVolume, GetString(kWholeNumber, p.volume)), "</b>" };
    lines[1] = { "<b>" };
    // The text decides, not the number: a score of 0 can be real, while an empty text means the
    // stream gave none. The tags stay either way.
    if (!p.scoreText.empty())
        lines[1].push_back(GetString(kScore) + GetString(kWholeNumber, p.score));
    lines[1].push_back("</b>");
    lines[2] = { "<b>" };
    if (!p.kamaText.empty())
        lines[2].push_back("kama " + GetString(kTwoDecimals, static_cast<double>(p.kama)));
    lines[2].push_back("</b>");
    return lines;
}

} // namespace kamainfo
