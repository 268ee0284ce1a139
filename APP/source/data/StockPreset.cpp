/*
 * Maps a stock record to and from named attributes, and gives access to the one table such records
 * are loaded into. LoadTable registers a blank record as the type's prototype, then loads the file
 * into that table. The four Match functions are filters over one shared comparison, each handing
 * it a different text field.
 */
#include "data/StockPreset.h"

#include "Plinth/base/TreeNode.h"
#include "shell/PresetDB.h"
#include "shell/PresetFields.h"

namespace {

// Whether the text field equals the filter's text; never for an empty text.
bool FieldIs(BasePreset* record, intptr_t text, std::string StockPreset::*field)
{
    // The cast gives null for a null record or one of another type, and the && chain below then
    // answers false before the field is touched.
    const auto* stock = dynamic_cast<const StockPreset*>(record);
    const char* wanted = reinterpret_cast<const char*>(text);
    // The whole text must be equal, case included: for "AB" a field "AB" matches, while "ABC" and
    // "ab" do not.
    return stock && wanted && *wanted && stock->*field == wanted;
}

} // namespace

void StockPreset::Serialize(TreeNode& attributes, bool saving)
{
    // One list serves both directions, with saving choosing which, so a field added here is both
    // read and written under the same name.
    ExchangeAttribute(attributes, saving, "StockNo", StockNo);
    ExchangeAttribute(attributes, saving, "Name", Name);
    ExchangeAttribute(attributes, saving, "Class", Class);
    ExchangeAttribute(attributes, saving, "IndustryCode", IndustryCode);
    ExchangeAttribute(attributes, saving, "IndustryName", IndustryName);
    ExchangeAttribute(attributes, saving, "ClassifyCode", ClassifyCode);
    ExchangeAttribute(attributes, saving, "Classification", Classification);
    ExchangeAttribute(attributes, saving, "NumberOfShares", NumberOfShares);
    ExchangeAttribute(attributes, saving, "CommonStock", CommonStock);
    ExchangeAttribute(attributes, saving, "GroupName", GroupName);
    ExchangeAttribute(attributes, saving, "Concepts", Concepts);
    ExchangeAttribute(attributes, saving, "UpdateTime", UpdateTime);
    ExchangeAttribute(attributes, saving, "IsListed", IsListed);
    ExchangeAttribute(attributes, saving, "IsETF", IsETF);
    ExchangeAttribute(attributes, saving, "CommodityCode", CommodityCode);
    ExchangeAttribute(attributes, saving, "FutureName", FutureName);
    ExchangeAttribute(attributes, saving, "DayTradingForbidden", DayTradingForbidden);
    ExchangeAttribute(attributes, saving, "StopTrading", StopTrading);
    ExchangeAttribute(attributes, saving, "InAttention", InAttention);
    ExchangeAttribute(attributes, saving, "FullDelivery", FullDelivery);
    ExchangeAttribute(attributes, saving, "InSplit", InSplit);
    ExchangeAttribute(attributes, saving, "InDisposal", InDisposal);
    ExchangeAttribute(attributes, saving, "ConvertibleBonds", ConvertibleBonds);
    ExchangeAttribute(attributes, saving, "CB_ReceiveDate", CB_ReceiveDate);
    ExchangeAttribute(attributes, saving, "EPS", EPS);
    ExchangeAttribute(attributes, saving, "PER", PER);
    ExchangeAttribute(attributes, saving, "YIELD", YIELD);
}

RefPtr<BasePreset> StockPreset::Clone() const
{
    // The new record has default fields and takes over none of this one's values; Adopt takes the
    // reference that construction made.
    return RefPtr<BasePreset>::Adopt(new StockPreset);
}

bool StockPreset::LoadTable()
{
    // The prototype goes in before the load, so the table knows the record type while it reads the
    // file.
    GetStockTable().RegisterPrototype(RefPtr<BasePreset>::Adopt(new StockPreset));
    return LoadFile(FileName());
}

bool StockPreset::LoadFile(const std::string& path)
{
    return GetStockTable().Load(path, true);
}

bool StockPreset::MatchGroupName(BasePreset* record, intptr_t text)
{
    return FieldIs(record, text, &StockPreset::GroupName);
}

bool StockPreset::MatchClassification(BasePreset* record, intptr_t text)
{
    return FieldIs(record, text, &StockPreset::Classification);
}

bool StockPreset::MatchIndustryName(BasePreset* record, intptr_t text)
{
    return FieldIs(record, text, &StockPreset::IndustryName);
}

bool StockPreset::MatchName(BasePreset* record, intptr_t text)
{
    return FieldIs(record, text, &StockPreset::Name);
}

PresetDB& GetStockTable()
{
    // Built on the first call and shared by all later ones, so it does not depend on the order of
    // static initialization.
    static PresetDB table;
    return table;
}
