// The Kestrin filter editor on the headless host: the condition groups by category letter, the
// check and value areas of a row, the choice popup, the tactic list's clicks, the eighth-condition
// limit, and the editing core: loading, switching with the save question, saving and closing.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/app/screens/strategy/SentTransactions.h"
#include "tests/support/RecordingChartPainter.h"

#include "data/DataHubEvents.h"
#include "data/GeneRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/groups/EditGroupUI.h"
#include "screens/strategy/FilterEditUI.h"
#include "shell/StringPreset.h"

#include <gtest/gtest.h>

namespace {

// Drives a FilterEditUI through its click handlers and through posted hub events, with no server
// behind it. A test fills the hub's condition and tactic lists, opens the editor, then reads back
// rows, labels and the requests kept in connection.sent. A reply is played in two steps: the hub's
// list is changed first and the event posted second, as the event carries just a result code, 0
// for success. Frames must run after a post before its effect is checked. The helpers below turn a
// condition id or a tactic index into list coordinates, so the tests hold no pixel positions of
// rows.
struct Offered {
    const char* id;
    const char* category;
    const char* choices;
    const char* unit;
    bool valueBox;
};

class FilterEdit : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        hub().marketDataToken.Set("token");
    }
    void TearDown() override
    {
        // The editor has no owner here: closed, it goes with the window's screens.
        if (editor)
            editor->Close();
        Release();
        ScreenFixture::TearDown();
    }

    void Offer(const std::vector<Offered>& offered)
    {
        for (const Offered& o : offered) {
            auto* condition = new GameCenter::GeneFilterCondition;
            condition->id = o.id;
            condition->title = std::string("T-") + o.id;
            condition->category = o.category;
            condition->data_limit = o.choices;
            condition->show_limit = o.unit;
            // The default is the text before the first comma: "10,15" gives "10". Without a comma
            // find returns npos and substr takes the whole string, so "1" stays "1" and an empty
            // list gives an empty default.
            const std::string choices = o.choices;
            condition->default_limit = choices.substr(0, choices.find(','));
            condition->show_data = o.valueBox;
            hub().geneFilterConditionList.PushBack(condition);
        }
    }
    // A saved tactic with (id, value) conditions.
    void Save(const std::string& id, const std::string& title, const std::vector<std::pair<std::string, std::string>>& conditions)
    {
        auto* tactic = new GameCenter::GeneTactics;
        tactic->id = id;
        tactic->title = title;
        for (const auto& [conditionId, value] : conditions) {
            auto* saved = new GameCenter::GeneFilterCondition;
            // A saved condition carries its id and value alone. The title, unit and choices shown
            // in the editor come from the offered condition with the same id.
            saved->id = conditionId;
            saved->default_limit = value;
            tactic->conditions.PushBack(saved);
        }
        hub().geneTacticsList.PushBack(tactic);
    }
    // The usual offer: two value conditions of category A, one without a value box in B, and one
    // without a category.
    void OfferUsual()
    {
        // a2 is offered before a1, which makes the sorting within a group visible, and "3,,5,8"
        // holds an empty piece that the popup has to drop.
        Offer({ { "a2", "A2", "3,,5,8", "%", true }, { "b1", "B1", "", "", false }, { "a1", "A1", "10,15", "x", true },
            { "none", "", "1", "", true } });
    }
    FilterEditUI* OpenEditor()
    {
        auto* dialog = new FilterEditUI();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
        // not compile in a function that returns a pointer.
        EXPECT_TRUE(dialog->Open(false));
        dialog->SetPainter(painter);
        dialog->DoModal(true);
        // Row, GroupOf and the click helpers work through this pointer and dereference it, so a
        // test must call OpenEditor before them. TearDown closes the editor through it as well.
        editor = dialog;
        Frames(2);
        return dialog;
    }
    // Take removes what it returns from the sent list, so a second call finds just the requests
    // sent since the first. The checks that nothing was asked again depend on this.
    std::vector<RefPtr<HTTPRequest>> TakeTx(const std::string& txid) { return senttx::Take(connection.sent, txid); }
    // Finds a row whether its group is open or collapsed, and gives null for a condition that has
    // no row. The pointer belongs to the editor, so the tests look the row up again after a reload
    // instead of keeping it.
    FilterConditionItem* Row(const std::string& id) const
    {
        for (const auto& group : editor->Groups()) {
            for (const auto& row : group->rows) {
                if (row->Id() == id)
                    return row.get();
            }
        }
        return nullptr;
    }
    // The group is needed beside the row because a row's top counts from the top of its group, not
    // from the top of the list.
    const FilterConditionGroup* GroupOf(const std::string& id) const
    {
        for (const auto& group : editor->Groups()) {
            for (const auto& row : group->rows) {
                if (row->Id() == id)
                    return group.get();
            }
        }
        return nullptr;
    }
    void OpenAllGroups()
    {
        for (const auto& group : editor->Groups()) {
            // Two pixels below the group's top lies its header. The top is read inside the loop
            // because opening a group moves the ones after it down at once.
            const int y = group->top + 2;
            editor->OnConditionListReleased(2, y);
        }
    }
    // A release on the row's check area or its value area.
    void ReleaseOnRow(const std::string& id, bool valueArea)
    {
        const FilterConditionGroup* group = GroupOf(id);
        const FilterConditionItem* row = Row(id);
        // A fatal failure here leaves just this helper; the test goes on and fails at its next
        // check of the row.
        ASSERT_TRUE(group && row);
        // The handlers take coordinates relative to the list, so the value column's left edge is
        // the difference of the two panels. With the panels at 300 and 100 it would be 200, and
        // the release would land at x 204; a release at x 4 falls on the check area.
        const int valueLeft = ControlOf(*editor, "ConditionPanel")->GetLeft() - ControlOf(*editor, "ItemListPanel")->GetLeft();
        editor->OnConditionListReleased(valueArea ? valueLeft + 4 : 4, group->top + row->top + row->height / 2);
    }
    MessageBoxUI* Box() const { return dynamic_cast<MessageBoxUI*>(editor->GetCreateContext().messageBox); }
    // A hidden box still has its last request, so visibility is checked first. No box or a hidden
    // one gives an empty request, and the tests read an empty text or tag as "nothing is being
    // asked or told".
    MessageBoxRequest Shown() const
    {
        MessageBoxUI* box = Box();
        return box && box->IsVisible() ? box->GetRequest() : MessageBoxRequest {};
    }
    // Needs a box that has been created, as Box() is dereferenced. The frames after the click let
    // the answer reach the editor before the test looks at the result.
    void Answer(const char* button)
    {
        Click(ControlOf(*Box(), button));
        Frames(20);
    }
    // A press and release in the middle of a tactic row, or in its delete area.
    void ClickTactic(std::size_t index, bool deleteArea)
    {
        // at() throws for an index past the last row. The point is worked out before the press, so
        // the row is not read again once the handlers have run.
        const FilterTacticRow& row = *editor->TacticRows().at(index);
        VC_Control* list = ControlOf(*editor, "GroupListPanel");
        VC_Control* del = ControlOf(*editor, "GroupDelPanel");
        const int x = deleteArea ? del->GetLeft() - list->GetLeft() + del->GetWidth() / 2 : 10;
        // The delete panel stands at its place for a row with top 0, and the row's top is added to
        // it. With the list at 100, the panel at 108 and 20 high, and a row at 40, y is 108 - 100
        // + 40 + 10 = 58.
        const int y = deleteArea ? del->GetTop() - list->GetTop() + row.top + del->GetHeight() / 2 : row.top + row.height / 2;
        editor->OnTacticListPressed(x, y);
        editor->OnTacticListReleased(x, y);
    }
    // An empty result means that the viewer was given no document. A tactic without checked
    // conditions still gives one, made of the bold tags with nothing between them.
    std::string Summary() const
    {
        auto* viewer = ControlOf<VC_HTMLViewer>(*editor, "FiltersViewer");
        return viewer->documentText.empty() ? std::string() : viewer->documentText.front();
    }
    // The label shows the name of the tactic being edited. The text typed for a new tactic is in
    // NameEdit and reaches the label through Add.
    std::string Name() const { return ControlOf<VC_Label>(*editor, "NameLabel")->GetCaption(); }

    // A member of the fixture, so it is still alive when TearDown closes the editor that paints
    // with it.
    RecordingChartPainter painter;
    FilterEditUI* editor { nullptr };
};

