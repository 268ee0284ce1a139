// The convertible-bond preset: its columns, saving and loading its file, the copy from the data hub's
// record and the filter by underlying stock.
#include "data/ConvertibleBondPreset.h"
#include "data/ConvertibleBondRecords.h"
#include "shell/PresetDB.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

class ConvertibleBondPresets : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("quorvex-bonds-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        m_table.RegisterPrototype(RefPtr<BasePreset>::Adopt(new ConvertibleBondPreset));
        m_table.SetKeyColumn(2);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string Write(const std::string& text)
    {
        const std::string path = (m_folder / "convertible.txt").string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path m_folder;
    PresetDB m_table;
};

TEST_F(ConvertibleBondPresets, TheFileRoundTripsWithItsOwnColumnNames)
{
    const std::string path = Write("ID\tType\tcbId\tissuType\tissuBroker\tendMonthBalance\tvolume\tstockId\n"
                                   "4\t7\t24201\tsecured\tbroker\t1234567890\t12\t2420\n");
    ASSERT_TRUE(m_table.Load(path, true));
    auto* bond = dynamic_cast<ConvertibleBondPreset*>(m_table.FindByKey("24201"));
    ASSERT_NE(bond, nullptr);
    EXPECT_EQ(bond->GetId(), 4);
    EXPECT_EQ(bond->issuType, "secured");
    EXPECT_EQ(bond->issuBroker, "broker");
    EXPECT_EQ(bond->volume, 12);
    EXPECT_EQ(bond->stockId, "2420");

    ASSERT_TRUE(m_table.Save(path, true, true));
    const std::string saved = Read(path);
    EXPECT_NE(saved.find("\t24201\tsecured\tbroker\t1234567890\t12\t2420\r\n"), std::string::npos) << saved;
    m_table.Clear();
    ASSERT_TRUE(m_table.Load(path, true));
    bond = dynamic_cast<ConvertibleBondPreset*>(m_table.FindByKey("24201"));
    ASSERT_NE(bond, nullptr);
    EXPECT_EQ(bond->endMonthBalance, 1234567890.0);
}

TEST_F(ConvertibleBondPresets, CopyFromTakesEveryFieldButTheId)
{
    GameCenter::ConvertibleBond record;
    record.cbId = "24201";
    record.name = "bond";
    record.stockId = "2420";
    record.issueType = "secured";
    record.issueBroker = "broker";
    record.receiveDate = "2024/01/02";
    record.endMonthBalance = 5e9;
    record.conversionShares = 99;
    record.expiryDate14399 = "2029/01/02";

    // The table knows its columns, and with them its key, from the file it was loaded from.
    ASSERT_TRUE(m_table.Load(Write("ID\tType\tcbId\tstockId\n"), true));
    auto bond = RefPtr<ConvertibleBondPreset>::Adopt(new ConvertibleBondPreset);
    bond->CopyFrom(record);
    EXPECT_EQ(bond->GetId(), -1);
    EXPECT_EQ(bond->issuType, "secured");
    EXPECT_EQ(bond->issuBroker, "broker");
    EXPECT_DOUBLE_EQ(bond->endMonthBalance, 5e9);
    EXPECT_EQ(bond->conversionShares, 99);
    EXPECT_EQ(bond->expiryDate14399, "2029/01/02");
    m_table.Add(bond);
    EXPECT_GT(bond->GetId(), 0);
    EXPECT_EQ(m_table.FindByKey("24201"), bond.Get());

    EXPECT_EQ(m_table.FindFirst(&ConvertibleBondPreset::MatchStockId, reinterpret_cast<intptr_t>("2420")), bond.Get());
    EXPECT_EQ(m_table.FindFirst(&ConvertibleBondPreset::MatchStockId, reinterpret_cast<intptr_t>("2330")), nullptr);
    EXPECT_EQ(m_table.FindFirst(&ConvertibleBondPreset::MatchStockId, reinterpret_cast<intptr_t>("")), nullptr);
}

} // namespace
