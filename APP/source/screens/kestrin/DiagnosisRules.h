#pragma once
// The rule evaluators of the KN diagnosis tab: each rule entry of an item gives, from the data
// hub's lists of the stock (candles, monthly revenue, dividends, quarterly statements and their
// sums, capital expenditure, basic data, holders, the stock's Kestrin record), the texts of one line
// of the item. Summary rules grade (number, result, level); detail rules give a value with its
// direction. A rule number no evaluator knows gives "-" in every list, so that the lists stay as
// long as the entries.
//
// The values every rule may use (the last close, the four quarters' earnings, the average dividends
// of the last five years) are read once, when the evaluator is made. Main thread only; each record
// is read as a counted reference under its list's lock.
#include "screens/kestrin/DiagnosisItem.h"

#include "data/GameCenter.h"
#include "Plinth/base/RefCountable.h"

#include <string>

class DiagnosisRules {
public:
    // today: the Taiwan date as YYYYMMDD; industryFlag: the stock's industry is the one whose
    // average dividend counts the stock dividends too.
    DiagnosisRules(GameCenter& hub, std::string symbol, int today, bool industryFlag = false);

    void EvaluateSummary(DiagnosisItem& item);
    void EvaluateDetail(DiagnosisItem& item);

    // The dividend the last three years' payout ratios (each at most 1) give on the earnings e.
    float EstimateDividendFromPayout(float e);
    // The simple average of the n closes that end at bar i (oldest first); 0 without n bars.
    float DayCloseAverage(int i, int n);
    float WeekCloseAverage(int i, int n);

    float lastClose { 0 };
    double fourQuarterEps { 0 };
    float averageCashDividend { 0 };
    float averageTotalDividend { 0 };

private:
    struct Line {
        std::string number { "-" };
        std::string result { "-" };
        std::string level { "-" };
    };
    struct Detail {
        std::string value { "-" };
        std::string mark { "-" };
    };

    // The rules of the revenue, prices and dividends, then those of the statements; false for a
    // number neither knows.
    bool SummaryRule(int rule, Line& line);
    bool StatementRule(int rule, Line& line);
    bool DetailRule(int rule, Detail& detail, std::string& entry);

    void ComputeAverageDividends();
    RefPtr<GameCenter::BasicData> BasicOfYear(const std::string& key);
    RefPtr<GameCenter::PerformanceData> FourthQuarterOf(const RefPtr<GameCenter::SeasonDividendData>& year);
    // Rule 56's scan of one year's groups: the text it ends with, else "" and the count.
    std::string FillDaysText(const GameCenter::SeasonDividendData& year);
    bool IsLaterThanToday(const std::string& date) const;
    // Quarter-on-quarter rules: the column of records 0 and 1 (single precision).
    bool TwoQuarters(int column, float& newest, float& previous);

    GameCenter& m_hub;
    std::string m_symbol;
    int m_today;
    bool m_industryFlag;
    RefPtr<GameCenter::GeneStock> m_gene;
};
