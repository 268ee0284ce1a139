#include "data/FuturePreset.h"

#include "Plinth/base/TreeNode.h"
#include "shell/PresetDB.h"
#include "shell/PresetFields.h"

void FuturePreset::Serialize(TreeNode& attributes, bool saving)
{
    ExchangeAttribute(attributes, saving, "Code", Code);
    ExchangeAttribute(attributes, saving, "StockNo", StockNo);
    ExchangeAttribute(attributes, saving, "StockName", StockName);
    ExchangeAttribute(attributes, saving, "Name", Name);
}

RefPtr<BasePreset> FuturePreset::Clone() const
{
    return RefPtr<BasePreset>::Adopt(new FuturePreset);
}

bool FuturePreset::LoadTable()
{
    GetFutureTable().RegisterPrototype(RefPtr<BasePreset>::Adopt(new FuturePreset));
    return LoadFile(FileName());
}

bool FuturePreset::LoadFile(const std::string& path)
{
    return GetFutureTable().Load(path, true);
}

bool FuturePreset::MatchStockNo(BasePreset* record, intptr_t text)
{
    const auto* future = dynamic_cast<const FuturePreset*>(record);
    const char* wanted = reinterpret_cast<const char*>(text);
    return future && future->StockNo == (wanted ? wanted : "");
}

PresetDB& GetFutureTable()
{
    static PresetDB table;
    return table;
}
