#pragma once
// The K-line tab's bar: the program's KBarRecord followed by the market index's values on the
// bar's date. The tab's names for the record's fields are those of the "K-line tab" column of
// KBarRecord.h (dateText is date, dayKeyText is dateLabel2, totalVolume is volumeCopy, ...).
#include "shell/KBarRecord.h"

#include <vector>

struct AnalyseKBarRecord : KBarRecord {
    float indexOpen { 0 };
    float indexHigh { 0 };
    float indexLow { 0 };
    float indexClose { 0 }; // live: the index's last value
    float indexChange { 0 };
    float indexChangeRate { 0 }; // percent
    double indexAmount { 0 };    // the index row's amount / 100
};

using AnalyseKBars = std::vector<AnalyseKBarRecord>;
