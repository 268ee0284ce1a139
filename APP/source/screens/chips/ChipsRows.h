#pragma once
// The rows a daily chips chart shows, oldest first, as the chart reads them: the tab keeps them in
// records of its own kind (a ChipsRowList of LegalRow, MarginRow or DaytradeRow), and the chart reaches
// their chart fields through this interface. A row the chart appends (the live quote's new day) is of
// the tab's kind with its own fields empty.
#include "screens/chips/ChipsRow.h"

#include <cstddef>
#include <vector>

class ChipsRows {
public:
    virtual ~ChipsRows() = default;

    virtual int Count() const = 0;
    // index 0 to Count() - 1.
    virtual const ChipsRow& At(int index) const = 0;
    virtual ChipsRow& At(int index) = 0;
    virtual void Append(const ChipsRow& row) = 0;
    virtual void Clear() = 0;

    bool Empty() const { return Count() == 0; }
    bool Has(int index) const { return index >= 0 && index < Count(); }
};

// Row is ChipsRow or a record that extends it.
template <typename Row>
class ChipsRowList final : public ChipsRows {
public:
    int Count() const override { return static_cast<int>(rows.size()); }
    const ChipsRow& At(int index) const override { return rows[static_cast<std::size_t>(index)]; }
    ChipsRow& At(int index) override { return rows[static_cast<std::size_t>(index)]; }
    void Append(const ChipsRow& row) override
    {
        Row added;
        static_cast<ChipsRow&>(added) = row;
        rows.push_back(std::move(added));
    }
    void Clear() override { rows.clear(); }

    std::vector<Row> rows;
};

// The mean close of rows last - count + 1 to last, summed in single precision; 0 when the rows do not
// reach that far back (or last is not a row).
float AverageClose(const ChipsRows& rows, int last, int count);
