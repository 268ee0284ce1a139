#include "data/EtfPreset.h"

#include "Plinth/base/TreeNode.h"
#include "shell/PresetDB.h"
#include "shell/PresetFields.h"

void EtfPreset::Serialize(TreeNode& attributes, bool saving)
{
    ExchangeAttribute(attributes, saving, "StockNo", StockNo);
    ExchangeAttribute(attributes, saving, "Name", Name);
    ExchangeAttribute(attributes, saving, "Daily", Daily);
    ExchangeAttribute(attributes, saving, "Weekly", Weekly);
    ExchangeAttribute(attributes, saving, "Monthly", Monthly);
    ExchangeAttribute(attributes, saving, "Quarterly", Quarterly);
    ExchangeAttribute(attributes, saving, "Annual", Annual);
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
