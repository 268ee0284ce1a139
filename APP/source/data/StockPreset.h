#pragma once
// One stock of the stock table "stock.txt": its names, industry and classification, share figures,
// listing, the day's trading flags, its stock future and convertible bond, and valuation figures.
#include "shell/BasePreset.h"

#include <cstdint>
#include <string>

class PresetDB;

class StockPreset : public BasePreset {
public:
    static constexpr int kTypeNumber = 2;

    void Serialize(TreeNode& attributes, bool saving) override;
    int TypeNumber() const override { return kTypeNumber; }
    const char* ClassName() const override { return "StockPreset"; }
    RefPtr<BasePreset> Clone() const override;

    static const char* FileName() { return "stock.txt"; }
    // Registers the type with the stock table and loads "stock.txt" from the archive.
    static bool LoadTable();
    static bool LoadFile(const std::string& path);

    // Filters for PresetDB::FindFirst; the user data is a C string. An empty text matches nothing.
    static bool MatchGroupName(BasePreset* record, intptr_t text);
    static bool MatchClassification(BasePreset* record, intptr_t text);
    static bool MatchIndustryName(BasePreset* record, intptr_t text);
    static bool MatchName(BasePreset* record, intptr_t text);

    std::string StockNo;
    std::string Name;
    std::string Class;
    std::string IndustryCode;
    std::string IndustryName;
    std::string ClassifyCode;
    std::string Classification;
    int32_t NumberOfShares { 0 };
    std::string GroupName;
    std::string Concepts;
    int32_t CommonStock { 0 };
    std::string UpdateTime;
    int32_t IsListed { 0 };
    int32_t IsETF { 0 };
    std::string CommodityCode;
    std::string FutureName;
    int32_t DayTradingForbidden { 0 };
    int32_t StopTrading { 0 };
    int32_t InAttention { 0 };
    int32_t FullDelivery { 0 };
    int32_t InSplit { 0 };
    int32_t InDisposal { 0 };
    std::string ConvertibleBonds;
    std::string CB_ReceiveDate;
    float EPS { 0 };
    float PER { 0 };
    float YIELD { 0 };
};

// The program's stock table.
PresetDB& GetStockTable();
