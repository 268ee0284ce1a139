/*
 * Loads the preset tables in two stages: the shipped copies first, then the user folder's
 * refreshed copies over them where the profile records an update. LoadPresetTables has to run
 * before PreferRefreshedPresetTables, which compares the refreshed stock table with the shipped
 * one still in memory. When a refreshed copy fails, the shipped one is loaded again and the
 * matching update time is emptied.
 */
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

// Clears the table and loads the user folder's copy; when that cannot be read whole, the shipped
// copy comes back instead of an empty or partial table.
bool LoadRefreshed(PresetDB& table, const char* fileName, const std::string& userFolder, bool (*loadShipped)())
{
    table.Clear();
    if (table.LoadSaved(userFolder + fileName))
        return true;
    // A failed load can leave rows behind, so they are dropped before the shipped copy is read.
    table.Clear();
    loadShipped();
    // False means the refreshed copy was not used, even though the table now holds the shipped
    // rows.
    return false;
}

} // namespace

void LoadPresetTables()
{
    // The key columns are set before the tables are loaded; the estimate table gets none here.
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
        // The lock covers just the copying of the two times, so it is not held during the file
        // reads below.
        CS_AutoLock guard(profile.GetLock());
        lastUpdate = profile.LastUpdateTime;
        lastBrokersUpdate = profile.LastBrokersUpdateTime;
    }
    if (!lastUpdate.empty()) {
        PresetDB& stocks = GetStockTable();
        // Taken before LoadRefreshed, which clears the shipped table.
        const int shippedColumns = stocks.ColumnCount();
        bool loaded = LoadRefreshed(stocks, StockPreset::FileName(), userFolder, StockPreset::LoadTable);
        // A file can be read whole and still have another layout, for example one column more than
        // the shipped table; it is then rejected like a failed load.
        if (loaded && stocks.ColumnCount() != shippedColumns) {
            stocks.Clear();
            StockPreset::LoadTable();
            loaded = false;
        }
        // The call stands before "&& loaded" so that it runs even after an earlier table failed;
        // the other way round, short-circuiting would skip it.
        loaded = LoadRefreshed(GetEtfTable(), EtfPreset::FileName(), userFolder, EtfPreset::LoadTable) && loaded;
        loaded = LoadRefreshed(GetFutureTable(), FuturePreset::FileName(), userFolder, FuturePreset::LoadTable) && loaded;
        loaded = LoadRefreshed(GetConvertibleBondTable(), ConvertibleBondPreset::FileName(), userFolder,
                     ConvertibleBondPreset::LoadTable)
            && loaded;
        // The four tables share one update time, so a single failure empties it for them all.
        if (!loaded)
            profile.ClearLastUpdateTime();
    }
    if (!lastBrokersUpdate.empty() && !LoadRefreshed(GetBrokerTable(), BrokerPreset::FileName(), userFolder, BrokerPreset::LoadTable)) {
        CS_AutoLock guard(profile.GetLock());
        profile.LastBrokersUpdateTime.clear();
    }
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
