#pragma once
// One stock future of the future table "future.txt": its commodity code and name, and the
// underlying stock.
#include "shell/BasePreset.h"

#include <cstdint>
#include <string>

class PresetDB;

class FuturePreset : public BasePreset {
public:
    static constexpr int kTypeNumber = 4;

    void Serialize(TreeNode& attributes, bool saving) override;
    int TypeNumber() const override { return kTypeNumber; }
    const char* ClassName() const override { return "FuturePreset"; }
    RefPtr<BasePreset> Clone() const override;

    static const char* FileName() { return "future.txt"; }
    static bool LoadTable();
    static bool LoadFile(const std::string& path);

    // Filter for PresetDB::FindFirst; the user data is a C string. An empty text matches the
    // futures without an underlying stock.
    static bool MatchStockNo(BasePreset* record, intptr_t text);

    std::string Code;
    std::string Name;
    std::string StockNo;
    std::string StockName;
};

PresetDB& GetFutureTable();