TEST_F(FilterEdit, ConditionsShareTheGroupOfTheirCategorysLetterAndOneWithoutACategoryIsLeftOut)
{
    OfferUsual();
    FilterEditUI* dialog = OpenEditor();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(TakeTx("VX_O_101").empty()) << "the hub had them";
    ASSERT_EQ(dialog->Groups().size(), 2u);
    const FilterConditionGroup& first = *dialog->Groups()[0];
    EXPECT_EQ(first.title, GetString(3601));
    ASSERT_EQ(first.rows.size(), 2u);
    // Sorted within the group: a2 was offered first, yet a1 stands before it.
    EXPECT_EQ(first.rows[0]->Id(), "a1");
    EXPECT_EQ(first.rows[1]->Id(), "a2");
    EXPECT_EQ(dialog->Groups()[1]->title, GetString(3602));
    EXPECT_EQ(Row("none"), nullptr);
    for (const auto& group : dialog->Groups())
        EXPECT_FALSE(group->expanded);
    // The default "10" followed by the unit "x".
    EXPECT_EQ(Row("a1")->valueText, "10x");

    // A header opens only its group; the next group moves down by the opened rows.
    const int before = dialog->Groups()[1]->top;
    dialog->OnConditionListReleased(2, first.top + 2);
    EXPECT_TRUE(first.expanded);
    EXPECT_FALSE(dialog->Groups()[1]->expanded);
    EXPECT_EQ(dialog->Groups()[1]->top, before + first.rows[0]->height + first.rows[1]->height);
    // A collapsed group paints its header only.
    painter.stamps.clear();
    dialog->PaintConditionList();
    EXPECT_EQ(painter.StampsOf(ControlOf(*dialog, "TitleLabel")).size(), 2u);
    EXPECT_EQ(painter.StampsOf(ControlOf(*dialog, "BitCheckBox")).size(), 2u);
    EXPECT_EQ(painter.StampsOf(ControlOf(*dialog, "ConditionLabel")).size(), 2u);
}

