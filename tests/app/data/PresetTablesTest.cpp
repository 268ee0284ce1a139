// The six preset tables: the shipped copies in the archive, saving refreshed copies into the user
// folder and preferring them at the next start, and the records' columns and filters.
#include "data/BrokerPreset.h"
#include "data/ConvertibleBondPreset.h"
#include "data/EstimatePreset.h"
#include "data/EtfPreset.h"
#include "data/FuturePreset.h"
#include "data/PresetTables.h"
#include "data/StockPreset.h"
#include "shell/PresetDB.h"
#include "shell/UserProfile.h"
#include "tests/app/data/ShippedTablesFixture.h"

#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// The cast of a null lookup is null too, so an unknown code such as "9999" gives nullptr and not a
// crash. The result is a plain pointer into the table, so a test looks its record up again after
// Restart has rebuilt the tables.
StockPreset* Stock(const char* no)
{
    return dynamic_cast<StockPreset*>(GetStockTable().FindByKey(no));
}

// Every record a filter accepts, by key attribute, in id order.
std::vector<BasePreset*> Matches(PresetDB& table, PresetDB::Filter filter, intptr_t userData)
{
    // FindNext takes no arguments, so the table itself remembers the filter and the place reached.
    // A second search on the same table inside this loop would disturb the walk, which is why the
    // records are collected first and read afterwards.
    std::vector<BasePreset*> found;
    for (BasePreset* record = table.FindFirst(filter, userData); record; record = table.FindNext())
        found.push_back(record);
    return found;
}

class PresetTables : public ShippedTablesFixture {
protected:
    // A restart: the shipped copies again, then the refreshed ones the profile allows.
    void Restart(UserProfile& profile)
    {
        // The order matters: the tables are emptied so that no edit made in memory survives, the
        // shipped rows come next, and only then may the user folder's copies take their place. The
        // profile is passed by reference because the last step empties its update time for copies
        // it could not use.
        ClearPresetTables();
        LoadPresetTables();
        PreferRefreshedPresetTables(profile, UserFolder());
    }
};

TEST_F(PresetTables, ShippedTablesNameTheSimulatorsMarket)
{
    ASSERT_GT(GetStockTable().Count(), 100);
    StockPreset* tsmc = Stock("2330");
    ASSERT_NE(tsmc, nullptr);
    EXPECT_FALSE(tsmc->Name.empty());
    EXPECT_EQ(tsmc->Class, "TWSE");
    EXPECT_EQ(tsmc->IsListed, 1);
    EXPECT_EQ(tsmc->IndustryCode, "24");
    EXPECT_FALSE(tsmc->CommodityCode.empty()); // the simulator's first stock futures are on the fixed stocks
    StockPreset* etf = Stock("0050");
    ASSERT_NE(etf, nullptr);
    EXPECT_EQ(etf->IsETF, 1);

    // The link is followed both ways: the stock's CommodityCode is the key of the future table,
    // and the future found there must name the same stock by number and by name.
    auto* future = dynamic_cast<FuturePreset*>(GetFutureTable().FindByKey(tsmc->CommodityCode));
    ASSERT_NE(future, nullptr);
    EXPECT_EQ(future->StockNo, "2330");
    EXPECT_EQ(future->StockName, tsmc->Name);

    ASSERT_NE(GetEtfTable().FindByKey("0056"), nullptr);
    EXPECT_EQ(dynamic_cast<EtfPreset*>(GetEtfTable().FindByKey("0056"))->Name, "元大高股息");
    ASSERT_GT(GetBrokerTable().Count(), 10);
    auto* broker = dynamic_cast<BrokerPreset*>(GetBrokerTable().FindFirst());
    ASSERT_NE(broker, nullptr);
    // substr gives at most four characters, so this equality also holds the code itself to four
    // characters at most, with the keyword beginning with it.
    EXPECT_EQ(broker->Keyword.substr(0, 4), broker->CodeNo);

    // The regular session has a factor a minute, ending at 1 with the closing call.
    ASSERT_NE(EstimatePreset::Find(9, 5), nullptr);
    // The row's Time is the hour times a hundred plus the minute: 9 * 100 + 5 = 905.
    EXPECT_EQ(EstimatePreset::Find(9, 5)->Time, 905);
    // An earlier minute has the larger factor, so the factors fall towards the 1 of 13:30.
    EXPECT_GT(EstimatePreset::Find(9, 5)->Multiple, EstimatePreset::Find(12, 0)->Multiple);
    ASSERT_NE(EstimatePreset::Find(13, 30), nullptr);
    EXPECT_FLOAT_EQ(EstimatePreset::Find(13, 30)->Multiple, 1.0f);
    EXPECT_EQ(EstimatePreset::Find(13, 31), nullptr);
    // A minute outside the session has no row and Find gives null for it, so a caller has to check
    // the result before reading Multiple.
    EXPECT_EQ(EstimatePreset::Find(8, 59), nullptr);
}

