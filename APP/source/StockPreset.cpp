#include "StockPreset.h"

#include "PresetDB.h"
#include "TreeNode.h"

#include <cstring>

namespace {

// A filter's text; never matches for an empty one.
bool SameText(const std::string& field, intptr_t text)
{
    const char* wanted = reinterpret_cast<const char*>(text);
    return wanted && *wanted && field == wanted;
}

StockPreset* AsStock(BasePreset* record)
{
    return dynamic_cast<StockPreset*>(record);
}

} // namespace

void StockPreset::Serialize(TreeNode& attributes, bool saving)
{
    if (saving) {
        WriteAttribute(attributes, "StockNo", StockNo);
        WriteAttribute(attributes, "Name", Name);
        WriteAttribute(attributes, "Class", Class);
        WriteAttribute(attributes, "IndustryCode", IndustryCode);
        WriteAttribute(attributes, "IndustryName", IndustryName);
        WriteAttribute(attributes, "ClassifyCode", ClassifyCode);
        WriteAttribute(attributes, "Classification", Classification);
        WriteAttribute(attributes, "NumberOfShares", NumberOfShares);
        WriteAttribute(attributes, "CommonStock", CommonStock);
        WriteAttribute(attributes, "GroupName", GroupName);
        WriteAttribute(attributes, "Concepts", Concepts);
        WriteAttribute(attributes, "UpdateTime", UpdateTime);
        WriteAttribute(attributes, "IsListed", IsListed);
        WriteAttribute(attributes, "IsETF", IsETF);
        WriteAttribute(attributes, "CommodityCode", CommodityCode);
        WriteAttribute(attributes, "FutureName", FutureName);
        WriteAttribute(attributes, "DayTradingForbidden", DayTradingForbidden);
        WriteAttribute(attributes, "StopTrading", StopTrading);
        WriteAttribute(attributes, "InAttention", InAttention);
        WriteAttribute(attributes, "FullDelivery", FullDelivery);
        WriteAttribute(attributes, "InSplit", InSplit);
        WriteAttribute(attributes, "InDisposal", InDisposal);
        WriteAttribute(attributes, "ConvertibleBonds", ConvertibleBonds);
        WriteAttribute(attributes, "CB_ReceiveDate", CB_ReceiveDate);
        WriteAttribute(attributes, "EPS", EPS);
        WriteAttribute(attributes, "PER", PER);
        WriteAttribute(attributes, "YIELD", YIELD);
    } else {
        ReadAttribute(attributes, "StockNo", StockNo);
        ReadAttribute(attributes, "Name", Name);
        ReadAttribute(attributes, "Class", Class);
        ReadAttribute(attributes, "IndustryCode", IndustryCode);
        ReadAttribute(attributes, "IndustryName", IndustryName);
        ReadAttribute(attributes, "ClassifyCode", ClassifyCode);
        ReadAttribute(attributes, "Classification", Classification);
        ReadAttribute(attributes, "NumberOfShares", NumberOfShares);
        ReadAttribute(attributes, "CommonStock", CommonStock);
        ReadAttribute(attributes, "GroupName", GroupName);
        ReadAttribute(attributes, "Concepts", Concepts);
        ReadAttribute(attributes, "UpdateTime", UpdateTime);
        ReadAttribute(attributes, "IsListed", IsListed);
        ReadAttribute(attributes, "IsETF", IsETF);
        ReadAttribute(attributes, "CommodityCode", CommodityCode);
        ReadAttribute(attributes, "FutureName", FutureName);
        ReadAttribute(attributes, "DayTradingForbidden", DayTradingForbidden);
        ReadAttribute(attributes, "StopTrading", StopTrading);
        ReadAttribute(attributes, "InAttention", InAttention);
        ReadAttribute(attributes, "FullDelivery", FullDelivery);
        ReadAttribute(attributes, "InSplit", InSplit);
        ReadAttribute(attributes, "InDisposal", InDisposal);
        ReadAttribute(attributes, "ConvertibleBonds", ConvertibleBonds);
        ReadAttribute(attributes, "CB_ReceiveDate", CB_ReceiveDate);
        ReadAttribute(attributes, "EPS", EPS);
        ReadAttribute(attributes, "PER", PER);
        ReadAttribute(attributes, "YIELD", YIELD);
    }
}

RefPtr<BasePreset> StockPreset::Clone() const
{
    return RefPtr<BasePreset>::Adopt(new StockPreset);
}

bool StockPreset::LoadTable()
{
    GetStockTable().RegisterPrototype(RefPtr<BasePreset>::Adopt(new StockPreset));
    return LoadFile(FileName());
}

bool StockPreset::LoadFile(const std::string& path)
{
    return GetStockTable().Load(path, true);
}

bool StockPreset::MatchGroupName(BasePreset* record, intptr_t text)
{
    const StockPreset* stock = AsStock(record);
    return stock && SameText(stock->GroupName, text);
}

bool StockPreset::MatchClassification(BasePreset* record, intptr_t text)
{
    const StockPreset* stock = AsStock(record);
    return stock && SameText(stock->Classification, text);
}

bool StockPreset::MatchIndustryName(BasePreset* record, intptr_t text)
{
    const StockPreset* stock = AsStock(record);
    return stock && SameText(stock->IndustryName, text);
}

bool StockPreset::MatchName(BasePreset* record, intptr_t text)
{
    const StockPreset* stock = AsStock(record);
    return stock && SameText(stock->Name, text);
}

PresetDB& GetStockTable()
{
    static PresetDB table;
    return table;
}