TEST_F(FilterEdit, WithoutOfferedConditionsTheEditorAsksOnceAndBuildsOnTheReply)
{
    FilterEditUI* dialog = OpenEditor();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TakeTx("VX_O_101").size(), 1u);
    EXPECT_TRUE(dialog->Groups().empty());
    // The list is filled before the event is posted, because the editor builds its groups from the
    // hub when the event arrives.
    OfferUsual();
    Post(EventKestrinFilterConditionsReady, 0, 0);
    Frames(2);
    EXPECT_EQ(dialog->Groups().size(), 2u);
    EXPECT_TRUE(TakeTx("VX_O_101").empty());
}

// A refused read of the conditions, or of the tactics reloaded after a delete, is asked again at the
// refusals' pace while the dialog shows, only the first refusal told.
TEST_F(FilterEdit, ARefusedReadOfItsListsIsAskedAgainWhileTheDialogShows)
{
    FilterEditUI* dialog = OpenEditor();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(TakeTx("VX_O_101").size(), 1u);
    // A result code other than 0 is a refusal. It starts a run of refusals, in which the first one
    // is shown in the message box.
    Post(EventKestrinFilterConditionsReady, 500, 0);
    Frames(2);
    EXPECT_FALSE(Shown().text.empty()) << "the first refusal told";
    Answer("OkButton");
    // One frame that moves the clock on by 1000 ms, the wait after the first refusal.
    Frames(1, 1000);
    EXPECT_EQ(TakeTx("VX_O_101").size(), 1u) << "asked again a second later";
    Post(EventKestrinFilterConditionsReady, 500, 0);
    Frames(2);
    EXPECT_TRUE(Shown().text.empty()) << "the refusals after it are not told";
    // The wait has doubled: one second passes without a request, and the next one brings it.
    Frames(1, 1000);
    EXPECT_TRUE(TakeTx("VX_O_101").empty());
    Frames(1, 1000);
    EXPECT_EQ(TakeTx("VX_O_101").size(), 1u) << "then two seconds later";
    OfferUsual();
    Save("7", "Gone", {});
    Save("9", "Other", {});
    // The good reply ends the run of refusals, so the next refusal is told again and its wait is
    // back to one second.
    Post(EventKestrinFilterConditionsReady, 0, 0);
    Frames(2);
    ASSERT_EQ(dialog->TacticRows().size(), 2u);

    ClickTactic(0, true);
    // The row goes away through a reload: the delete's success makes the editor ask for the
    // tactics, and the rows are built anew from that reply.
    Post(EventKestrinTacticDeleted, 0, 0);
    Frames(2);
    ASSERT_EQ(TakeTx("VX_O_102").size(), 1u);
    Post(EventKestrinTacticsReady, 500, 0);
    Frames(2);
    EXPECT_FALSE(Shown().text.empty()) << "a refusal after a good reply is the first of a new run";
    Answer("OkButton");
    Frames(1, 1000);
    EXPECT_EQ(TakeTx("VX_O_102").size(), 1u) << "the tactics asked again";
    hub().geneTacticsList.Clear();
    Save("9", "Other", {});
    Post(EventKestrinTacticsReady, 0, 0);
    Frames(2);
    EXPECT_EQ(dialog->TacticRows().size(), 1u);
    // Forty seconds in steps of one, far beyond the waits seen above, so a retry still pending
    // would show up.
    Frames(40, 1000);
    EXPECT_TRUE(TakeTx("VX_O_102").empty()) << "nothing more once they came";
}