TEST_F(PresetTables, SavedCopiesComeBackAtTheNextStart)
{
    StockPreset* tsmc = Stock("2330");
    ASSERT_NE(tsmc, nullptr);
    tsmc->InDisposal = 1;
    tsmc->EPS = 1.5f;
    tsmc->ConvertibleBonds = "23301";
    ASSERT_TRUE(SavePresetTable(GetStockTable(), StockPreset::FileName(), UserFolder()));
    auto* etf = dynamic_cast<EtfPreset*>(GetEtfTable().FindByKey("0050"));
    ASSERT_NE(etf, nullptr);
    etf->Daily = 1234567.0f;
    ASSERT_TRUE(SavePresetTable(GetEtfTable(), EtfPreset::FileName(), UserFolder()));
    // Nothing in the future table was changed, but its copy is needed all the same: the daily
    // tables are taken from the user folder only when all four of them are there.
    ASSERT_TRUE(SavePresetTable(GetFutureTable(), FuturePreset::FileName(), UserFolder()));
    auto* bond = dynamic_cast<ConvertibleBondPreset*>(GetConvertibleBondTable().FindFirst());
    ASSERT_NE(bond, nullptr);
    // The id is copied out as a string because the record pointer is of no use once Restart has
    // rebuilt the table.
    const std::string bondId = bond->cbId;
    // Ten digits are more than a float can carry, so this figure comes back exactly only if it
    // stays a double through saving and loading.
    bond->endMonthBalance = 1234567890;
    ASSERT_TRUE(SavePresetTable(GetConvertibleBondTable(), ConvertibleBondPreset::FileName(), UserFolder()));
    auto* broker = dynamic_cast<BrokerPreset*>(GetBrokerTable().FindFirst());
    const std::string brokerCode = broker->CodeNo;
    const int shippedType = broker->Type[2];
    broker->Type[2] = 7;
    ASSERT_TRUE(SavePresetTable(GetBrokerTable(), BrokerPreset::FileName(), UserFolder()));

    const std::string saved = TempFolder::Read(UserFolder() + "stock.txt");
    // The saved file opens with the three bytes of the UTF-8 byte order mark.
    EXPECT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF");
    // The tabs on both sides make this a whole cell: 1.5 is written without padding zeros.
    EXPECT_NE(saved.find("\t1.5\t"), std::string::npos);
    // The first line feed must sit directly behind the first carriage return, so the header row
    // ends in CR LF and not in a bare LF.
    EXPECT_EQ(saved.find('\n'), saved.find("\r\n") + 1);
    // All seven digits are expected; a format limited to six significant digits would give
    // 1.23457e+06 here.
    EXPECT_NE(TempFolder::Read(UserFolder() + "etf.txt").find("\t1234567\t"), std::string::npos);

    UserProfile profile(UserFolder());
    // The two times stand for separate sets of copies: LastUpdateTime for the stock, ETF, future
    // and convertible-bond tables, LastBrokersUpdateTime for the broker table alone.
    profile.LastUpdateTime = "2025/03/12 08:40:00";
    profile.LastBrokersUpdateTime = "2025/03/12 08:41:00";
    Restart(profile);
    tsmc = Stock("2330");
    ASSERT_NE(tsmc, nullptr);
    EXPECT_EQ(tsmc->InDisposal, 1);
    EXPECT_FLOAT_EQ(tsmc->EPS, 1.5f);
    EXPECT_EQ(tsmc->ConvertibleBonds, "23301");
    EXPECT_EQ(dynamic_cast<EtfPreset*>(GetEtfTable().FindByKey("0050"))->Daily, 1234567.0f);
    EXPECT_EQ(dynamic_cast<BrokerPreset*>(GetBrokerTable().FindByKey(brokerCode))->Type[2], 7);
    EXPECT_EQ(dynamic_cast<ConvertibleBondPreset*>(GetConvertibleBondTable().FindByKey(bondId))->endMonthBalance,
        1234567890.0);
    // A time that is still set after the restart shows that the copies were accepted; it is
    // emptied when one of them cannot be read whole.
    EXPECT_EQ(profile.LastUpdateTime, "2025/03/12 08:40:00");

    // Without the update times the shipped copies stay.
    profile.LastUpdateTime.clear();
    profile.LastBrokersUpdateTime.clear();
    // The saved files still lie in the user folder at this point, so the emptied times alone
    // decide that they are passed over.
    Restart(profile);
    EXPECT_EQ(Stock("2330")->InDisposal, 0);
    EXPECT_EQ(dynamic_cast<BrokerPreset*>(GetBrokerTable().FindByKey(brokerCode))->Type[2], shippedType);
}

