/*
 * Converts an indicator set between its short profile text and the ticked boxes plus panel kinds,
 * and gives each period class its key, default text and offered kinds. What StoredText refers to
 * goes through Parse, and Text writes the form that Parse reads. The period choices must stay in
 * step with each other: a period other than day, week or month counts as minutes in each of them.
 */
#include "screens/kline/IndicatorSet.h"

#include "shell/UserProfile.h"

namespace {

constexpr int kDay = 6, kWeek = 7, kMonth = 8;

} // namespace

IndicatorSet IndicatorSet::Parse(const std::string& text, int period)
{
    const std::size_t dash = text.find('-');
    // DefaultText has a dash for every period, so the split below finds one in either case.
    const std::string source = dash == std::string::npos ? DefaultText(period) : text;
    const std::size_t split = source.find('-');
    IndicatorSet set;
    set.flags = source.substr(0, split);
    const std::string letters = source.substr(split + 1);
    // A skipped letter still uses up one of the five places: letters "abcdef" give kinds 1 to 4,
    // and the f is never read.
    for (std::size_t j = 0; j < letters.size() && j < static_cast<std::size_t>(kMaxPanels); ++j) {
        const int kind = letters[j] - 'a';
        if (kind >= kMinKind && kind <= kMaxKind)
            set.kinds.push_back(kind);
    }
    return set;
}

std::string IndicatorSet::Text() const
{
    std::string text = flags + "-";
    // Kinds come out packed to the front, so letters "bacde" are written back as "bcdea".
    for (std::size_t j = 0; j < static_cast<std::size_t>(kMaxPanels); ++j)
        text += j < kinds.size() ? static_cast<char>('a' + kinds[j]) : 'a';
    return text;
}

const char* IndicatorSet::KeyOf(int period)
{
    switch (period) {
    case kDay:
        return "DayRecord";
    case kWeek:
        return "WeekRecord";
    case kMonth:
        return "MonthRecord";
    default:
        return "MinRecord";
    }
}

std::string IndicatorSet::DefaultText(int period)
{
    switch (period) {
    case kDay:
        return "000010000000000-bcdef";
    case kWeek:
    case kMonth:
        return "00001000-bcdef";
    default:
        return "00001000-bcdel";
    }
}

const std::vector<int>& IndicatorSet::OfferedKinds(int period)
{
    static const std::vector<int> day = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 };
    static const std::vector<int> weekMonth = { 1, 2, 3, 4, 5, 6, 7, 9, 10, 11 };
    static const std::vector<int> minutes = { 1, 2, 3, 4, 11 };
    if (period == kDay)
        return day;
    if (period == kWeek || period == kMonth)
        return weekMonth;
    return minutes;
}

std::string& IndicatorSet::StoredText(UserProfile& profile, int period)
{
    switch (period) {
    case kDay:
        return profile.DayRecord;
    case kWeek:
        return profile.WeekRecord;
    case kMonth:
        return profile.MonthRecord;
    default:
        return profile.MinRecord;
    }
}