TEST_F(FilterEdit, TheValueAreaOpensTheChoicesAndAPickSetsTheValueWithoutChecking)
{
    OfferUsual();
    FilterEditUI* dialog = OpenEditor();
    ASSERT_NE(dialog, nullptr);
    OpenAllGroups();
    ReleaseOnRow("b1", true);
    EXPECT_FALSE(dialog->ValuePopupOpen()) << "no value box";
    ReleaseOnRow("a2", true);
    ASSERT_TRUE(dialog->ValuePopupOpen());
    auto* choices = ControlOf<VC_Listbox>(*dialog, "SelectListBox");
    // "3,,5,8" splits into three choices with the empty piece dropped, and the popup is exactly as
    // high as those three rows.
    EXPECT_EQ(choices->GetItems(), (std::vector<std::string> { "3", "5", "8" }));
    EXPECT_EQ(choices->GetHeight(), 3 * choices->GetItemHeight());
    // Row indexes start at 0, so 2 is "8". The handler takes its value from the list's current
    // row, which therefore has to be set before the call.
    choices->SetRowIndex(2);
    dialog->OnValuePicked();
    EXPECT_FALSE(dialog->ValuePopupOpen());
    EXPECT_EQ(Row("a2")->value, "8");
    EXPECT_EQ(Row("a2")->valueText, "8%");
    EXPECT_FALSE(Row("a2")->checked);
    // The condition text holds checked rows alone, so the new value does not reach it yet.
    EXPECT_EQ(dialog->ConditionText(), "[]");
    // The catcher behind the popup closes it.
    ReleaseOnRow("a2", true);
    dialog->CloseValuePopup();
    EXPECT_FALSE(dialog->ValuePopupOpen());
}

TEST_F(FilterEdit, ANinthCheckIsRefusedAndTheEightStay)
{
    std::vector<Offered> offered;
    static const char* ids[] = { "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9" };
    for (const char* id : ids)
        offered.push_back({ id, "C", "1,2", "", true });
    Offer(offered);
    FilterEditUI* dialog = OpenEditor();
    ASSERT_NE(dialog, nullptr);
    OpenAllGroups();
    for (std::size_t k = 0; k < 8; ++k)
        ReleaseOnRow(ids[k], false);
    EXPECT_EQ(dialog->CheckedCount(), 8);
    // Kept for comparison after the refused ninth check, which must leave the text exactly as it
    // was and not just the count.
    const std::string eight = dialog->ConditionText();
    ReleaseOnRow("c9", false);
    EXPECT_FALSE(Row("c9")->checked);
    EXPECT_EQ(dialog->CheckedCount(), 8);
    EXPECT_EQ(dialog->ConditionText(), eight);
    EXPECT_EQ(Shown().text, GetString(9103));
    EXPECT_EQ(Shown().tag, "err");
}

