// The broker search dialog under an owner: the ten newest recent searches and favourites, the
// confirmation's recent list, the row marks, the search by code or by name in any letter case, a
// drag that only scrolls, Enter, and a profile that cannot be saved.
#include "tests/app/screens/dialogs/DialogFixture.h"

#include "data/BrokerPreset.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/marketlists/BrokerSearchUI.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"

#include <fstream>

namespace {

class BrokerSearch : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        Host(1920, 1024);
    }
    void TearDown() override
    {
        for (BasePreset* added : m_added) {
            RefPtr<BasePreset> gone = GetBrokerTable().Remove(added);
        }
        DialogFixture::TearDown();
    }
    BrokerSearchUI* Open()
    {
        if (!dialog)
            dialog = LoadUnderOwner<BrokerSearchUI>();
        dialog->DoModal(true);
        Frames(2);
        return dialog;
    }
    // Every code of the shipped table, in table order.
    static std::vector<std::string> TableCodes()
    {
        std::vector<std::string> codes;
        PresetDB::Cursor cursor;
        for (BasePreset* r = GetBrokerTable().FindFirstFrom(nullptr, 0, cursor); r; r = GetBrokerTable().FindNextFrom(cursor))
            codes.push_back(dynamic_cast<BrokerPreset*>(r)->CodeNo);
        return codes;
    }
    std::vector<std::string> RowCodes() const
    {
        std::vector<std::string> codes;
        for (const BrokerSearchRow& row : dialog->GetRows())
            codes.push_back(row.code);
        return codes;
    }
    void AddBranch(const std::string& code, const std::string& name)
    {
        RefPtr<BasePreset> record = GetBrokerTable().CreateByType(BrokerPreset::kTypeNumber);
        auto* branch = dynamic_cast<BrokerPreset*>(record.Get());
        branch->CodeNo = code;
        branch->Name = name;
        GetBrokerTable().Add(record);
        m_added.push_back(record.Get());
    }
    // A press and release at x from the list's left, in the middle of the row.
    void TapRow(int row, int x)
    {
        VC_Control* list = ControlOf(*dialog, "BrokerListPanel");
        const BrokerSearchRow& item = dialog->GetRows()[static_cast<std::size_t>(row)];
        const int y = item.top + item.height / 2;
        dialog->OnListPressed(x, y);
        dialog->OnListReleased(x, y);
        (void)list;
    }
    int MarkX()
    {
        return ControlOf(*dialog, "AddButton")->GetLeft() - ControlOf(*dialog, "BrokerListPanel")->GetLeft() + 10;
    }
    void Search(const std::string& text)
    {
        dialog->OnEditPressed();
        ControlOf<VC_Edit>(*dialog, "BrokerEdit")->SetText(text);
    }

    BrokerSearchUI* dialog { nullptr };
    std::vector<BasePreset*> m_added;
};

TEST_F(BrokerSearch, TheListsShowTheTenNewestNewestFirstAndConfirmingMovesTheCodeLast)
{
    const auto codes = TableCodes();
    ASSERT_GE(codes.size(), 14u);
    profile->SearchBrokerHistory.assign(codes.begin(), codes.begin() + 12);
    profile->SearchBrokerHistory.insert(profile->SearchBrokerHistory.begin() + 11, "ZZZZ");
    profile->FavoriteBrokers.assign(codes.begin(), codes.begin() + 13);
    Open();
    EXPECT_TRUE(dialog->ShowsFavourites()) << "the dialog opens on the favourites";
    std::vector<std::string> favourites(codes.rbegin() + static_cast<long>(codes.size() - 13), codes.rbegin() + static_cast<long>(codes.size() - 3));
    EXPECT_EQ(RowCodes(), favourites) << "ten of thirteen, newest first";

    dialog->SelectTab(ControlOf(*dialog, "FuncButton0"));
    // Thirteen entries: the newest ten hold the unknown code, which takes no row.
    const std::vector<std::string> recent { codes[11], codes[10], codes[9], codes[8], codes[7], codes[6], codes[5],
        codes[4], codes[3] };
    EXPECT_EQ(RowCodes(), recent);

    // Choosing the oldest row shown moves it to the end; the list keeps ten.
    TapRow(8, 20);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk }));
    EXPECT_EQ(dialog->GetChosenText().substr(0, 4), codes[3]);
    ASSERT_EQ(profile->SearchBrokerHistory.size(), 10u);
    EXPECT_EQ(profile->SearchBrokerHistory.back(), codes[3]);
    EXPECT_EQ(std::count(profile->SearchBrokerHistory.begin(), profile->SearchBrokerHistory.end(), codes[3]), 1);
    EXPECT_EQ(profile->SearchBrokerHistory.front(), codes[4]);
}

TEST_F(BrokerSearch, TheMarkAddsARecentBranchOnceAndRemovesAFavourite)
{
    const auto codes = TableCodes();
    profile->SearchBrokerHistory = { codes[0], codes[1] };
    profile->FavoriteBrokers = { codes[1] };
    Open();
    dialog->SelectTab(ControlOf(*dialog, "FuncButton0"));
    TapRow(0, MarkX()); // codes[1], the newest
    EXPECT_EQ(profile->FavoriteBrokers.size(), 1u) << "already a favourite";
    TapRow(1, MarkX());
    Frames(20);
    EXPECT_EQ(profile->FavoriteBrokers, (std::vector<std::string> { codes[1], codes[0] }));
    EXPECT_EQ(ShownBy(*dialog).text, GetString(5010));
    EXPECT_TRUE(owner->results.empty()) << "a mark chooses nothing";

    CloseBox();
    dialog->SelectTab(ControlOf(*dialog, "FuncButton1"));
    ASSERT_EQ(RowCodes(), (std::vector<std::string> { codes[0], codes[1] }));
    TapRow(0, MarkX());
    EXPECT_EQ(profile->FavoriteBrokers, (std::vector<std::string> { codes[1] }));
    EXPECT_EQ(RowCodes(), (std::vector<std::string> { codes[1] }));
    Frames(20);
    EXPECT_EQ(ShownBy(*dialog).text, GetString(5011));
}

