#include "shell/PresetDB.h"

#include "Plinth/base/PlatformTime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <unistd.h>

using namespace std::string_literals;

namespace {

namespace fs = std::filesystem;

// A record type of the tests: two texts and a number.
class TestPreset : public BasePreset {
public:
    static constexpr int kType = 77;

    void Serialize(TreeNode& attributes, bool saving) override
    {
        if (saving) {
            WriteAttribute(attributes, "Code", code);
            WriteAttribute(attributes, "Name", name);
            WriteAttribute(attributes, "Count", count);
            WriteAttribute(attributes, "Unsaved", std::string_view("x"));
        } else {
            ReadAttribute(attributes, "Code", code);
            ReadAttribute(attributes, "Name", name);
            ReadAttribute(attributes, "Count", count);
        }
    }
    int TypeNumber() const override { return kType; }
    const char* ClassName() const override { return "TestPreset"; }
    RefPtr<BasePreset> Clone() const override { return RefPtr<BasePreset>::Adopt(new TestPreset); }

    std::string code;
    std::string name;
    int count { 0 };
};

TestPreset* AsTest(BasePreset* record)
{
    return static_cast<TestPreset*>(record);
}

RefPtr<BasePreset> NewRecord(int id, std::string code = {})
{
    auto record = RefPtr<BasePreset>::Adopt(new TestPreset);
    record->SetId(id);
    AsTest(record.Get())->code = std::move(code);
    return record;
}

class PresetTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("quorvex-presets-" + std::to_string(getpid()));
        fs::create_directories(m_folder);
        m_table.RegisterPrototype(RefPtr<BasePreset>::Adopt(new TestPreset));
        m_table.SetKeyColumn(2);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (BasePreset* r = m_table.FindFirst(); r; r = m_table.FindNext())
            ids.push_back(r->GetId());
        return ids;
    }

    fs::path m_folder;
    PresetDB m_table;
};

} // namespace

TEST_F(PresetTable, LoadsRecordsByColumnPosition)
{
    const std::string path = Write("t.txt", "\xEF\xBB\xBF" "ID\tType\tCode\tName\tCount\r\n"
                                            "3\t77\t2330\tTSMC\t12abc\r\n"
                                            "1\t77\t2317\r\n"
                                            "x\t77\tbad id\n"
                                            "4\t99\tno prototype\n"
                                            "5\n"
                                            "\n"
                                            "2\t77\t1101\tCement\t7\textra\tfields\r\n"
                                            "9\t77\tlast\tno line feed");
    ASSERT_TRUE(m_table.Load(path, true));
    EXPECT_EQ(m_table.ColumnCount(), 5);
    EXPECT_EQ(m_table.ColumnName(3), "Name");
    EXPECT_EQ(m_table.ColumnName(9), "");
    EXPECT_EQ(Ids(), (std::vector<int> { 1, 2, 3, 9 }));

    auto* tsmc = AsTest(m_table.FindByKey("2330"));
    ASSERT_NE(tsmc, nullptr);
    EXPECT_EQ(tsmc->GetId(), 3);
    EXPECT_EQ(tsmc->name, "TSMC");
    EXPECT_EQ(tsmc->count, 12);
    EXPECT_EQ(tsmc->GetOwner(), &m_table);
    // Missing fields read as empty texts and zero.
    auto* short_ = AsTest(m_table.FindById(1));
    EXPECT_EQ(short_->name, "");
    EXPECT_EQ(short_->count, 0);
    // The last line is kept although it lacks its line feed.
    EXPECT_EQ(AsTest(m_table.FindById(9))->name, "no line feed");
    EXPECT_EQ(m_table.Last()->GetId(), 9);
}

