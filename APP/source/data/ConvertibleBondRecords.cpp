#include "data/ConvertibleBondRecords.h"

#include "data/RecordFields.h"

#include "Plinth/base/TreeNode.h"

namespace {

// Members named by string-table texts; flags are true exactly for "Y".
class KeyedReader {
public:
    explicit KeyedReader(TreeNode& node) : m_node(node) { }

    void operator()(int textId, std::string& field)
    {
        if (const std::string* text = MemberTextById(m_node, textId))
            field = *text;
    }
    void operator()(int textId, bool& field)
    {
        if (const std::string* text = MemberTextById(m_node, textId))
            field = *text == "Y";
    }
    template <typename Number>
    void operator()(int textId, Number& field)
    {
        ReadMemberById(m_node, textId, field);
    }

private:
    TreeNode& m_node;
};

// yyyymmdd becomes yyyy-mm-dd; other texts stay as they are.
void DashDate(std::string& date)
{
    if (date.size() != 8)
        return;
    date.insert(6, 1, '-');
    date.insert(4, 1, '-');
}

constexpr size_t kColumnsWithStopDates = 34;

} // namespace

void GameCenter::ConvertibleBond::ReadJson(TreeNode& row)
{
    const auto read = [&row](size_t column, auto& field) { ReadColumn(row, column, field); };
    read(0, cbId);
    read(1, stockId);
    read(2, stockName);
    read(3, name);
    read(4, tcri);
    read(5, issueType);
    read(6, amount);
    read(7, issuePeriod);
    read(8, issuePrice);
    read(9, issueBroker);
    read(10, approvalDate);
    read(11, premiumRate);
    read(12, conversionPrice);
    read(13, existance);
    read(14, sellBack);
    read(15, receiveDate);
    read(16, effectiveDate);
    read(17, inquiryBidDateBegin);
    read(18, inquiryBidDateEnd);
    read(19, listingDate);
    read(20, dismantlingDate);
    read(21, expiryDate);
    read(23, lastClose);
    read(24, spreadRate);
    read(25, volume);
    read(26, volume5Davg);
    read(27, revoke);
    read(28, endMonthBalance);
    read(29, minBidPrice);
    read(30, maxBidPrice);
    read(31, avgBidPrice);
    if (row.children.size() >= kColumnsWithStopDates) {
        read(32, startStopingConversion);
        read(33, endStopingConversion);
    }
}

void GameCenter::ConvertibleBond::ReadSupplementJson(TreeNode& row)
{
    const auto read = [&row](size_t column, auto& field) { ReadColumn(row, column, field); };
    read(7, expiryDate14399);
    read(10, issuePrice14399);
    read(11, conversionPrice14399);
    read(15, conversionShares);
    read(18, refPrice14399);
    read(20, issueAmount14399);
}

void GameCenter::ConvertibleBondStrategy::ReadJson(TreeNode& node)
{
    KeyedReader read(node);
    read(10001, key);
    read(10002, text3);
    read(10003, text4);
    read(10004, text5);
    read(10005, text7);
    read(10006, text8);
    read(10007, text9);
    read(10008, text11);
    read(10009, text12);
    read(10010, text13);
    read(10011, text10);
    read(10012, value15);
    read(10013, value16);
    read(10014, value17);
    read(10015, value19);
    read(10016, value20);
    read(10017, value18);
    read(10018, value21);
    read(10019, int22);
    read(10020, int23);
    read(10021, int24);
    read(10022, value25);
    read(10023, flag26);
    read(10024, flag27);
    read(10025, flag28);
    read(10026, flag29);
    read(10027, flag30);
    read(10028, flag31);
    read(10029, flag33);
    read(10030, flag32);
    read(10065, text14);
    read(10061, value34);
    read(10040, int35);
    read(10039, int36);
    read(10037, text37);
    read(10062, text38);
    read(10038, value39);
    read(10036, value40);
    read(10063, int41);
    read(10064, int42);
}

void GameCenter::ReadConvertibleBondOverall(ConvertibleBond_ZP& record, TreeNode& node)
{
    KeyedReader read(node);
    read(10003, record.text3);
    read(10004, record.text4);
    read(10002, record.text2);
    read(10036, record.value6);
    read(10057, record.int7);
    read(10054, record.text5);
    read(10012, record.value8);
    read(10055, record.value9);
    read(10056, record.value30);
    read(10006, record.text10);
    read(10007, record.text11);
    read(10010, record.text12);
    read(10053, record.date13);
    DashDate(record.date13);
    read(10016, record.value14);
    read(10038, record.value15);
    read(10039, record.int16);
    read(10040, record.int17);
    read(10041, record.value18);
    read(10042, record.value19);
    read(10043, record.value20);
    read(10044, record.int21);
    read(10045, record.value22);
    read(10046, record.int23);
    read(10047, record.int24);
    read(10048, record.int25);
    read(10049, record.int26);
    read(10050, record.value27);
    read(10051, record.value28);
    read(10052, record.value29);
    read(10066, record.flag31);
    read(10067, record.flag32);
    read(10068, record.value33);
    read(10069, record.value34);
    read(10070, record.value35);
    read(10072, record.date36);
    DashDate(record.date36);
    read(10001, record.key);
}