TEST_F(BrokerSearch, TypingFindsCodesByTheirStartAndNamesInAnyCase)
{
    AddBranch("Q001", "Alpha證券");
    AddBranch("Q002", "alphabet證券");
    Open();
    auto* hits = ControlOf<VC_Listbox>(*dialog, "SearchListBox");
    ControlOf<VC_Edit>(*dialog, "BrokerEdit")->SetText("ALPHA");
    EXPECT_TRUE(hits->GetItems().empty()) << "no search before a press in the field";

    Search("ALPHA");
    EXPECT_EQ(hits->GetItems(), (std::vector<std::string> { "Q001 Alpha證券", "Q002 alphabet證券" }));
    EXPECT_TRUE(hits->IsVisible());
    hits->SetRowIndex(1);
    dialog->OnResultPicked();
    EXPECT_EQ(dialog->GetChosenText(), "Q002 alphabet證券");
    EXPECT_EQ(dialog->GetChosenCode(), "Q002");
    EXPECT_FALSE(hits->IsVisible());
    EXPECT_TRUE(dialog->IsVisible()) << "a pick waits for OK";

    // A single hit becomes the choice and fills the field, the dialog staying open.
    Search("bet");
    EXPECT_EQ(dialog->GetChosenText(), "Q002 alphabet證券");
    EXPECT_EQ(ControlOf<VC_Edit>(*dialog, "BrokerEdit")->GetText(), "Q002 alphabet證券");
    EXPECT_FALSE(hits->IsVisible());

    // Digits look at the codes only.
    Search("91");
    for (const std::string& item : hits->GetItems())
        EXPECT_TRUE(item.starts_with("91")) << item;
    EXPECT_GE(hits->GetItems().size(), 2u);
}

// Enter confirms the broker found as OK does; without one found it leaves the dialog open.
TEST_F(BrokerSearch, EnterConfirmsTheBrokerFoundAndAConfirmationNeedsOne)
{
    Open();
    dialog->Confirm();
    EXPECT_TRUE(dialog->IsVisible()) << "nothing chosen";
    Key(13);
    EXPECT_TRUE(dialog->IsVisible()) << "nothing chosen";
    EXPECT_TRUE(owner->results.empty());
    Search("9139");
    ASSERT_FALSE(dialog->GetChosenText().empty());
    Key(13);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk }));
    EXPECT_EQ(profile->SearchBrokerHistory, (std::vector<std::string> { dialog->GetChosenCode() }));
}

// The choice is the branch the field shows: typed over, the field names another search and OK or
// Enter takes no branch until one is found or picked again.
TEST_F(BrokerSearch, TextTypedAfterAChoiceLeavesNoneChosenUntilOneIsFound)
{
    AddBranch("Q001", "Alpha證券");
    AddBranch("Q002", "alphabet證券");
    Open();
    const std::vector<std::string> recent = profile->SearchBrokerHistory;
    auto* hits = ControlOf<VC_Listbox>(*dialog, "SearchListBox");
    Search("ALPHA");
    hits->SetRowIndex(1);
    dialog->OnResultPicked();
    ASSERT_EQ(dialog->GetChosenCode(), "Q002");
    Search("91");
    ASSERT_GE(hits->GetItems().size(), 2u);
    EXPECT_TRUE(dialog->GetChosenText().empty());
    dialog->Confirm();
    Key(13);
    EXPECT_TRUE(dialog->IsVisible()) << "no branch the field names";
    EXPECT_TRUE(owner->results.empty());
    EXPECT_EQ(profile->SearchBrokerHistory, recent);
    Search("bet");
    EXPECT_EQ(dialog->GetChosenCode(), "Q002") << "a single hit is the choice again";
}

TEST_F(BrokerSearch, ADragThatScrollsTheListChoosesNothing)
{
    const auto codes = TableCodes();
    profile->FavoriteBrokers.assign(codes.begin(), codes.begin() + 10);
    Open();
    ASSERT_EQ(dialog->GetRows().size(), 10u);
    const int y = dialog->GetRows()[2].top + dialog->GetRows()[2].height / 2;
    dialog->OnListPressed(40, y);
    for (int step = 1; step <= 6; ++step) {
        dialog->OnListMoved(40, y - step * 15);
        Frames(1);
    }
    dialog->OnListMoved(40, y);
    dialog->OnListReleased(40, y);
    EXPECT_TRUE(owner->results.empty());
    EXPECT_EQ(profile->FavoriteBrokers.size(), 10u);
}

TEST_F(BrokerSearch, AProfileThatCannotBeSavedIsSaidAndTheChoiceHolds)
{
    Open();
    Search("9139");
    ASSERT_FALSE(dialog->GetChosenText().empty());
    // The profile's folder is a plain file: nothing can be written there.
    const std::string blocker = UserFolder() + "blocked";
    std::ofstream(blocker) << "not a folder";
    profile->Load(blocker + "/user_profile.xml");
    dialog->Confirm();
    Frames(20);
    EXPECT_EQ(ShownBy(*dialog).text, GetString(1099));
    EXPECT_TRUE(dialog->IsVisible()) << "open until the box is read";
    EXPECT_EQ(profile->SearchBrokerHistory, (std::vector<std::string> { "9139" })) << "kept for the run";
    CloseBox();
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk }));
}

} // namespace
