#pragma once
// The date of a chips row, read from a data set's date text ("YYYYMMDD", further characters ignored),
// and the texts a row carries for it: the short and full date and the axis mark (the month's two
// digits on the first row of a month, the year's four where a year begins; month rows mark years
// only), through a labeller that remembers the row before.
#include "ui/KLineAxisLabeller.h"

#include <string>

struct ChipsRow;

struct ChipsDate {
    int year { 0 };
    int month { 0 };
    int day { 0 };

    // False for a text shorter than eight characters; a piece that is not a number reads as 0.
    bool Read(const std::string& text);
    // As the integer YYYYMMDD.
    int Number() const { return year * 10000 + month * 100 + day; }
};

// Fills the row's shortDate (text 106), fullDate (text 107) and axisMark from the date and its text.
void SetRowDates(ChipsRow& row, const ChipsDate& date, const std::string& text, KLineAxisLabeller& labeller);
