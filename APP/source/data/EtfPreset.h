#pragma once
// One ETF of the ETF table "etf.txt": its number, name and returns over the day, week, month,
// quarter and year as the daily ETF list gives them.
#include "shell/BasePreset.h"

#include <cstdint>
#include <string>

class PresetDB;

class EtfPreset : public BasePreset {
public:
    static constexpr int kTypeNumber = 5;

    void Serialize(TreeNode& attributes, bool saving) override;
    int TypeNumber() const override { return kTypeNumber; }
    const char* ClassName() const override { return "EtfPreset"; }
    RefPtr<BasePreset> Clone() const override;

    static const char* FileName() { return "etf.txt"; }
    static bool LoadTable();
    static bool LoadFile(const std::string& path);

    // Filter for PresetDB::FindFirst; the user data is a C string (an empty text matches an
    // empty name).
    static bool MatchName(BasePreset* record, intptr_t text);

    std::string StockNo;
    std::string Name;
    float Daily { 0 };
    float Weekly { 0 };
    float Monthly { 0 };
    float Quarterly { 0 };
    float Annual { 0 };
};

PresetDB& GetEtfTable();
