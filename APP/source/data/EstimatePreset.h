#pragma once
// One factor of the volume-estimate table "estimate.txt": at a time of day, the day's volume is
// estimated as the volume traded so far times "Multiple". A record's id is its time of day as
// hour x 100 + minute (09:05 is 905).
#include "shell/BasePreset.h"

#include <cstdint>
#include <string>

class PresetDB;

class EstimatePreset : public BasePreset {
public:
    static constexpr int kTypeNumber = 6;

    void Serialize(TreeNode& attributes, bool saving) override;
    int TypeNumber() const override { return kTypeNumber; }
    const char* ClassName() const override { return "EstimatePreset"; }
    RefPtr<BasePreset> Clone() const override;

    static const char* FileName() { return "estimate.txt"; }
    static bool LoadTable();
    static bool LoadFile(const std::string& path);

    // The factor of that minute, or null when the table has none.
    static EstimatePreset* Find(int hour, int minute);

    int32_t Time { 0 };
    float Multiple { 0 };
};

PresetDB& GetEstimateTable();