// Every figure column a saved table writes, of either width, comes back from the file as the very
// value it held, from the largest to the smallest the column can hold, and in plain digits.
TEST_F(PresetTables, EveryFigureASavedTableWritesComesBackWithEveryDigit)
{
    // One saved figure column and how to reach it. It holds a function for the table and a key for
    // the record, not a record pointer, because each round restarts the tables and has to find the
    // record anew.
    struct Writer {
        const char* what;
        PresetDB& (*table)();
        const char* fileName;
        const char* key;
        // The column's field, as a double either way; wide for a 64-bit column.
        std::function<void(BasePreset&, double)> set;
        std::function<double(BasePreset&)> get;
        bool wide;
    };
    // These casts are to references, so a record of the wrong type throws std::bad_cast instead of
    // giving a null pointer.
    const auto etf = [](BasePreset& r) -> EtfPreset& { return dynamic_cast<EtfPreset&>(r); };
    const auto stock = [](BasePreset& r) -> StockPreset& { return dynamic_cast<StockPreset&>(r); };
    const auto bond = [](BasePreset& r) -> ConvertibleBondPreset& { return dynamic_cast<ConvertibleBondPreset&>(r); };
    // This string has to outlive the writers below, whose bond rows keep only its c_str() pointer.
    const std::string bondId = dynamic_cast<ConvertibleBondPreset*>(GetConvertibleBondTable().FindFirst())->cbId;
    const Writer writers[] = {
        { "the ETF's day return", GetEtfTable, EtfPreset::FileName(), "0050",
            [&](BasePreset& r, double v) { etf(r).Daily = static_cast<float>(v); },
            [&](BasePreset& r) { return static_cast<double>(etf(r).Daily); }, false },
        { "the ETF's year return", GetEtfTable, EtfPreset::FileName(), "0050",
            [&](BasePreset& r, double v) { etf(r).Annual = static_cast<float>(v); },
            [&](BasePreset& r) { return static_cast<double>(etf(r).Annual); }, false },
        { "the stock's EPS", GetStockTable, StockPreset::FileName(), "2330",
            [&](BasePreset& r, double v) { stock(r).EPS = static_cast<float>(v); },
            [&](BasePreset& r) { return static_cast<double>(stock(r).EPS); }, false },
        { "the stock's P/E", GetStockTable, StockPreset::FileName(), "2330",
            [&](BasePreset& r, double v) { stock(r).PER = static_cast<float>(v); },
            [&](BasePreset& r) { return static_cast<double>(stock(r).PER); }, false },
        { "the bond's conversion price", GetConvertibleBondTable, ConvertibleBondPreset::FileName(), bondId.c_str(),
            [&](BasePreset& r, double v) { bond(r).conversionPrice = static_cast<float>(v); },
            [&](BasePreset& r) { return static_cast<double>(bond(r).conversionPrice); }, false },
        { "the bond's outstanding amount", GetConvertibleBondTable, ConvertibleBondPreset::FileName(), bondId.c_str(),
            [&](BasePreset& r, double v) { bond(r).endMonthBalance = v; },
            [&](BasePreset& r) { return bond(r).endMonthBalance; }, true },
    };
    // One value in both widths. The narrow one is already an exact float, so holding it as a
    // double and casting it back in a setter loses nothing, and the comparison at the end can be
    // exact.
    struct Figure {
        const char* what;
        double narrow;
        double wide;
    };
    using Narrow = std::numeric_limits<float>;
    using Wide = std::numeric_limits<double>;
    // The ends of each type's range and values that a short format would round: with six
    // significant digits 23035.73 would become 23035.7. A tenth has no exact binary form, so it
    // returns as the same value only if enough digits are written.
    const Figure figures[] = {
        { "the largest", Narrow::max(), Wide::max() },
        { "the lowest", Narrow::lowest(), Wide::lowest() },
        { "the smallest above zero", Narrow::denorm_min(), Wide::denorm_min() },
        { "the smallest of full precision", Narrow::min(), Wide::min() },
        { "seven digits", 1234567.0f, 1234567890123.45 },
        { "a price past six digits", 23035.73f, 352345678901.5 },
        { "a tenth", 0.1f, 0.1 },
    };
    UserProfile profile(UserFolder());
    for (const Figure& figure : figures) {
        SCOPED_TRACE(figure.what);
        // All fields are set before any table is saved, since several writers share a record: the
        // EPS and the P/E both belong to stock 2330. The saving loop then writes such a table
        // twice with the same contents.
        for (const Writer& w : writers) {
            BasePreset* record = w.table().FindByKey(w.key);
            ASSERT_NE(record, nullptr) << w.what;
            w.set(*record, w.wide ? figure.wide : figure.narrow);
        }
        for (const Writer& w : writers)
            ASSERT_TRUE(SavePresetTable(w.table(), w.fileName, UserFolder())) << w.what;
        // The refresh saves its four tables together; the start prefers them only all together.
        ASSERT_TRUE(SavePresetTable(GetFutureTable(), FuturePreset::FileName(), UserFolder()));
        // The whole file is searched for a positive exponent, so even the largest float has to be
        // written out in its 39 digits. A negative exponent, as a tiny value may need, is not
        // ruled out.
        for (const Writer& w : writers)
            EXPECT_EQ(TempFolder::Read(UserFolder() + w.fileName).find("e+"), std::string::npos) << w.what;
        profile.LastUpdateTime = "2025/03/12 08:40:00";
        Restart(profile);
        // An emptied time means that the shipped tables are in use, and comparing their figures
        // would only mislead, so the test stops here. The brokers' time is left empty throughout,
        // as no figure of that table is tried.
        ASSERT_EQ(profile.LastUpdateTime, "2025/03/12 08:40:00") << "a saved table could not be read back";
        for (const Writer& w : writers) {
            BasePreset* record = w.table().FindByKey(w.key);
            ASSERT_NE(record, nullptr) << w.what;
            EXPECT_EQ(w.get(*record), w.wide ? figure.wide : figure.narrow) << w.what;
        }
    }
}

