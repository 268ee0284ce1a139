#pragma once
// Convertible-bond records: the market-data centre's bond table with its supplement, and the rows of
// the two convertible-bond services, whose members are named by string-table texts (the id of each
// field's text follows its name).
// Each record is filled completely before it enters a list; readers hold counted references. Only the
// supplement changes a listed bond, under its list's lock.
#include "data/GameCenter.h"

#include "Plinth/base/RefCountable.h"
#include <cstdint>
#include <string>
#include <string_view>

class TreeNode;

// One convertible bond of the bond table: a positional row, then six values of the supplement. The
// fields carry the names of the convertible-bond preset's columns, in the same order.
class GameCenter::ConvertibleBond : public RefCountable {
public:
    std::string_view KeyText() const { return cbId; }

    // Columns 0 to 31, and 32 and 33 when the row has 34 columns; a column the row lacks leaves its
    // field at the default.
    void ReadJson(TreeNode& row);
    // Columns 7, 10, 11, 15, 18 and 20 of a supplement row, where present.
    void ReadSupplementJson(TreeNode& row);

    std::string cbId;
    std::string name;
    std::string stockId;
    std::string stockName;
    std::string tcri;
    std::string issueType;
    std::string issueBroker;
    float premiumRate { 0 };
    float conversionPrice { 0 };
    std::string approvalDate;
    std::string receiveDate;
    std::string effectiveDate;
    std::string expiryDate;
    std::string inquiryBidDateBegin;
    std::string inquiryBidDateEnd;
    std::string listingDate;
    std::string dismantlingDate;
    int32_t amount { 0 };
    int32_t issuePeriod { 0 };
    float existance { 0 };
    float sellBack { 0 };
    float issuePrice { 0 };
    float lastClose { 0 };
    float spreadRate { 0 };
    int32_t volume { 0 };
    float volume5Davg { 0 };
    int32_t revoke { 0 };
    double endMonthBalance { 0 };
    float minBidPrice { 0 };
    float maxBidPrice { 0 };
    float avgBidPrice { 0 };
    std::string startStopingConversion;
    std::string endStopingConversion;
    int32_t conversionShares { 0 };
    float conversionPrice14399 { 0 };
    float refPrice14399 { 0 };
    float issuePrice14399 { 0 };
    int32_t issueAmount14399 { 0 };
    std::string expiryDate14399;
};

// One row of the convertible-bond logic service; the hub also holds one by value. Flags are true
// exactly for the text "Y".
class GameCenter::ConvertibleBondStrategy : public RefCountable {
public:
    std::string_view KeyText() const { return key; }

    // Members that the row lacks leave their fields as they were.
    void ReadJson(TreeNode& node);

    std::string key; // 10001; the strategy's handler sets it to the strategy code first
    std::string text2;
    std::string text3; // 10002
    std::string text4; // 10003
    std::string text5; // 10004
    std::string text6;
    std::string text7; // 10005
    std::string text8; // 10006
    std::string text9; // 10007
    std::string text10; // 10011
    std::string text11; // 10008
    std::string text12; // 10009
    std::string text13; // 10010
    std::string text14; // 10065
    float value15 { 0 }; // 10012
    float value16 { 0 }; // 10013
    float value17 { 0 }; // 10014
    float value18 { 0 }; // 10017
    float value19 { 0 }; // 10015
    float value20 { 0 }; // 10016
    float value21 { 0 }; // 10018
    int32_t int22 { 0 }; // 10019
    int32_t int23 { 0 }; // 10020
    int32_t int24 { 0 }; // 10021
    float value25 { 0 }; // 10022
    bool flag26 { false }; // 10023
    bool flag27 { false }; // 10024
    bool flag28 { false }; // 10025
    bool flag29 { false }; // 10026
    bool flag30 { false }; // 10027
    bool flag31 { false }; // 10028
    bool flag32 { false }; // 10030
    bool flag33 { false }; // 10029
    float value34 { 0 }; // 10061
    int32_t int35 { 0 }; // 10040
    int32_t int36 { 0 }; // 10039
    std::string text37; // 10037
    std::string text38; // 10062
    float value39 { 0 }; // 10038
    float value40 { 0 }; // 10036
    int32_t int41 { 0 }; // 10063
    int32_t int42 { 0 }; // 10064
};

// One bond of the lecturer's overall list; read by GameCenter::ReadConvertibleBondOverall. Its two
// dates of eight digits are written with dashes (yyyy-mm-dd).
class GameCenter::ConvertibleBond_ZP : public RefCountable {
public:
    std::string_view KeyText() const { return key; }

    std::string key; // 10001
    std::string text2; // 10002
    std::string text3; // 10003
    std::string text4; // 10004
    std::string text5; // 10054
    float value6 { 0 }; // 10036
    int32_t int7 { 0 }; // 10057
    float value8 { 0 }; // 10012
    float value9 { 0 }; // 10055
    std::string text10; // 10006
    std::string text11; // 10007
    std::string text12; // 10010
    std::string date13; // 10053
    float value14 { 0 }; // 10016
    float value15 { 0 }; // 10038
    int32_t int16 { 0 }; // 10039
    int32_t int17 { 0 }; // 10040
    float value18 { 0 }; // 10041
    float value19 { 0 }; // 10042
    float value20 { 0 }; // 10043
    int32_t int21 { 0 }; // 10044
    float value22 { 0 }; // 10045
    int32_t int23 { 0 }; // 10046
    int32_t int24 { 0 }; // 10047
    int32_t int25 { 0 }; // 10048
    int32_t int26 { 0 }; // 10049
    float value27 { 0 }; // 10050
    float value28 { 0 }; // 10051
    float value29 { 0 }; // 10052
    float value30 { 0 }; // 10056
    bool flag31 { false }; // 10066
    bool flag32 { false }; // 10067
    float value33 { 0 }; // 10068
    float value34 { 0 }; // 10069
    float value35 { 0 }; // 10070
    std::string date36; // 10072
};
