// The files the program reads back from the user folder, on any bytes: the text as the file of a
// preset table (stocks, brokers, ETFs, futures, volume estimates or convertible bonds), as the
// refreshed copies preferred to the shipped tables at start-up, as the saved watch-list pool and as
// the social profile cache. Nothing read breaks them, and what a table or the profile cache saves
// reads back as it was saved.
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ScratchFolder.h"
#include "tests/fuzz/ShippedMedia.h"

#include "data/BrokerPreset.h"
#include "data/ConvertibleBondPreset.h"
#include "data/EstimatePreset.h"
#include "data/EtfPreset.h"
#include "data/FuturePreset.h"
#include "data/GameCenter.h"
#include "data/PresetTables.h"
#include "data/StockPreset.h"
#include "net/FBFriendFetcher.h"
#include "net/ImageDownloadCache.h"
#include "shell/PresetDB.h"
#include "shell/UserProfile.h"

#include "Plinth/base/TextEncoding.h"
#include "Plinth/base/TreeNode.h"

#include <cstdlib>
#include <string>

namespace {

std::string Exported(PresetDB& table)
{
    TreeNode root;
    table.ExportToTree(root);
    std::string text;
    root.AppendXml(text, 0);
    return text;
}

// Saved and loaded again.
std::string Reloaded(PresetDB& table, const std::string& scratch)
{
    const std::string saved = scratch + "saved.txt";
    if (!table.Save(saved, true, true))
        std::abort();
    table.Clear();
    if (!table.Load(saved, true))
        std::abort();
    return Exported(table);
}

// A saved table reads back as it was saved. (The first save may differ from the file read: text
// that is not UTF-8 is saved repaired, and records the header gives no id and type columns to are
// not saved.) Column names that are not UTF-8, which no table the program writes has, are saved
// repaired too, and may grow past the longest name a header keeps: such tables are left out.
void CheckRoundTrip(PresetDB& table, const std::string& scratch)
{
    for (int i = 0; i < table.ColumnCount(); ++i) {
        std::wstring name;
        if (!Utf8ToWide(table.ColumnName(i), name))
            return;
    }
    const std::string once = Reloaded(table, scratch);
    if (Reloaded(table, scratch) != once)
        std::abort(); // a saved table that does not read back as it was
}

struct TableFile {
    PresetDB& (*table)();
    bool (*load)(const std::string& path);
    const char* fileName;
};

const TableFile kTables[] = {
    { GetStockTable, StockPreset::LoadFile, StockPreset::FileName() },
    { GetBrokerTable, BrokerPreset::LoadFile, BrokerPreset::FileName() },
    { GetEtfTable, EtfPreset::LoadFile, EtfPreset::FileName() },
    { GetFutureTable, FuturePreset::LoadFile, FuturePreset::FileName() },
    { GetEstimateTable, EstimatePreset::LoadFile, EstimatePreset::FileName() },
    { GetConvertibleBondTable, ConvertibleBondPreset::LoadFile, ConvertibleBondPreset::FileName() },
};

class CachedFetcher : public FBFriendFetcher {
public:
    std::string GetServiceName() const override { return "facebook"; }
    void Login() override { }
    void Logout() override { }
    void RequestProfile() override { }
    void RequestFriends() override { }
    bool PostFeed(const std::vector<std::string>&, const std::string&) override { return false; }
    bool GetAccessToken(std::string&) const override { return false; }
    bool IsProfilePending() const override { return false; }
    bool IsFriendsPending() const override { return false; }

    std::string Saved()
    {
        TreeNode document;
        Serialize(document, true);
        std::string text;
        document.AppendXml(text, 0);
        return text;
    }
};

void ReleaseRetired()
{
    for (const TableFile& file : kTables)
        file.table().ReleaseRetired();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::ScratchFolder scratch;
    static const bool prepared = [] {
        fuzz::LoadShippedMedia();
        // The shipped tables come back from the archive; the scratch folder is a real one.
        SetFileSystem(&fuzz::ShippedArchive());
        SetImageDownloadConnection(nullptr, scratch.Path());
        return true;
    }();
    (void)prepared;
    const std::string_view text = fuzz::Text(data, size);
    const fuzz::MemoryFile file(data, size);

    // The file of one table (by the input's length: every table reads the same format).
    const TableFile& own = kTables[size % std::size(kTables)];
    own.table().Clear();
    if (own.load(file.Path()))
        CheckRoundTrip(own.table(), scratch.Path());
    own.table().Clear();
    ReleaseRetired();

    // The refreshed copies of a profile that has refreshed both kinds of table.
    for (const TableFile& table : kTables)
        scratch.Write(table.fileName, text);
    UserProfile profile(scratch.Path());
    profile.LastUpdateTime = "2025/03/12 08:00:00";
    profile.LastBrokersUpdateTime = "2025/03/12 08:00:00";
    PreferRefreshedPresetTables(profile, scratch.Path());
    ClearPresetTables();
    ReleaseRetired();

    // The watch-list pool the profile keeps.
    GameCenter hub { nullptr, nullptr };
    hub.LoadStockGroupsFromPoolJson(std::string(text));

    // The social profile cache, and what it saves.
    scratch.Write("cache/fb_profile.xml", text);
    CachedFetcher fetcher;
    if (fetcher.LoadProfileCache("fb_profile.xml")) {
        if (!fetcher.SaveProfileCache())
            std::abort();
        CachedFetcher saved;
        if (!saved.LoadProfileCache("fb_profile.xml") || !saved.SaveProfileCache())
            std::abort();
        CachedFetcher again;
        if (!again.LoadProfileCache("fb_profile.xml") || again.Saved() != saved.Saved())
            std::abort(); // a saved cache that does not read back as it was
    }
    return 0;
}