TEST_F(PresetTable, HeaderAndFieldRules)
{
    const std::string longName(300, 'n');
    const std::string path = Write("t.txt", "ID\t\tType\tCode\t\tName\t" + longName + "\tAfter\r\n"
                                            "1\t77\t\"x\"\"y\"\t\"\"\n"
                                            "2\t77\t\"\tin\"side\n"
                                            "3\t77\tab\"\"cd\t\"quoted\"\n");
    ASSERT_TRUE(m_table.Load(path, true));
    // Empty names take no position; an over-long name is cut and ends the header.
    ASSERT_EQ(m_table.ColumnCount(), 5);
    EXPECT_EQ(m_table.ColumnName(2), "Code");
    EXPECT_EQ(m_table.ColumnName(3), "Name");
    EXPECT_EQ(m_table.ColumnName(4), std::string(255, 'n'));
    EXPECT_EQ(AsTest(m_table.FindById(1))->code, "x\"y");
    EXPECT_EQ(AsTest(m_table.FindById(1))->name, "\"");
    EXPECT_EQ(AsTest(m_table.FindById(2))->code, "\"");
    EXPECT_EQ(AsTest(m_table.FindById(2))->name, "in\"side");
    EXPECT_EQ(AsTest(m_table.FindById(3))->code, "ab\"cd");
    EXPECT_EQ(AsTest(m_table.FindById(3))->name, "quoted");
}

TEST_F(PresetTable, FileEdges)
{
    EXPECT_FALSE(m_table.Load((m_folder / "missing.txt").string(), true));
    EXPECT_TRUE(m_table.Load(Write("empty.txt", ""), true));
    EXPECT_TRUE(m_table.Load(Write("lf.txt", "\nID\tType\tCode\n1\t77\ta\n"), true));
    EXPECT_TRUE(m_table.Load(Write("crlf.txt", "\r\n1\t77\ta\n"), true));
    EXPECT_EQ(m_table.Count(), 0);

    // UTF-16LE with its mark is read as UTF-8.
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("ID\tType\tCode\tName\n5\t77\tk\t"))
        utf16 += { c, '\0' };
    utf16 += "\x2d\x4e\n\0"s;
    ASSERT_TRUE(m_table.Load(Write("utf16.txt", utf16), true));
    EXPECT_EQ(AsTest(m_table.FindById(5))->name, "\xE4\xB8\xAD");
}

TEST_F(PresetTable, SameIdReplacesSameKeyIndexesTheLater)
{
    ASSERT_TRUE(m_table.Load(Write("t.txt", "ID\tType\tCode\tName\n"
                                            "1\t77\tA\tfirst\n"
                                            "2\t77\tB\tsecond\n"
                                            "1\t77\tC\treplacement\n"
                                            "3\t77\tB\tthird\n"), true));
    EXPECT_EQ(m_table.Count(), 3);
    EXPECT_EQ(m_table.FindByKey("A"), nullptr);
    EXPECT_EQ(AsTest(m_table.FindById(1))->name, "replacement");
    EXPECT_EQ(m_table.FindByKey("B")->GetId(), 3);
    EXPECT_EQ(m_table.FindById(2)->GetOwner(), &m_table);
}

TEST_F(PresetTable, AddAssignsFreeIdsAndMovesTheCounter)
{
    // Loading leaves the id counter alone (at 1 here); the first add searches from it.
    ASSERT_TRUE(m_table.Load(Write("t.txt", "ID\tType\tCode\n1\t77\ta\n2\t77\tb\n5\t77\tc\n"), true));
    // Each add leaves the counter just above the id it gave, lower than before or not.
    const int wanted[] = { -1, 2, 9, 6, -1, -1 };
    const int given[] = { 3, 4, 9, 6, 7, 8 };
    for (size_t i = 0; i < std::size(wanted); ++i) {
        auto record = NewRecord(wanted[i]);
        BasePreset* raw = record.Get();
        m_table.Add(std::move(record));
        EXPECT_EQ(raw->GetId(), given[i]) << "step " << i;
        EXPECT_EQ(m_table.FindById(given[i]), raw);
    }
}