TEST_F(FilterEdit, ASavedTacticLoadsIntoTheRowsAndOkUnchangedClosesWithoutARequest)
{
    OfferUsual();
    // The condition "gone" is not among the offered ones. It gets no row and is missing from the
    // condition text, and its loss alone does not count as an unsaved change.
    Save("7", "Value", { { "a2", "5" }, { "gone", "1" } });
    Save("9", "Other", {});
    FilterEditUI* dialog = OpenEditor();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->SelectedRow(), dialog->TacticRows()[0].get());
    EXPECT_TRUE(dialog->TacticRows()[0]->selected);
    EXPECT_EQ(Name(), "Value");
    EXPECT_EQ(dialog->CurrentTacticId(), "7");
    EXPECT_TRUE(Row("a2")->checked);
    EXPECT_EQ(Row("a2")->valueText, "5%");
    EXPECT_EQ(dialog->ConditionText(), R"([{ "id":"a2","val":"5"}])");
    // The pieces follow each other without spaces: the lead-in text 10117, the title "T-a2", then
    // the value and unit "5%", which gives "T-a25%" after the lead-in.
    EXPECT_EQ(Summary(), "<b>" + GetString(10117) + "T-a25%</b>");
    EXPECT_FALSE(dialog->HasUnsavedChanges());
    // Empties the list of what opening the editor sent, so the check after the click sees the
    // requests of OK alone.
    connection.sent.clear();
    Click(ControlOf(*dialog, "OkButton"));
    Frames(2);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_TRUE(TakeTx("VX_O_61").empty());
}