TEST_F(PresetTables, UnusableRefreshedCopiesLeaveTheShippedOnes)
{
    // The counts of the shipped tables are the measure for every case: a copy cut in the middle
    // has fewer rows, so a table filled from it would show up by its count.
    const int shipped = GetStockTable().Count();
    const int shippedEtfs = GetEtfTable().Count();
    const int shippedBonds = GetConvertibleBondTable().Count();
    const int shippedBrokers = GetBrokerTable().Count();
    // Whole copies of every refreshed table, and one of them cut in the middle of a row, as a save
    // that ran out of room in place of the old copy left it.
    const auto copiesWithOneCut = [](const char* cut) {
        // This returns the function that prepares a case; nothing is written until the case runs.
        // It keeps the bare pointer to the file name, which must still be valid then.
        return [cut](TempFolder& folder) {
            const std::string user = folder.Path().string() + "/";
            for (const auto& [table, name] : { std::pair { &GetStockTable(), StockPreset::FileName() },
                     std::pair { &GetEtfTable(), EtfPreset::FileName() }, std::pair { &GetFutureTable(), FuturePreset::FileName() },
                     std::pair { &GetConvertibleBondTable(), ConvertibleBondPreset::FileName() },
                     std::pair { &GetBrokerTable(), BrokerPreset::FileName() } }) {
                // A failed ASSERT leaves only this lambda, not the test, so the case would still
                // run on with the files written so far.
                ASSERT_TRUE(SavePresetTable(*table, name, user));
                // The name is made a string because comparing two char pointers with == would
                // compare addresses and not the text.
                if (std::string(name) == cut) {
                    const std::string whole = TempFolder::Read(user + name);
                    // The cut falls after the first row end at or past the middle, plus seven
                    // bytes: two for the CR LF and five of the next row. With a row end at byte
                    // 512 of 1000, 519 bytes stay, so whole rows are followed by a torn one.
                    folder.Write(name, whole.substr(0, whole.find("\r\n", whole.size() / 2) + 7));
                }
            }
        };
    };
    struct Case {
        const char* what;
        std::function<void(TempFolder&)> prepare;
        // Whether the next refresh fetches the daily tables, and the broker table.
        bool fetchTables;
        bool fetchBrokers;
    };
    // One bad daily table makes the refresh fetch all four again but leaves the brokers' time
    // alone, and a bad broker table does the reverse. The first two cases write no broker copy at
    // all, so both times are emptied there.
    const Case cases[] = {
        { "no refreshed copies", [](TempFolder&) { }, true, true },
        { "a stock copy with other columns",
            [](TempFolder& folder) { folder.Write("stock.txt", "ID\tType\tStockNo\tName\r\n1\t2\t9999\tX\r\n"); }, true,
            true },
        { "a stock copy cut short", copiesWithOneCut(StockPreset::FileName()), true, false },
        { "an ETF copy cut short", copiesWithOneCut(EtfPreset::FileName()), true, false },
        { "a convertible-bond copy cut short", copiesWithOneCut(ConvertibleBondPreset::FileName()), true, false },
        { "a broker copy cut short", copiesWithOneCut(BrokerPreset::FileName()), false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // Preparing comes before the tables are cleared because the copies are saved from the
        // tables in memory, which are still whole from the case before.
        c.prepare(folder);
        UserProfile profile(folder.Path().string() + "/");
        profile.LastUpdateTime = "2025/03/12 08:40:00";
        profile.LastBrokersUpdateTime = "2025/03/12 08:41:00";
        ClearPresetTables();
        LoadPresetTables();
        PreferRefreshedPresetTables(profile, folder.Path().string() + "/");
        // Every table is whole: the user folder's copy where it is whole, the shipped one otherwise.
        EXPECT_EQ(GetStockTable().Count(), shipped);
        EXPECT_NE(Stock("2330"), nullptr);
        // Stock 9999 is found only in the copy with other columns, so finding it would mean that
        // rows of a rejected file had reached the table.
        EXPECT_EQ(Stock("9999"), nullptr);
        EXPECT_EQ(GetEtfTable().Count(), shippedEtfs);
        EXPECT_GT(GetFutureTable().Count(), 0);
        EXPECT_EQ(GetConvertibleBondTable().Count(), shippedBonds);
        EXPECT_EQ(GetBrokerTable().Count(), shippedBrokers);
        // The next refresh fetches what could not be read whole and writes its copies again.
        EXPECT_EQ(profile.LastUpdateTime, c.fetchTables ? "" : "2025/03/12 08:40:00");
        EXPECT_EQ(profile.LastBrokersUpdateTime, c.fetchBrokers ? "" : "2025/03/12 08:41:00");
    }
}

TEST_F(PresetTables, MissingColumnsStayAtTheirDefaultsAndAreNotSaved)
{
    // The shipped rows have to go first, or the saved file would hold them beside the two rows
    // written here.
    GetStockTable().Clear();
    // The rows try the reader's edge cases: a doubled quote inside a quoted cell stands for one
    // quote, 12abc is read as 12, an empty or non-numeric cell as 0, and a row ending in a bare LF
    // still counts.
    const std::string path = m_folder.Write("few.txt",
        "\xEF\xBB\xBFID\tType\tStockNo\tName\tIsListed\tNumberOfShares\r\n"
        "4\t2\t1101\t\"A\"\"B\"\t2\t12abc\r\n"
        "5\t2\t1102\tC\t\tx\n");
    ASSERT_TRUE(StockPreset::LoadFile(path));
    StockPreset* first = Stock("1101");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetId(), 4);
    EXPECT_EQ(first->Name, "A\"B");
    EXPECT_EQ(first->IsListed, 2);
    EXPECT_EQ(first->NumberOfShares, 12);
    EXPECT_EQ(first->EPS, 0.0f);
    EXPECT_EQ(Stock("1102")->NumberOfShares, 0);

    // The loaded file had no EPS column, so this value stays in memory: saving writes only the
    // columns the table was loaded with.
    first->EPS = 3.25f;
    ASSERT_TRUE(SavePresetTable(GetStockTable(), "few-saved.txt", UserFolder()));
    const std::string saved = TempFolder::Read(UserFolder() + "few-saved.txt");
    // Saving writes the parsed values and not the original text: 12abc has become 12, the empty
    // cell and the x have become 0, the quote is doubled again, and the last row now ends in CR
    // LF.
    EXPECT_EQ(saved, "\xEF\xBB\xBFID\tType\tStockNo\tName\tIsListed\tNumberOfShares\r\n"
                     "4\t2\t1101\t\"A\"\"B\"\t2\t12\r\n"
                     "5\t2\t1102\tC\t0\t0\r\n");
}

