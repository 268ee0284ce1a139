#include "FuturePreset.h"

#include "PresetDB.h"
#include "TreeNode.h"

void FuturePreset::Serialize(TreeNode& attributes, bool saving)
{
    if (saving) {
        WriteAttribute(attributes, "Code", Code);
        WriteAttribute(attributes, "StockNo", StockNo);
        WriteAttribute(attributes, "StockName", StockName);
        WriteAttribute(attributes, "Name", Name);
    } else {
        ReadAttribute(attributes, "Code", Code);
        ReadAttribute(attributes, "StockNo", StockNo);
        ReadAttribute(attributes, "StockName", StockName);
        ReadAttribute(attributes, "Name", Name);
    }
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