TEST_F(FilterEdit, OkAfterAChangeSavesOnceAndClosesOnlyOnSuccess)
{
    OfferUsual();
    Save("7", "Value", { { "a2", "5" } });
    FilterEditUI* dialog = OpenEditor();
    ASSERT_NE(dialog, nullptr);
    OpenAllGroups();
    // Checks a1 at its default value "10", which makes the loaded tactic differ from its saved
    // form.
    ReleaseOnRow("a1", false);
    ASSERT_TRUE(dialog->HasUnsavedChanges());
    connection.sent.clear();
    Click(ControlOf(*dialog, "OkButton"));
    Frames(2);
    const auto saved = TakeTx("VX_O_61");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(senttx::Param(*saved[0], "tacticsId"), "7");
    EXPECT_EQ(senttx::Param(*saved[0], "tacticsName"), "Value");
    // The order is that of the rows, not of the checking: a1 was checked last but comes first.
    EXPECT_EQ(senttx::Param(*saved[0], "condition"), R"([{ "id":"a1","val":"10"},{ "id":"a2","val":"5"}])");
    EXPECT_TRUE(dialog->IsVisible()) << "open until the reply";
    // A failed save leaves the dialog up, and the success posted after it closes the dialog.
    Post(EventKestrinTacticSaved, 915, 0);
    Frames(2);
    EXPECT_TRUE(dialog->IsVisible());
    Post(EventKestrinTacticSaved, 0, 0);
    Frames(2);
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(FilterEdit, LeavingAChangedTacticAsksAndCancelDropsTheChangesForTheTarget)
{
    OfferUsual();
    Save("7", "Value", { { "a2", "5" } });
    Save("9", "Other", { { "a1", "15" } });
    FilterEditUI* dialog = OpenEditor();
    ASSERT_NE(dialog, nullptr);
    OpenAllGroups();
    ReleaseOnRow("a1", false);
    // The loaded tactic has an unsaved check, so this click puts up the question and keeps the
    // target's id as pending instead of loading it.
    ClickTactic(1, false);
    EXPECT_EQ(Shown().tag, "save_tactics");
    EXPECT_EQ(dialog->PendingSelection(), "9");
    EXPECT_EQ(dialog->SelectedRow(), dialog->TacticRows()[0].get()) << "nothing moves before the answer";
    // Cancel answers whether to save, not whether to leave: the changes are dropped and the
    // pending tactic "9" is loaded, with a1 checked and a2 not.
    Answer("CancelButton");
    EXPECT_EQ(dialog->SelectedRow(), dialog->TacticRows()[1].get());
    EXPECT_EQ(Name(), "Other");
    EXPECT_TRUE(Row("a1")->checked);
    EXPECT_FALSE(Row("a2")->checked);
    EXPECT_FALSE(dialog->HasUnsavedChanges());
    // OK on the question saves the changed tactic; with nothing checked it refuses.
    ReleaseOnRow("a1", false);
    ClickTactic(0, false);
    connection.sent.clear();
    Answer("OkButton");
    EXPECT_EQ(Shown().text, GetString(9102));
    EXPECT_TRUE(TakeTx("VX_O_61").empty());
}

TEST_F(FilterEdit, ADeleteAreaClickDeletesAtOnceAndTheReloadSelectsTheFirstTactic)
{
    OfferUsual();
    Save("7", "Value", { { "a2", "5" } });
    Save("9", "Other", {});
    FilterEditUI* dialog = OpenEditor();
    ASSERT_NE(dialog, nullptr);
    // Selects the second tactic, so that the delete hits the selected one and the reload can no
    // longer find it.
    ClickTactic(1, false);
    ASSERT_EQ(dialog->SelectedRow(), dialog->TacticRows()[1].get());
    connection.sent.clear();
    ClickTactic(1, true);
    const auto deleted = TakeTx("VX_O_62");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(senttx::Param(*deleted[0], "tacticsId"), "9");
    EXPECT_TRUE(Shown().tag.empty()) << "no confirmation";
    Post(EventKestrinTacticDeleted, 0, 0);
    Frames(2);
    EXPECT_EQ(TakeTx("VX_O_102").size(), 1u);
    EXPECT_TRUE(dialog->IsVisible());
    // The hub's list is replaced by one without the deleted tactic, as a reload would bring it.
    hub().geneTacticsList.Clear();
    Save("7", "Value", { { "a2", "5" } });
    Post(EventKestrinTacticsReady, 0, 0);
    Frames(2);
    ASSERT_EQ(dialog->TacticRows().size(), 1u);
    EXPECT_EQ(dialog->SelectedRow(), dialog->TacticRows()[0].get());
}

// Another tactic deleted while one is being edited: the reload keeps the edited tactic with its
// unsaved checks and name, a saved one or a new one, and OK then saves them.
TEST_F(FilterEdit, DeletingAnotherTacticKeepsTheEditedOneWithItsChanges)
{
    OfferUsual();
    Save("7", "Value", { { "a2", "5" } });
    // Stands between the other two, so deleting it moves the edited tactic from index 2 to index
    // 1. The selection has to follow the id rather than the position.
    Save("8", "Gone", {});
    Save("9", "Other", { { "a1", "15" } });
    FilterEditUI* dialog = OpenEditor();
    ASSERT_NE(dialog, nullptr);
    ClickTactic(2, false);
    ASSERT_EQ(Name(), "Other");
    OpenAllGroups();
    ReleaseOnRow("a2", false);
    ASSERT_TRUE(dialog->HasUnsavedChanges());
    // The text with the unsaved check. It must be the same after the reload, and it is what OK
    // sends in the end.
    const std::string edited = dialog->ConditionText();
    connection.sent.clear();
    ClickTactic(1, true);
    ASSERT_EQ(TakeTx("VX_O_62").size(), 1u);
    Post(EventKestrinTacticDeleted, 0, 0);
    Frames(2);
    ASSERT_EQ(TakeTx("VX_O_102").size(), 1u);
    hub().geneTacticsList.Clear();
    Save("7", "Value", { { "a2", "5" } });
    Save("9", "Other", { { "a1", "15" } });
    Post(EventKestrinTacticsReady, 0, 0);
    Frames(2);
    ASSERT_EQ(dialog->TacticRows().size(), 2u);
    EXPECT_EQ(dialog->SelectedRow(), dialog->TacticRows()[1].get());
    EXPECT_EQ(Name(), "Other");
    EXPECT_TRUE(Row("a1")->checked);
    EXPECT_TRUE(Row("a2")->checked);
    EXPECT_EQ(dialog->ConditionText(), edited);
    EXPECT_TRUE(dialog->HasUnsavedChanges());
    EXPECT_TRUE(Shown().tag.empty());
    dialog->OnOkClicked();
    const auto saved = TakeTx("VX_O_61");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(senttx::Param(*saved[0], "tacticsId"), "9");
    EXPECT_EQ(senttx::Param(*saved[0], "condition"), edited);

    // A new tactic, named and ticked, outlasts a delete of a saved one the same way.
    dialog->SetVisible(false);
    Frames(1);
    dialog->DoModal(true);
    Frames(2);
    ControlOf<VC_Edit>(*dialog, "NameEdit")->SetText("Mine");
    dialog->OnAddClicked();
    OpenAllGroups();
    ReleaseOnRow("a1", false);
    ClickTactic(0, true);
    Post(EventKestrinTacticDeleted, 0, 0);
    Frames(2);
    hub().geneTacticsList.Clear();
    Save("9", "Other", { { "a1", "15" } });
    Post(EventKestrinTacticsReady, 0, 0);
    Frames(2);
    // A new tactic has no row in the list, so no row is selected before or after the reload. The
    // name and the checks show that it is still being edited.
    EXPECT_EQ(dialog->SelectedRow(), nullptr);
    EXPECT_EQ(Name(), "Mine");
    EXPECT_TRUE(Row("a1")->checked);
    connection.sent.clear();
    dialog->OnOkClicked();
    const auto added = TakeTx("VX_O_61");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(senttx::Param(*added[0], "tacticsId"), "");
    EXPECT_EQ(senttx::Param(*added[0], "tacticsName"), "Mine");

    // OK sent after a delete of another: the delete's reply leaves the dialog open for the save's
    // own reply, which tells its failure or closes it.
    dialog->SetVisible(false);
    Frames(1);
    hub().geneTacticsList.Clear();
    Save("7", "Value", { { "a2", "5" } });
    Save("9", "Other", { { "a1", "15" } });
    dialog->DoModal(true);
    Frames(2);
    ClickTactic(1, false);
    OpenAllGroups();
    ReleaseOnRow("a2", false);
    // Sends the delete of "7" and leaves it unanswered, so that its reply arrives while the save
    // of "9" is under way.
    ClickTactic(0, true);
    connection.sent.clear();
    dialog->OnOkClicked();
    ASSERT_EQ(TakeTx("VX_O_61").size(), 1u);
    Post(EventKestrinTacticDeleted, 0, 0);
    Frames(2);
    EXPECT_TRUE(dialog->IsVisible()) << "the save is still on its way";
    Post(EventKestrinTacticSaved, 500, 0);
    Frames(2);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(Name(), "Other");
    EXPECT_TRUE(Row("a2")->checked) << "a failed save keeps the edit";
}

TEST_F(FilterEdit, AddStartsANamedNewTacticSavedWithoutAnId)
{
    OfferUsual();
    Save("7", "Value", { { "a2", "5" } });
    FilterEditUI* dialog = OpenEditor();
    ASSERT_NE(dialog, nullptr);
    // With NameEdit still empty, Add changes nothing and the first tactic stays selected.
    Click(ControlOf(*dialog, "AddButton"));
    EXPECT_EQ(dialog->SelectedRow(), dialog->TacticRows()[0].get()) << "no name, nothing";
    ControlOf<VC_Edit>(*dialog, "NameEdit")->SetText("Mine");
    dialog->OnAddClicked();
    // No selected row marks a new tactic, and its save goes out with an empty tacticsId.
    EXPECT_EQ(dialog->SelectedRow(), nullptr);
    EXPECT_EQ(Name(), "Mine");
    EXPECT_EQ(dialog->CheckedCount(), 0);
    EXPECT_EQ(Summary(), "<b></b>");
    OpenAllGroups();
    ReleaseOnRow("a1", false);
    connection.sent.clear();
    dialog->OnOkClicked();
    const auto saved = TakeTx("VX_O_61");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(senttx::Param(*saved[0], "tacticsId"), "");
    EXPECT_EQ(senttx::Param(*saved[0], "tacticsName"), "Mine");
}

TEST_F(FilterEdit, ARenameChangesTheNameOnlyOnOkAndCountsAsAChange)
{
    OfferUsual();
    Save("7", "Value", { { "a2", "5" } });
    FilterEditUI* dialog = OpenEditor();
    ASSERT_NE(dialog, nullptr);
    const FilterTacticRow& row = *dialog->TacticRows()[0];
    // Opens the rename dialog for the row under the point. The second double click below shows the
    // same dialog again, which is why the pointer taken here is still used after it.
    dialog->OnTacticDoubleClicked(10, row.top + row.height / 2);
    EditGroupUI* rename = dialog->RenameDialog();
    ASSERT_NE(rename, nullptr);
    ASSERT_TRUE(rename->IsVisible());
    rename->Cancel();
    Frames(2);
    EXPECT_EQ(Name(), "Value");
    dialog->OnTacticDoubleClicked(10, row.top + row.height / 2);
    Frames(2);
    ControlOf<VC_Edit>(*rename, "CodeEdit")->SetText("Kept");
    // Accepts the typed name. It changes the label and marks the tactic as changed, while the
    // request waits for OK in the editor.
    rename->ValidateName();
    Frames(2);
    EXPECT_EQ(Name(), "Kept");
    EXPECT_TRUE(dialog->HasUnsavedChanges());
    EXPECT_TRUE(TakeTx("VX_O_61").empty()) << "saved only with the tactic";
}

} // namespace