TEST_F(PresetTables, FiltersCompareWholeTexts)
{
    PresetDB table;
    table.SetKeyColumn(2);
    auto add = [&](RefPtr<BasePreset> record) { table.Add(std::move(record)); };
    auto stock = [&](const char* no, const char* group, const char* classification) {
        auto record = RefPtr<StockPreset>::Adopt(new StockPreset);
        record->StockNo = no;
        record->GroupName = group;
        record->Classification = classification;
        add(RefPtr<BasePreset>(record));
    };
    stock("1", "G", "上市");
    stock("2", "", "上市");
    // The trailing blank makes this another group, so a search for "G" must not find stock 3.
    stock("3", "G ", "上櫃");
    // The matches are joined into one string, so a single comparison checks which records were
    // found and in what order. The casts let the same helper serve the tables of all four record
    // types.
    auto keys = [](const std::vector<BasePreset*>& records) {
        std::string out;
        for (BasePreset* record : records) {
            if (auto* s = dynamic_cast<StockPreset*>(record))
                out += s->StockNo;
            else if (auto* f = dynamic_cast<FuturePreset*>(record))
                out += f->Code;
            else if (auto* b = dynamic_cast<BrokerPreset*>(record))
                out += b->CodeNo;
            else if (auto* e = dynamic_cast<EtfPreset*>(record))
                out += e->StockNo;
        }
        return out;
    };
    // A filter receives its text as an integer holding the pointer, so the text has to stay alive
    // until the walk ends; string literals do.
    auto text = [](const char* t) { return reinterpret_cast<intptr_t>(t); };
    EXPECT_EQ(keys(Matches(table, StockPreset::MatchGroupName, text("G"))), "1");
    // Stock 2 has an empty group and is still not found: an empty group or stock name asks for
    // nothing.
    EXPECT_EQ(keys(Matches(table, StockPreset::MatchGroupName, text(""))), "");
    EXPECT_EQ(keys(Matches(table, StockPreset::MatchClassification, text("上市"))), "12");
    EXPECT_EQ(keys(Matches(table, StockPreset::MatchName, text(""))), "");

    PresetDB futures;
    auto future = [&](const char* code, const char* stockNo) {
        auto record = RefPtr<FuturePreset>::Adopt(new FuturePreset);
        record->Code = code;
        record->StockNo = stockNo;
        futures.Add(RefPtr<BasePreset>(record));
    };
    future("AAF", "2330");
    future("BBF", "");
    future("CCF", "2330");
    EXPECT_EQ(keys(Matches(futures, FuturePreset::MatchStockNo, text("2330"))), "AAFCCF");
    // Here an empty text does match, unlike the stock filters: it finds the futures that have no
    // stock number, and the ETF name filter below treats an empty name the same way.
    EXPECT_EQ(keys(Matches(futures, FuturePreset::MatchStockNo, text(""))), "BBF");

    PresetDB brokers;
    for (int i = 0; i < 3; ++i) {
        auto record = RefPtr<BrokerPreset>::Adopt(new BrokerPreset);
        record->CodeNo = std::string(1, char('a' + i));
        // The brokers a, b and c get -1, 0 and 1 in this slot. Only a value above zero counts as
        // having the type, so the search for type 2 finds c alone.
        record->Type[2] = i - 1; // -1, 0, 1
        record->Type[0] = 1;
        brokers.Add(RefPtr<BasePreset>(record));
    }
    EXPECT_EQ(keys(Matches(brokers, BrokerPreset::HasType, 2)), "c");
    EXPECT_EQ(keys(Matches(brokers, BrokerPreset::HasType, 0)), "abc");
    // Slot 6 is never set on these records, and its default must not count as having the type.
    EXPECT_EQ(keys(Matches(brokers, BrokerPreset::HasType, 6)), "");

    PresetDB etfs;
    for (const char* name : { "", "X" }) {
        auto record = RefPtr<EtfPreset>::Adopt(new EtfPreset);
        record->StockNo = name[0] ? "2" : "1";
        record->Name = name;
        etfs.Add(RefPtr<BasePreset>(record));
    }
    EXPECT_EQ(keys(Matches(etfs, EtfPreset::MatchName, text(""))), "1");
    EXPECT_EQ(keys(Matches(etfs, EtfPreset::MatchName, text("X"))), "2");
}

} // namespace
