#include "data/EstimatePreset.h"

#include "Plinth/base/TreeNode.h"
#include "shell/PresetDB.h"
#include "shell/PresetFields.h"

void EstimatePreset::Serialize(TreeNode& attributes, bool saving)
{
    ExchangeAttribute(attributes, saving, "Time", Time);
    ExchangeAttribute(attributes, saving, "Multiple", Multiple);
}

RefPtr<BasePreset> EstimatePreset::Clone() const
{
    return RefPtr<BasePreset>::Adopt(new EstimatePreset);
}

bool EstimatePreset::LoadTable()
{
    GetEstimateTable().RegisterPrototype(RefPtr<BasePreset>::Adopt(new EstimatePreset));
    return LoadFile(FileName());
}

bool EstimatePreset::LoadFile(const std::string& path)
{
    return GetEstimateTable().Load(path, true);
}

EstimatePreset* EstimatePreset::Find(int hour, int minute)
{
    return dynamic_cast<EstimatePreset*>(GetEstimateTable().FindById(hour * 100 + minute));
}

PresetDB& GetEstimateTable()
{
    static PresetDB table;
    return table;
}
