#include "data/PresetTables.h"

#include "data/BrokerPreset.h"
#include "data/ConvertibleBondPreset.h"
#include "data/EstimatePreset.h"
#include "data/EtfPreset.h"
#include "data/FuturePreset.h"
#include "data/StockPreset.h"
#include "shell/PresetDB.h"
#include "shell/UserProfile.h"

namespace {

// The table's key column is the first after the id and the type.
constexpr int kKeyColumn = 2;

// Clears the table and loads the user folder's copy; when that cannot be read, the shipped copy
// comes back instead of an empty table.
bool LoadRefreshed(PresetDB& table, const char* fileName, const std::string& userFolder, bool (*loadShipped)())
{
    table.Clear();
    if (table.Load(userFolder + fileName, true))
        return true;
    table.Clear();
    loadShipped();
    return false;
}

} // namespace

void LoadPresetTables()
{
    GetBrokerTable().SetKeyColumn(kKeyColumn);
    GetConvertibleBondTable().SetKeyColumn(kKeyColumn);
    GetEtfTable().SetKeyColumn(kKeyColumn);
    GetFutureTable().SetKeyColumn(kKeyColumn);
    GetStockTable().SetKeyColumn(kKeyColumn);
    BrokerPreset::LoadTable();
    ConvertibleBondPreset::LoadTable();
    EstimatePreset::LoadTable();
    EtfPreset::LoadTable();
    FuturePreset::LoadTable();
    StockPreset::LoadTable();
}

void PreferRefreshedPresetTables(UserProfile& profile, const std::string& userFolder)
{
    std::string lastUpdate;
    std::string lastBrokersUpdate;
    {
        CS_AutoLock guard(profile.GetLock());
        lastUpdate = profile.LastUpdateTime;
        lastBrokersUpdate = profile.LastBrokersUpdateTime;
    }
    if (!lastUpdate.empty()) {
        PresetDB& stocks = GetStockTable();
        const int shippedColumns = stocks.ColumnCount();
        const bool loaded = LoadRefreshed(stocks, StockPreset::FileName(), userFolder, StockPreset::LoadTable);
        if (!loaded || stocks.ColumnCount() != shippedColumns) {
            if (loaded) {
                stocks.Clear();
                StockPreset::LoadTable();
            }
            profile.ClearLastUpdateTime();
        }
        LoadRefreshed(GetEtfTable(), EtfPreset::FileName(), userFolder, EtfPreset::LoadTable);
        LoadRefreshed(GetFutureTable(), FuturePreset::FileName(), userFolder, FuturePreset::LoadTable);
        LoadRefreshed(GetConvertibleBondTable(), ConvertibleBondPreset::FileName(), userFolder,
            ConvertibleBondPreset::LoadTable);
    }
    if (!lastBrokersUpdate.empty())
        LoadRefreshed(GetBrokerTable(), BrokerPreset::FileName(), userFolder, BrokerPreset::LoadTable);
}

bool SavePresetTable(PresetDB& table, const char* fileName, const std::string& userFolder)
{
    return table.Save(userFolder + fileName, true, true);
}

void ClearPresetTables()
{
    GetBrokerTable().Clear();
    GetConvertibleBondTable().Clear();
    GetEstimateTable().Clear();
    GetEtfTable().Clear();
    GetFutureTable().Clear();
    GetStockTable().Clear();
}
