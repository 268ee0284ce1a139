#include "data/ConvertibleBondPreset.h"

#include "data/ConvertibleBondRecords.h"
#include "Plinth/base/TreeNode.h"
#include "shell/PresetDB.h"
#include "shell/PresetFields.h"

void ConvertibleBondPreset::Serialize(TreeNode& attributes, bool saving)
{
    ExchangeAttribute(attributes, saving, "cbId", cbId);
    ExchangeAttribute(attributes, saving, "name", name);
    ExchangeAttribute(attributes, saving, "stockId", stockId);
    ExchangeAttribute(attributes, saving, "stockName", stockName);
    ExchangeAttribute(attributes, saving, "tcri", tcri);
    ExchangeAttribute(attributes, saving, "issuType", issuType);
    ExchangeAttribute(attributes, saving, "issuBroker", issuBroker);
    ExchangeAttribute(attributes, saving, "premiumRate", premiumRate);
    ExchangeAttribute(attributes, saving, "conversionPrice", conversionPrice);
    ExchangeAttribute(attributes, saving, "approvalDate", approvalDate);
    ExchangeAttribute(attributes, saving, "receiveDate", receiveDate);
    ExchangeAttribute(attributes, saving, "effectiveDate", effectiveDate);
    ExchangeAttribute(attributes, saving, "expiryDate", expiryDate);
    ExchangeAttribute(attributes, saving, "inquiryBidDateBegin", inquiryBidDateBegin);
    ExchangeAttribute(attributes, saving, "inquiryBidDateEnd", inquiryBidDateEnd);
    ExchangeAttribute(attributes, saving, "listingDate", listingDate);
    ExchangeAttribute(attributes, saving, "dismantlingDate", dismantlingDate);
    ExchangeAttribute(attributes, saving, "amount", amount);
    ExchangeAttribute(attributes, saving, "issuePeriod", issuePeriod);
    ExchangeAttribute(attributes, saving, "existance", existance);
    ExchangeAttribute(attributes, saving, "sellBack", sellBack);
    ExchangeAttribute(attributes, saving, "issuePrice", issuePrice);
    ExchangeAttribute(attributes, saving, "lastClose", lastClose);
    ExchangeAttribute(attributes, saving, "spreadRate", spreadRate);
    ExchangeAttribute(attributes, saving, "volume", volume);
    ExchangeAttribute(attributes, saving, "volume5Davg", volume5Davg);
    ExchangeAttribute(attributes, saving, "revoke", revoke);
    ExchangeAttribute(attributes, saving, "endMonthBalance", endMonthBalance);
    ExchangeAttribute(attributes, saving, "minBidPrice", minBidPrice);
    ExchangeAttribute(attributes, saving, "maxBidPrice", maxBidPrice);
    ExchangeAttribute(attributes, saving, "avgBidPrice", avgBidPrice);
    ExchangeAttribute(attributes, saving, "startStopingConversion", startStopingConversion);
    ExchangeAttribute(attributes, saving, "endStopingConversion", endStopingConversion);
    ExchangeAttribute(attributes, saving, "conversionShares", conversionShares);
    ExchangeAttribute(attributes, saving, "conversionPrice14399", conversionPrice14399);
    ExchangeAttribute(attributes, saving, "refPrice14399", refPrice14399);
    ExchangeAttribute(attributes, saving, "issuePrice14399", issuePrice14399);
    ExchangeAttribute(attributes, saving, "issueAmount14399", issueAmount14399);
    ExchangeAttribute(attributes, saving, "expiryDate14399", expiryDate14399);
}

RefPtr<BasePreset> ConvertibleBondPreset::Clone() const
{
    return RefPtr<BasePreset>::Adopt(new ConvertibleBondPreset);
}

bool ConvertibleBondPreset::LoadTable()
{
    GetConvertibleBondTable().RegisterPrototype(RefPtr<BasePreset>::Adopt(new ConvertibleBondPreset));
    return LoadFile(FileName());
}

bool ConvertibleBondPreset::LoadFile(const std::string& path)
{
    return GetConvertibleBondTable().Load(path, true);
}

bool ConvertibleBondPreset::MatchStockId(BasePreset* record, intptr_t text)
{
    const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(record);
    const char* wanted = reinterpret_cast<const char*>(text);
    return bond && wanted && *wanted && bond->stockId == wanted;
}

void ConvertibleBondPreset::CopyFrom(const GameCenter::ConvertibleBond& bond)
{
    cbId = bond.cbId;
    name = bond.name;
    stockId = bond.stockId;
    stockName = bond.stockName;
    tcri = bond.tcri;
    issuType = bond.issueType;
    issuBroker = bond.issueBroker;
    premiumRate = bond.premiumRate;
    conversionPrice = bond.conversionPrice;
    approvalDate = bond.approvalDate;
    receiveDate = bond.receiveDate;
    effectiveDate = bond.effectiveDate;
    expiryDate = bond.expiryDate;
    inquiryBidDateBegin = bond.inquiryBidDateBegin;
    inquiryBidDateEnd = bond.inquiryBidDateEnd;
    listingDate = bond.listingDate;
    dismantlingDate = bond.dismantlingDate;
    amount = bond.amount;
    issuePeriod = bond.issuePeriod;
    existance = bond.existance;
    sellBack = bond.sellBack;
    issuePrice = bond.issuePrice;
    lastClose = bond.lastClose;
    spreadRate = bond.spreadRate;
    volume = bond.volume;
    volume5Davg = bond.volume5Davg;
    revoke = bond.revoke;
    endMonthBalance = bond.endMonthBalance;
    minBidPrice = bond.minBidPrice;
    maxBidPrice = bond.maxBidPrice;
    avgBidPrice = bond.avgBidPrice;
    startStopingConversion = bond.startStopingConversion;
    endStopingConversion = bond.endStopingConversion;
    conversionShares = bond.conversionShares;
    conversionPrice14399 = bond.conversionPrice14399;
    refPrice14399 = bond.refPrice14399;
    issuePrice14399 = bond.issuePrice14399;
    issueAmount14399 = bond.issueAmount14399;
    expiryDate14399 = bond.expiryDate14399;
}

PresetDB& GetConvertibleBondTable()
{
    static PresetDB table;
    return table;
}
