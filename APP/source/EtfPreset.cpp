#include "EtfPreset.h"

#include "PresetDB.h"
#include "TreeNode.h"

void EtfPreset::Serialize(TreeNode& attributes, bool saving)
{
    if (saving) {
        WriteAttribute(attributes, "StockNo", StockNo);
        WriteAttribute(attributes, "Name", Name);
        WriteAttribute(attributes, "Daily", Daily);
        WriteAttribute(attributes, "Weekly", Weekly);
        WriteAttribute(attributes, "Monthly", Monthly);
        WriteAttribute(attributes, "Quarterly", Quarterly);
        WriteAttribute(attributes, "Annual", Annual);
    } else {
        ReadAttribute(attributes, "StockNo", StockNo);
        ReadAttribute(attributes, "Name", Name);
        ReadAttribute(attributes, "Daily", Daily);
        ReadAttribute(attributes, "Weekly", Weekly);
        ReadAttribute(attributes, "Monthly", Monthly);
        ReadAttribute(attributes, "Quarterly", Quarterly);
        ReadAttribute(attributes, "Annual", Annual);
    }
}

RefPtr<BasePreset> EtfPreset::Clone() const
{
    return RefPtr<BasePreset>::Adopt(new EtfPreset);
}

bool EtfPreset::LoadTable()
{
    GetEtfTable().RegisterPrototype(RefPtr<BasePreset>::Adopt(new EtfPreset));
    return LoadFile(FileName());
}

bool EtfPreset::LoadFile(const std::string& path)
{
    return GetEtfTable().Load(path, true);
}

bool EtfPreset::MatchName(BasePreset* record, intptr_t text)
{
    const auto* etf = dynamic_cast<const EtfPreset*>(record);
    const char* wanted = reinterpret_cast<const char*>(text);
    return etf && etf->Name == (wanted ? wanted : "");
}

PresetDB& GetEtfTable()
{
    static PresetDB table;
    return table;
}
