#pragma once
// The lecturer's bond list: one row per bond of the lecturer service's "overall" document with the
// bond's and the stock's quotes, best five, parity, premium, spread, the lecturer's values and the
// expiry date in 19 sortable columns, a search over the document's bonds, and the rows inside
// their first three months after listing (or a stop of conversion) banded and stamped. Its second
// type tab shows the bonds' stocks in the frame's stock list. Main thread only.
#include "screens/convertible/LecturerBondPage.h"

class ConvertibleBondZPUI : public LecturerBondPage {
public:
    ConvertibleBondZPUI();
    ~ConvertibleBondZPUI() override;

    std::string GetClassName() const override { return "ConvertibleBondZPUI"; }
    UI* CreateInstance() const override { return new ConvertibleBondZPUI(); }
    std::string GetLayoutFileName() const override { return "ui/convertiblezpui.xml"; }

    int HitTestColumn(int x, int y) const override;
    void BuildRows() override;
    void SortRows() override;
    void DrawRows() override;
    void UpdateSearchList() override;

protected:
    void OnShow(bool shown) override;
    void Update(float seconds) override;
    void BuildRowsFromQuotes() override { BuildRows(); }
    void RebuildRowsFromDocument() override { BuildRows(); }

private:
    void DrawLecturerRow(CBRow& row, int top);
};
