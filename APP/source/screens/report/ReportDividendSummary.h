#pragma once
// The summary above the dividend chart of the financial report tab: the mean yearly cash dividend
// of the last ten years, the latest announced dividend (or, once its date has passed, an estimate of
// the next year's from the payout of the last three years and the trailing earnings) with its yield
// on the latest close, and how often and how fast the price filled the gap its distributions left.
//
// Main thread only.
#include "screens/report/ReportAxisScaler.h"
#include "screens/report/ReportContents.h"

#include <string>

class GameCenter;

// Writes the summary's labels from the dividend rows and the hub's latest candle, dividend record
// and four-quarter summary. Nothing happens while the dividend chart has no rows.
void WriteDividendSummary(GameCenter& hub, const std::string& symbol, const ReportContents& contents,
    const ReportFigureLabels& labels);
