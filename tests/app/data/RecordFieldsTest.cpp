// Reading record fields from reply values: the number conversion, positional columns with their empty
// and null flags, members by name and by string-table id, flags, and numbers read in sequence.
#include "data/RecordFields.h"
#include "tests/app/data/ReplyRows.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(RecordFields, NumbersConvertFromTheFrontOfTheText)
{
    struct Case {
        const char* text;
        int32_t asInt;
        float asFloat;
    };
    // Every field starts at 7: an empty or blank text leaves it there.
    const Case cases[] = {
        { "", 7, 7 },
        { "   ", 7, 7 },
        { "12", 12, 12 },
        { " 12.5%", 12, 12.5f },
        { "1,234", 1, 1 },
        { "-3.75", -3, -3.75f },
        { "null", 0, 0 },
        { "-", 0, 0 },
        { "abc", 0, 0 },
        { "12abc", 12, 12 },
        { "99999999999", INT_MAX, 99999999999.0f },
        { "-99999999999", INT_MIN, -99999999999.0f },
    };
    for (const Case& c : cases) {
        int32_t i = 7;
        float f = 7;
        double d = 7;
        ConvertValue(c.text, i);
        ConvertValue(c.text, f);
        ConvertValue(c.text, d);
        EXPECT_EQ(i, c.asInt) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(f, c.asFloat) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(static_cast<float>(d), c.asFloat) << '"' << c.text << '"';
    }
    uint32_t u = 7;
    ConvertValue("", u);
    EXPECT_EQ(u, 7u);
    ConvertValue("4000000000", u);
    EXPECT_EQ(u, 4000000000u);
    ConvertValue("x", u);
    EXPECT_EQ(u, 0u);
}

TEST(RecordFields, ColumnsPastTheEndOrHoldingNoSingleValueLeaveFieldsAlone)
{
    TreeNode row = PositionalRow(R"("a", null, "", "null", {"x":"1"}, ["5"], "9")");
    ASSERT_EQ(row.children.size(), 7u);
    std::string text = "kept";
    ReadColumn(row, 0, text);
    EXPECT_EQ(text, "a");
    ReadColumn(row, 1, text); // a null element is an empty text
    EXPECT_EQ(text, "");
    text = "kept";
    ReadColumn(row, 4, text);
    ReadColumn(row, 5, text);
    ReadColumn(row, 7, text);
    EXPECT_EQ(text, "kept");

    int32_t number = 7;
    for (size_t column : { 1, 2, 4, 5, 7, 100 })
        ReadColumn(row, column, number);
    EXPECT_EQ(number, 7);
    ReadColumn(row, 3, number);
    EXPECT_EQ(number, 0);
    ReadColumn(row, 6, number);
    EXPECT_EQ(number, 9);

    struct Flagged {
        size_t column;
        bool empty;
        bool null;
        float value;
    };
    const Flagged flagged[] = {
        { 1, true, false, 5 }, { 2, true, false, 5 }, { 3, false, true, 0 }, { 6, false, false, 9 },
        { 9, false, false, 5 }, // past the end: both stay
    };
    for (const Flagged& f : flagged) {
        float value = 5;
        bool empty = false;
        ReadColumn(row, f.column, value, empty);
        EXPECT_EQ(empty, f.empty) << f.column;
        EXPECT_EQ(ColumnIsNull(row, f.column), f.null) << f.column;
        EXPECT_FLOAT_EQ(value, f.value) << f.column;
    }
}

class RecordMembers : public StringTableFixture { };

TEST_F(RecordMembers, MembersByNameAndByStringTableText)
{
    LoadTexts("68\tchange\t漲跌幅\t涨跌幅\n69\t\t\t");
    TreeNode row = KeyedRow(R"({"symbol":"2330","n":null,"obj":{"a":"1"},"漲跌幅":"1.5","":"3","flag":"Y"})");
    std::string text;
    EXPECT_TRUE(ReadMember(row, "symbol", text));
    EXPECT_EQ(text, "2330");
    EXPECT_FALSE(ReadMember(row, "n", text));
    EXPECT_FALSE(ReadMember(row, "obj", text));
    EXPECT_FALSE(ReadMember(row, "Symbol", text)); // names are case-sensitive
    EXPECT_EQ(text, "2330");

    float value = 0;
    EXPECT_TRUE(ReadMemberById(row, 68, value));
    EXPECT_FLOAT_EQ(value, 1.5f);
    // Id 69 has an empty text and id 70 none: neither names the member called "".
    EXPECT_FALSE(ReadMemberById(row, 69, value));
    EXPECT_FALSE(ReadMemberById(row, 70, value));
    SetStringLanguage(0);
    EXPECT_FALSE(ReadMemberById(row, 68, value)); // the English name is not in this reply
    EXPECT_FLOAT_EQ(value, 1.5f);

    struct Flag {
        const char* json;
        bool expected;
    };
    const Flag flags[] = {
        { R"({"f":"Y"})", true }, { R"({"f":"y"})", false }, { R"({"f":"Y "})", false }, { R"({"f":"true"})", false },
        { R"({"f":""})", false },
    };
    for (const Flag& f : flags) {
        TreeNode flagRow = KeyedRow(f.json);
        bool field = !f.expected;
        EXPECT_TRUE(ReadFlagMember(flagRow, "f", "Y", field));
        EXPECT_EQ(field, f.expected) << f.json;
    }
    bool untouched = true;
    EXPECT_FALSE(ReadFlagMember(row, "absent", "Y", untouched));
    EXPECT_TRUE(untouched);
}

// The readers look service members up by these texts of the shipped table: each must be there in every
// language, or the field it names silently stays empty.
TEST_F(RecordMembers, TheShippedTableNamesEveryServiceMember)
{
    ASSERT_TRUE(LoadShippedTable());
    const int ids[] = { 35, 36, 60, 68, 69, 152, 160, 8222, 8224, 8225, 10031, 10032, 10033, 10034, 10035, 10058,
        10059, 10060 };
    for (int language : { 0, 1, 2 }) {
        SetStringLanguage(language);
        for (int id : ids)
            EXPECT_FALSE(GetString(id).empty()) << "id " << id << " language " << language;
        EXPECT_EQ(GetString(11, 959), "0959");
    }
}

TEST(RecordFields, NumbersReadInSequenceStopAtTheFirstFailure)
{
    struct Case {
        const char* text;
        float a, b, c;
    };
    // Every value starts at 5.
    const Case cases[] = {
        { "1 2 3", 1, 2, 3 },
        { " 2 3", 2, 3, 5 },      // an empty first column: the next number takes its place
        { "x 2 3", 0, 5, 5 },     // a failed read ends the reading
        { "1 x 3", 1, 0, 5 },
        { "1", 1, 5, 5 },         // past the end: unchanged
        { "1.5% 2 3", 1.5f, 0, 5 },
        { "  ", 5, 5, 5 },
    };
    for (const Case& c : cases) {
        float a = 5, b = 5, d = 5;
        ParseLeadingFloat3(c.text, a, b, d);
        EXPECT_FLOAT_EQ(a, c.a) << c.text;
        EXPECT_FLOAT_EQ(b, c.b) << c.text;
        EXPECT_FLOAT_EQ(d, c.c) << c.text;
    }
    int32_t first = 0;
    int32_t second = 0;
    ParseLeadingInt2(" 25", first, second);
    EXPECT_EQ(first, 25);
    EXPECT_EQ(second, 0);
    ParseLeadingInt2("99999999999 4", first, second);
    EXPECT_EQ(first, INT_MAX);
    EXPECT_EQ(second, 0);
}

} // namespace
