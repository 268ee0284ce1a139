// The texts of a Kestrin tactic from the editor's rows: the summary lines with their colours and
// breaks, and the condition text, whose ids and values survive any character.
#include "tests/support/StringTableFixture.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "screens/strategy/FilterConditionItem.h"
#include "screens/strategy/FilterTacticText.h"

#include <gtest/gtest.h>

namespace {

// Checks ComposeFilterTactic on rows built by hand, without an editor or a hub. Row adds a
// condition with its present and its saved state, and Compose passes the rows on in the order they
// were added, which is also their order in the texts. The colours come from comparing the two
// states, and the condition text from the checked rows alone.
class FilterTacticText : public StringTableFixture {
protected:
    // The text 10117 is set to an asterisk and a space, the lead-in that the expected summaries
    // show before each checked row.
    void SetUp() override { LoadTexts("10117\t* \t* \t* "); }
    void TearDown() override { GetStringTable().Clear(); }

    // A row of a condition with the unit; saved: the value of the loaded tactic, or null when the
    // tactic lacks the condition.
    FilterConditionItem& Row(const std::string& id, const std::string& title, const std::string& value, bool checked,
        const char* saved, const std::string& unit = "%")
    {
        auto condition = RefPtr<GameCenter::GeneFilterCondition>::Adopt(new GameCenter::GeneFilterCondition);
        condition->id = id;
        condition->title = title;
        condition->show_limit = unit;
        condition->category = "A";
        // Rows are held by pointer, so a reference returned by Row stays valid when the vector
        // grows.
        m_rows.push_back(std::make_unique<FilterConditionItem>(condition));
        FilterConditionItem& row = *m_rows.back();
        row.SetValue(value);
        row.checked = checked;
        // Null means that the saved tactic lacks the condition. An empty string would be a saved
        // condition with an empty value.
        if (saved) {
            row.inSavedTactic = true;
            row.savedValue = saved;
        }
        return row;
    }
    FilterTacticTexts Compose() const
    {
        std::vector<const FilterConditionItem*> rows;
        for (const auto& row : m_rows)
            rows.push_back(row.get());
        return ComposeFilterTactic(rows);
    }

    std::vector<std::unique_ptr<FilterConditionItem>> m_rows;
};

TEST_F(FilterTacticText, ANewRowIsCyanAnUnchangedOneTakesTheViewersColour)
{
    // Without a saved value the row is new and coloured. The second row matches its saved "5" and
    // gets no colour. The units appear in the body but not in the condition text.
    Row("per", "PE", "15", true, nullptr, "x");
    Row("yield", "Yield", "5", true, "5");
    const FilterTacticTexts texts = Compose();
    EXPECT_EQ(texts.body, "<font color=\"#00ddff\">* PE15x</font><br>* Yield5%");
    EXPECT_EQ(texts.condition, R"([{ "id":"per","val":"15"},{ "id":"yield","val":"5"}])");
    EXPECT_EQ(texts.checked, 2);
}

TEST_F(FilterTacticText, ASavedRowNoLongerCheckedIsGreyWithItsBreakOnTheSideOfTheCheckedRows)
{
    // The dropped row keeps its title and value in grey but has no lead-in, and it is absent from
    // the condition text. The two cases swap the rows to check that one break stands between them
    // either way.
    struct Case {
        const char* name;
        bool droppedFirst;
        const char* body;
    };
    const Case cases[] = {
        { "before", true, "<font color=\"#a2a2a2\">Old1%</font><br>* New2%" },
        { "after", false, "* New2%<br><font color=\"#a2a2a2\">Old1%</font>" },
    };
    for (const Case& c : cases) {
        m_rows.clear();
        if (c.droppedFirst)
            Row("old", "Old", "1", false, "1");
        Row("new", "New", "2", true, "2");
        if (!c.droppedFirst)
            Row("old", "Old", "1", false, "1");
        const FilterTacticTexts texts = Compose();
        EXPECT_EQ(texts.body, c.body) << c.name;
        EXPECT_EQ(texts.condition, R"([{ "id":"new","val":"2"}])") << c.name;
    }
}

TEST_F(FilterTacticText, AChangedValueIsCyanAndBackAtTheSavedValueItIsNot)
{
    FilterConditionItem& row = Row("per", "PE", "20", true, "15");
    EXPECT_EQ(Compose().body, "<font color=\"#00ddff\">* PE20%</font>");
    // The colour depends on the present value against the saved one, not on whether the row was
    // ever touched.
    row.SetValue("15");
    EXPECT_EQ(Compose().body, "* PE15%");
}

TEST_F(FilterTacticText, NoRowsGiveAnEmptyArrayAndBody)
{
    // Neither checked nor saved, so the row adds nothing to either text.
    Row("per", "PE", "15", false, nullptr);
    const FilterTacticTexts texts = Compose();
    EXPECT_EQ(texts.body, "");
    EXPECT_EQ(texts.condition, "[]");
    EXPECT_EQ(texts.checked, 0);
}

TEST_F(FilterTacticText, TitlesAreEscapedForTheSummary)
{
    // The value equals the saved one, so no colour tag is added and what is left to see is the
    // escaping of title and value.
    Row("a", "P<E & B", "1<2", true, "1<2", "");
    EXPECT_EQ(Compose().body, "* P&lt;E &amp; B1&lt;2");
}

TEST_F(FilterTacticText, IdsAndValuesWithQuotesAndBackslashesComeBackFromTheConditionText)
{
    // Unescaped, the first id is a"b and its value 1\2. A lone backslash at the end, a lone quote
    // and an empty value cover the ends of a string.
    const std::pair<std::string, std::string> pairs[] = { { "a\"b", "1\\2" }, { "c\\", "\"" }, { "plain", "" } };
    for (const auto& [id, value] : pairs)
        Row(id, "T", value, true, nullptr);
    const FilterTacticTexts texts = Compose();
    TreeNode root;
    // The condition text is an array, so it is wrapped as member "c" of an object for ParseObject.
    ASSERT_TRUE(JsonDocument(&root).ParseObject("{\"c\":" + texts.condition + "}")) << texts.condition;
    std::vector<std::pair<std::string, std::string>> read;
    // The array's elements are read as repeated children named "c": FindChild gives the first and
    // FindNext on the root the following ones, until null.
    for (TreeNode* element = root.FindChild("c"); element; element = root.FindNext()) {
        const TreeNode* idNode = element->FindChild("id");
        const TreeNode* valueNode = element->FindChild("val");
        ASSERT_TRUE(idNode && valueNode);
        read.emplace_back(idNode->value, valueNode->value);
    }
    EXPECT_EQ(read, (std::vector<std::pair<std::string, std::string>>(std::begin(pairs), std::end(pairs))));
}

} // namespace
