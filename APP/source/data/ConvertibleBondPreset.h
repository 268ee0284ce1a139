#pragma once
// One convertible bond of the table "convertible.txt": its identity, the underlying stock, its issue
// terms, its dates and its latest trading figures, and the values of the bond update data set (the
// fields ending in 14399). The main frame rebuilds the table from the data hub's bond records.
#include "data/GameCenter.h"
#include "shell/BasePreset.h"

#include <cstdint>
#include <string>

class PresetDB;

class ConvertibleBondPreset : public BasePreset {
public:
    static constexpr int kTypeNumber = 7;

    void Serialize(TreeNode& attributes, bool saving) override;
    int TypeNumber() const override { return kTypeNumber; }
    const char* ClassName() const override { return "ConvertibleBondPreset"; }
    RefPtr<BasePreset> Clone() const override;

    static const char* FileName() { return "convertible.txt"; }
    // Registers the type with the convertible-bond table and loads "convertible.txt" from the archive.
    static bool LoadTable();
    static bool LoadFile(const std::string& path);
    // Filter for PresetDB::FindFirst; the user data is a C string. An empty text matches nothing.
    static bool MatchStockId(BasePreset* record, intptr_t text);

    // Every field from the data hub's record; the id and the table stay.
    void CopyFrom(const GameCenter::ConvertibleBond& bond);

    std::string cbId;
    std::string name;
    std::string stockId;
    std::string stockName;
    std::string tcri;
    std::string issuType;
    std::string issuBroker;
    float premiumRate { 0 };
    float conversionPrice { 0 };
    std::string approvalDate;
    std::string receiveDate;
    std::string effectiveDate;
    std::string expiryDate;
    std::string inquiryBidDateBegin;
    std::string inquiryBidDateEnd;
    std::string listingDate;
    std::string dismantlingDate;
    int32_t amount { 0 };
    int32_t issuePeriod { 0 };
    float existance { 0 };
    float sellBack { 0 };
    float issuePrice { 0 };
    float lastClose { 0 };
    float spreadRate { 0 };
    int32_t volume { 0 };
    float volume5Davg { 0 };
    int32_t revoke { 0 };
    double endMonthBalance { 0 };
    float minBidPrice { 0 };
    float maxBidPrice { 0 };
    float avgBidPrice { 0 };
    std::string startStopingConversion;
    std::string endStopingConversion;
    int32_t conversionShares { 0 };
    float conversionPrice14399 { 0 };
    float refPrice14399 { 0 };
    float issuePrice14399 { 0 };
    int32_t issueAmount14399 { 0 };
    std::string expiryDate14399;
};

// The program's convertible-bond table.
PresetDB& GetConvertibleBondTable();
