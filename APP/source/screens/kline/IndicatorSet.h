#pragma once
// The technical screen's indicator set of one period class (day, week, month, the minutes): which
// check boxes of the period's strip are ticked and which indicator kinds the stacked sub-panels
// show, top to bottom. It is kept in the user profile as a short text, for example
// "000010000000000-bcdef": one "1" or "0" per check box, a "-", then five letters, "a" plus the
// kind of each sub-panel ("a" for an empty slot).
#include <string>
#include <vector>

class UserProfile;

struct IndicatorSet {
    static constexpr int kMaxPanels = 5;
    static constexpr int kMinKind = 1;
    static constexpr int kMaxKind = 14;

    std::string flags;
    std::vector<int> kinds;

    // Reads a stored text; one without "-" gives the period's defaults. Letters outside "b" to "o"
    // are skipped, missing flags read as unticked, and at most five panels are kept.
    static IndicatorSet Parse(const std::string& text, int period);
    // flags + "-" + five letters.
    std::string Text() const;
    bool Checked(std::size_t box) const { return box < flags.size() && flags[box] == '1'; }

    // The profile key of the period: "DayRecord", "WeekRecord", "MonthRecord" or "MinRecord".
    static const char* KeyOf(int period);
    static std::string DefaultText(int period);
    // The kinds the switch list and the add button offer on the period, in list order.
    static const std::vector<int>& OfferedKinds(int period);
    // The profile's text of the period's key.
    static std::string& StoredText(UserProfile& profile, int period);
};