TEST_F(PresetTable, WalksLookupsAndRemoval)
{
    m_table.SetColumnName(2, "Code");
    EXPECT_EQ(m_table.ColumnCount(), 3);
    for (int id : { 1, 2, 3, 4, 5 })
        m_table.Add(NewRecord(id, "k" + std::to_string(id)));
    EXPECT_EQ(m_table.FindByKey("k4")->GetId(), 4);

    auto odd = [](BasePreset* r, intptr_t) { return r->GetId() % 2 == 1; };
    EXPECT_EQ(m_table.FindFirst(odd)->GetId(), 1);
    EXPECT_EQ(m_table.FindNext()->GetId(), 3);
    PresetDB::Cursor cursor;
    EXPECT_EQ(m_table.FindFirstFrom(nullptr, 0, cursor)->GetId(), 1);
    EXPECT_EQ(m_table.FindNextFrom(cursor)->GetId(), 2);
    EXPECT_EQ(m_table.FindNext()->GetId(), 5); // the table's own walk went on undisturbed
    EXPECT_EQ(m_table.FindNext(), nullptr);
    EXPECT_EQ(m_table.FindNext(), nullptr);

    auto above = [](BasePreset* r, intptr_t limit) { return r->GetId() > limit; };
    EXPECT_EQ(m_table.FindFirst(above, 3)->GetId(), 4);
    m_table.Add(NewRecord(9));
    EXPECT_EQ(m_table.FindNext(), nullptr); // adding ends the walk

    EXPECT_EQ(m_table.FindAfter(m_table.FindById(2))->GetId(), 3);
    EXPECT_EQ(m_table.FindNext()->GetId(), 4);

    BasePreset* three = m_table.FindById(3);
    RefPtr<BasePreset> removed = m_table.Remove(three);
    ASSERT_EQ(removed.Get(), three);
    EXPECT_EQ(three->GetOwner(), nullptr);
    EXPECT_EQ(m_table.FindById(3), nullptr);
    EXPECT_EQ(m_table.FindByKey("k3"), nullptr);
    EXPECT_FALSE(m_table.Remove(three));

    // Moving a record to a free id, and to a taken one.
    BasePreset* four = m_table.FindById(4);
    EXPECT_EQ(four->SetId(20), 20);
    EXPECT_EQ(m_table.FindById(20), four);
    EXPECT_EQ(m_table.FindById(4), nullptr);
    EXPECT_EQ(four->SetId(5), 6);
    EXPECT_EQ(m_table.FindByKey("k4"), four);

    TreeNode exported;
    EXPECT_EQ(m_table.ExportToTree(exported), 5);
    ASSERT_EQ(exported.children.size(), 5u);
    EXPECT_EQ(exported.children[0].name, "Preset");
    ASSERT_NE(exported.children[0].FindChild("Code"), nullptr);
    EXPECT_EQ(exported.children[0].FindChild("Code")->value, "k1");

    EXPECT_EQ(PresetDB::TableForType(TestPreset::kType), &m_table);
    EXPECT_FALSE(m_table.CreateByType(12345));
    m_table.Clear();
    EXPECT_EQ(m_table.Count(), 0);
    EXPECT_EQ(m_table.FindByKey("k1"), nullptr);
    EXPECT_EQ(m_table.NextFreeId(), 7); // the counter survives a clear (the last id given was 6)
}

