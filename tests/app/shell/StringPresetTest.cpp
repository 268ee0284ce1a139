#include "tests/support/StringTableFixture.h"

#include "Plinth/base/TreeNode.h"
#include "Plinth/base/ZipFileSystem.h"
#include "shell/AppFolders.h"

using StringTable = StringTableFixture;

TEST_F(StringTable, LooksUpTheCurrentLanguage)
{
    LoadTexts("1\tHello\t\xE4\xBD\xA0\xE5\xA5\xBD\t\xE4\xBD\xA0\xE5\xA5\xBD!\n"
              "2\tOnly English\t\t\n"
              "3\t%1:s has %0:d\t%1:s \xE6\x9C\x89 %0:d\t%1:s: %0:d\n");
    EXPECT_EQ(GetString(1), "\xE4\xBD\xA0\xE5\xA5\xBD");
    // An empty text of the current language is not taken from another one.
    EXPECT_EQ(GetString(2), "");
    EXPECT_EQ(GetString(3, 5, "abc"), "abc \xE6\x9C\x89 5");
    EXPECT_EQ(GetString(404), "");
    EXPECT_EQ(GetString(404, 1, 2), "");

    SetStringLanguage(2);
    EXPECT_EQ(GetString(1), "\xE4\xBD\xA0\xE5\xA5\xBD!");
    EXPECT_EQ(GetString(3, 5, "abc"), "abc: 5");
    for (int language : { 0, 3 }) {
        SetStringLanguage(language);
        EXPECT_EQ(GetString(1), "Hello");
        EXPECT_EQ(GetString(2), "Only English");
        EXPECT_EQ(GetString(3, 5, "abc"), "abc has 5");
    }
}

TEST_F(StringTable, SerialisesItsThreeTexts)
{
    LoadTexts("7\tA\tB\tC\n");
    auto* record = dynamic_cast<StringPreset*>(GetStringTable().FindById(7));
    ASSERT_NE(record, nullptr);
    TreeNode saved;
    record->Serialize(saved, true);
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const TreeNode& attribute : saved.children)
        attributes.emplace_back(attribute.name, attribute.value);
    EXPECT_EQ(attributes, (std::vector<std::pair<std::string, std::string>> {
                              { "id", "7" }, { "type", "104" }, { "Text", "A" }, { "TextTC", "B" }, { "TextSC", "C" } }));

    // Loading changes only the texts whose attributes are present.
    TreeNode partial;
    BasePreset::WriteAttribute(partial, "TextTC", std::string_view("new"));
    record->Serialize(partial, false);
    EXPECT_EQ(record->GetText(), "new");
    SetStringLanguage(0);
    EXPECT_EQ(record->GetText(), "A");
    EXPECT_EQ(record->ClassName(), std::string("StringPreset"));
}

TEST_F(StringTable, LoadsTheShippedTableFromTheArchive)
{
    ASSERT_TRUE(LoadShippedTable());
    EXPECT_EQ(GetStringTable().ColumnName(4), "TextSC");
    EXPECT_EQ(GetString(16, 42), "42");
    EXPECT_FALSE(GetString(9050).empty());
}

TEST_F(StringTable, MissingTableLeavesEveryTextEmpty)
{
    GetStringTable().Clear();
    IFileSystem* previous = GetFileSystem();
    IFileSystem plain; // no archive: "string.txt" is looked for in the working folder
    SetFileSystem(&plain);
    LoadStringTable();
    SetFileSystem(previous);
    EXPECT_EQ(GetString(9050), "");
}
