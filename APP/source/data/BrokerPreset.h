#pragma once
// One broker branch of the broker table "broker.txt": its code, name, the entry as the broker list
// gives it, and its membership of the six broker tag groups.
#include "shell/BasePreset.h"

#include <array>
#include <cstdint>
#include <string>

class PresetDB;

class BrokerPreset : public BasePreset {
public:
    static constexpr int kTypeNumber = 3;
    static constexpr int kTypeCount = 6;

    void Serialize(TreeNode& attributes, bool saving) override;
    int TypeNumber() const override { return kTypeNumber; }
    const char* ClassName() const override { return "BrokerPreset"; }
    RefPtr<BasePreset> Clone() const override;

    static const char* FileName() { return "broker.txt"; }
    static bool LoadTable();
    static bool LoadFile(const std::string& path);

    // Filter for PresetDB::FindFirst; the user data is a group index 0 to 5 ("Type1" to "Type6").
    static bool HasType(BasePreset* record, intptr_t index);

    std::string CodeNo;
    std::string Name;
    std::string Keyword;
    // "Type1" to "Type6": above 0 marks a member of that tag group.
    std::array<int32_t, kTypeCount> Type {};
};

PresetDB& GetBrokerTable();