// A record that leaves the table (replaced, reloaded over, cleared) stays alive for a reader that
// found it a moment ago, but a table rebuilt over and over does not hold every record it ever had.
TEST_F(PresetTable, RecordsThatLeftTheTableAreFreedOnlyOnceTheirKeepIsOver)
{
    struct Case {
        const char* name;
        std::function<void(PresetDB&, BasePreset*)> retire;
    };
    const Case cases[] = {
        { "replaced", [](PresetDB& t, BasePreset* r) { t.Replace(r, NewRecord(0, "a")); } },
        { "cleared", [](PresetDB& t, BasePreset*) { t.Clear(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetManualMilliseconds(1000);
        m_table.Clear();
        m_table.Add(NewRecord(1, "a"));
        m_table.Add(NewRecord(2, "b"));
        RefPtr<BasePreset> reader(m_table.FindById(1));
        ASSERT_TRUE(reader);
        const int held = reader->GetRefCount();
        c.retire(m_table, reader.Get());
        EXPECT_EQ(reader->GetRefCount(), held) << "a reader of a moment ago still finds it";

        // Another rebuild within the keep leaves it; one after the keep frees it.
        AdvanceManualMilliseconds(PresetDB::kRetiredKeepMs - 1);
        m_table.Add(NewRecord(3, "c"));
        m_table.Replace(m_table.FindById(3), NewRecord(0, "c"));
        EXPECT_EQ(reader->GetRefCount(), held);
        AdvanceManualMilliseconds(1);
        m_table.Replace(m_table.FindById(3), NewRecord(0, "c"));
        EXPECT_EQ(reader->GetRefCount(), held - 1);
    }
    SetMillisecondSource(nullptr);
}

TEST_F(PresetTable, SavedFileLoadsBackToTheSameRecords)
{
    ASSERT_TRUE(m_table.Load(Write("t.txt", "ID\tType\tCode\tName\tMissing\n"
                                            "1\t77\tA\tAlpha\tm\n"
                                            "2\t77\tB\t\"quoted\"\"inside\"\n"), true));
    m_table.Add(NewRecord(-1, "C"));
    AsTest(m_table.FindByKey("C"))->name = "tab\there and\nbreak \"q\"";

    const std::string saved = (m_folder / "saved.txt").string();
    ASSERT_TRUE(m_table.Save(saved, true, true));
    const std::string bytes = Read(saved);
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" "ID\tType\tCode\tName\tMissing\r\n"
                     "1\t77\tA\tAlpha\t\r\n"
                     "2\t77\tB\t\"quoted\"\"inside\"\t\r\n"
                     "3\t77\tC\t\"tab here and break \"\"q\"\"\"\t\r\n");

    PresetDB reloaded;
    reloaded.RegisterPrototype(RefPtr<BasePreset>::Adopt(new TestPreset));
    ASSERT_TRUE(reloaded.Load(saved, true));
    ASSERT_EQ(reloaded.Count(), 3);
    EXPECT_EQ(AsTest(reloaded.FindById(2))->name, "quoted\"inside");
    EXPECT_EQ(AsTest(reloaded.FindById(3))->name, "tab here and break \"q\"");
    // The prototype now belongs to the reloaded table.
    EXPECT_EQ(PresetDB::TableForType(TestPreset::kType), &reloaded);

    EXPECT_FALSE(m_table.Save((m_folder / "no" / "such" / "folder.txt").string(), true, true));
}

TEST_F(PresetTable, ASavedCopyReadsOnlyWhenWhole)
{
    m_table.SetColumnName(0, "ID");
    m_table.SetColumnName(1, "Type");
    m_table.SetColumnName(2, "Code");
    m_table.SetColumnName(3, "Name");
    for (const char* code : { "2330", "2317", "5746" })
        m_table.Add(NewRecord(-1, code));
    AsTest(m_table.FindByKey("5746"))->name = "Last";
    const std::string saved = (m_folder / "saved.txt").string();
    ASSERT_TRUE(m_table.Save(saved, true, true));
    const std::string whole = Read(saved);
    const size_t lastRow = whole.rfind("3\t77");
    ASSERT_NE(lastRow, std::string::npos);

    const struct {
        const char* what;
        std::string bytes;
        bool read;
    } cases[] = {
        { "whole", whole, true },
        { "cut in a row's first fields", whole.substr(0, lastRow + 6), false },
        { "cut in a row's last field", whole.substr(0, whole.size() - 4), false },
        { "without the last line end", whole.substr(0, whole.size() - 2), false },
        { "a row with a field too many", whole + "4\t77\tX\tY\tZ\r\n", false },
        { "cut at a line end", whole.substr(0, lastRow), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PresetDB table;
        table.RegisterPrototype(RefPtr<BasePreset>::Adopt(new TestPreset));
        const std::string path = Write("copy.txt", c.bytes);
        EXPECT_EQ(table.LoadSaved(path), c.read);
        // The tolerant reader takes every one of them.
        PresetDB tolerant;
        tolerant.RegisterPrototype(RefPtr<BasePreset>::Adopt(new TestPreset));
        EXPECT_TRUE(tolerant.Load(path, true));
    }
}
