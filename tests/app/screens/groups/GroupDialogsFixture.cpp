#include "tests/app/screens/groups/GroupDialogsFixture.h"

#include "data/StockPreset.h"
#include "shell/PresetDB.h"

std::vector<std::string> GroupDialogsFixture::ListedStocks(int n)
{
    std::vector<std::string> codes;
    PresetDB::Cursor cursor;
    PresetDB& table = GetStockTable();
    for (BasePreset* record = table.FindFirstFrom(nullptr, 0, cursor); record && static_cast<int>(codes.size()) < n;
         record = table.FindNextFrom(cursor)) {
        const auto* stock = dynamic_cast<const StockPreset*>(record);
        if (stock && stock->IsListed >= 1 && stock->IsListed <= 2)
            codes.push_back(stock->StockNo);
    }
    return codes;
}
