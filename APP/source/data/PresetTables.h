#pragma once
// The program's preset tables as a whole: loading the shipped copies from the resource archive at
// start-up, preferring the refreshed copies that earlier runs saved into the user folder, saving a
// refreshed table there, and emptying every table at shutdown.
#include <string>

class PresetDB;
class UserProfile;

// Sets the key columns and loads every table's shipped copy ("stock.txt" ... from the archive).
void LoadPresetTables();

// Replaces the shipped copies with the user folder's refreshed ones: the stock, ETF, future and
// convertible-bond tables when the profile's "LastUpdateTime" is set, the broker table when
// "LastBrokersUpdateTime" is set. A refreshed copy that cannot be read whole (missing, a row cut
// short or with a field too many, no line end after its last row), or a stock copy whose columns
// differ from the shipped one, leaves the shipped copy in place and empties the update time it
// came under, so that the next refresh fetches the tables and writes their copies again.
void PreferRefreshedPresetTables(UserProfile& profile, const std::string& userFolder);

// Writes the table to the user folder under its file name, with header and UTF-8 mark.
bool SavePresetTable(PresetDB& table, const char* fileName, const std::string& userFolder);

// Releases every record of every table.
void ClearPresetTables();
