// A group dialog left while its save is on its way (OK, then Cancel, Escape or Enter before the
// answer): the answer still settles the save. Accepted, the profile takes the saved groups and the
// main frame is told; refused, the owner says so; either way the next OK of the dialog sends again.
#include "tests/app/screens/groups/GroupDialogsFixture.h"

#include "data/DataHubEvents.h"
#include "screens/groups/AddStockBatchUI.h"
#include "screens/groups/AddStockUI.h"
#include "screens/groups/GroupEditUI.h"
#include "screens/groups/NewToGroupUI.h"
#include "screens/groups/StockEditUI.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"
#include "ui/ScreenEvents.h"

#include <functional>
#include <string>

namespace {

// Counts the groups' change the main frame rebuilds its lists on.
class GroupsChangeWatch : public CustomUI {
public:
    std::string GetClassName() const override { return "GroupsChangeWatch"; }
    UI* CreateInstance() const override { return new GroupsChangeWatch(); }
    std::string GetLayoutFileName() const override { return "ui/pendingpageui.xml"; }
    void OnEvent(const UiMessage& message, bool& handled) override
    {
        // The count is taken before the base class runs, and handled is passed on untouched, so
        // counting does not by itself consume the event.
        if (message.id == EventGroupsChanged)
            ++changes;
        CustomUI::OnEvent(message, handled);
    }
    int changes { 0 };
};

// The page the dialogs are opened from, with a message box of its own as the pages have.
class BoxedOwner : public ResultOwner {
public:
    UI* CreateInstance() const override { return new BoxedOwner(); }
    void OnCreate(UICreateContext& context) override
    {
        ResultOwner::OnCreate(context);
        // The refusal test reads the error text from this owner through ShownBy, so the owner has
        // to carry a message box of its own.
        CMessageBoxUI::CreateFor(*this, context);
    }
};

// Each round loads a dialog, sends its save, leaves it and only then posts the answer by hand. The
// tests thus decide the order of leaving and answering, which is the point under test.
class GroupSaveAfterLeaving : public GroupDialogsFixture {
protected:
    void SetUp() override
    {
        GroupDialogsFixture::SetUp();
        // Assigned after the base set-up, so from here on owner is the page with a message box,
        // the one the refusal test looks at.
        owner = new BoxedOwner();
        ASSERT_TRUE(owner->Open(true));
        watch = new GroupsChangeWatch();
        ASSERT_TRUE(watch->Open(false));
    }

    // One dialog: how its page shows it, a change made in it, and how its save is sent.
    struct Dialog {
        // Goes into SCOPED_TRACE, so a failure inside the loops tells which dialog it came from.
        const char* name;
        std::function<CustomUI*(GroupSaveAfterLeaving&)> load;
        // Runs twice for each loaded dialog, since SendFrom is called once before the answer and
        // once after it. Whatever a dialog needs on every opening, such as its stock, belongs here
        // and not in load.
        std::function<void(GroupSaveAfterLeaving&, CustomUI&)> show;
        // Must leave a real difference behind: a dialog confirmed without a change may close
        // without sending, and SendFrom would then fail.
        std::function<void(GroupSaveAfterLeaving&, CustomUI&)> change;
        std::function<void(GroupSaveAfterLeaving&, CustomUI&)> send;
    };
    struct Leave {
        const char* name;
        std::function<void(GroupSaveAfterLeaving&, CustomUI&)> leave;
    };

    // A template so that a row of the table can name the dialog type once and still store a plain
    // function returning the common CustomUI pointer.
    template <typename D>
    static CustomUI* Load(GroupSaveAfterLeaving& t)
    {
        return t.LoadUnderOwner<D>();
    }
    static void Shown(GroupSaveAfterLeaving& t, CustomUI& d)
    {
        d.DoModal(true);
        t.Frames(2);
    }
    // The entries are static and capture nothing of a fixture; the running test passes itself in
    // as t. A new dialog is covered by both tests as soon as it has a row here.
    static std::vector<Dialog> Dialogs()
    {
        const auto clickOk = [](GroupSaveAfterLeaving& t, CustomUI& d) { t.Click(ControlOf(d, "OkButton")); };
        const auto nameNew = [](GroupSaveAfterLeaving& t, CustomUI& d) {
            ControlOf<VC_Edit>(d, "NameEdit")->SetText("新");
            // The two editors are told apart by the cast, as OnAddGroup is called on each concrete
            // type. The static_cast in the other branch holds only while this lambda serves just
            // these two rows; a third editor needs a branch of its own.
            if (auto* editor = dynamic_cast<GroupEditUI*>(&d))
                editor->OnAddGroup();
            else
                static_cast<StockEditUI&>(d).OnAddGroup();
            t.Frames(1);
        };
        return {
            { "group editor", Load<GroupEditUI>, Shown, nameNew, clickOk },
            { "stock pool editor", Load<StockEditUI>, Shown, nameNew, clickOk },
            { "add stock", Load<AddStockUI>,
                [](GroupSaveAfterLeaving& t, CustomUI& d) {
                    // The stock is set before the dialog is shown, and again on each later
                    // showing.
                    static_cast<AddStockUI&>(d).SetStock("2330");
                    Shown(t, d);
                },
                [](GroupSaveAfterLeaving&, CustomUI& d) { static_cast<AddStockUI&>(d).ClickRow(0); }, clickOk },
            { "batch add", Load<AddStockBatchUI>,
                [](GroupSaveAfterLeaving& t, CustomUI& d) {
                    static_cast<AddStockBatchUI&>(d).SetStocks({ "2303" });
                    Shown(t, d);
                },
                [](GroupSaveAfterLeaving&, CustomUI& d) {
                    auto& batch = static_cast<AddStockBatchUI&>(d);
                    // Takes the first group row without a check, so at least one group must be
                    // loaded when the dialog is shown.
                    batch.ToggleTick(batch.GetGroupRows().front().get());
                },
                clickOk },
            { "new to group", Load<NewToGroupUI>,
                [](GroupSaveAfterLeaving& t, CustomUI& d) {
                    static_cast<NewToGroupUI&>(d).SetStock("2330");
                    Shown(t, d);
                },
                [](GroupSaveAfterLeaving& t, CustomUI& d) {
                    // Item 0 is B, which does not hold 2330 yet. Item 1, A, already holds it, and
                    // a tap there brings a message instead of a tick. Two pixels right of the
                    // check box's left edge counts as a tap on the box.
                    static_cast<NewToGroupUI&>(d).TapItem(0, ControlOf(d, "CheckBox")->GetLeft() + 2); // B takes it
                    t.Frames(1);
                },
                [](GroupSaveAfterLeaving&, CustomUI& d) { static_cast<NewToGroupUI&>(d).Confirm(); } },
        };
    }
    static std::vector<Leave> Leaves()
    {
        return {
            { "Cancel",
                [](GroupSaveAfterLeaving& t, CustomUI& d) {
                    // The new-to-group page hides its Cancel button when opened for one stock, so
                    // for it this way of leaving falls back to the go-back event. A dialog with no
                    // such control takes the same path.
                    if (VC_Control* cancel = ControlOf(d, "CancelButton"); cancel && cancel->IsVisible())
                        t.Click(cancel);
                    else
                        t.Post(EventGoBack);
                } },
            { "Escape", [](GroupSaveAfterLeaving& t, CustomUI&) { t.Post(EventGoBack); } },
            { "its page hiding it", [](GroupSaveAfterLeaving&, CustomUI& d) { d.SetVisible(false); } },
        };
    }
    // Opened, changed and saved; the save is sent.
    void SendFrom(const Dialog& dialog, CustomUI& d)
    {
        // The order matters: the change needs a shown dialog, and the send needs the change.
        dialog.show(*this, d);
        dialog.change(*this, d);
        dialog.send(*this, d);
        // "<0 saves>" is what SentArray gives when nothing went out. Without this check the answer
        // posted later could settle no save at all and the test would lose its meaning.
        EXPECT_NE(SentArray(), "<0 saves>");
    }
    // The save's answer to a shown dialog, which then closes.
    void AnswerAndClose(CustomUI& d)
    {
        // The answer comes first, while the dialog is still shown. Hiding it afterwards covers a
        // dialog that stays open behind a success notice, and CloseBox clears that notice before
        // the next round.
        Post(EventStockGroupsSaved, 0);
        Frames(2);
        d.SetVisible(false);
        Frames(2);
        CloseBox();
    }

    // One watch serves all rounds of a test, so each round sets its count back to 0 before
    // sending.
    GroupsChangeWatch* watch { nullptr };
};

TEST_F(GroupSaveAfterLeaving, AnAcceptedSaveReachesTheProfileAndTheMainFrame)
{
    // Five dialogs by three ways of leaving make fifteen rounds, each with a freshly loaded
    // dialog.
    for (const Dialog& dialog : Dialogs()) {
        for (const Leave& leave : Leaves()) {
            SCOPED_TRACE(std::string(dialog.name) + ", left by " + leave.name);
            // A marker no save would write, so a document left by an earlier round cannot pass for
            // this round's result.
            profile->PoolDocument = "before";
            watch->changes = 0;
            CustomUI* d = dialog.load(*this);
            ASSERT_NE(d, nullptr);
            SendFrom(dialog, *d);
            leave.leave(*this, *d);
            Frames(2);
            // The dialog must be gone before the answer is posted; otherwise the round would only
            // test the ordinary path of a shown dialog.
            ASSERT_FALSE(d->IsVisible());

            Post(EventStockGroupsSaved, 0);
            Frames(2);
            // rfind with position 0 is a prefix test: it gives 0 when the document starts with the
            // pool array and npos otherwise, as it would for "before".
            EXPECT_EQ(profile->PoolDocument.rfind(R"({"pool":[)", 0), 0u) << profile->PoolDocument;
            EXPECT_EQ(watch->changes, 1) << "the main frame rebuilds its groups";
            EXPECT_FALSE(d->IsVisible()) << "a dialog left stays closed";

            // Shown again by its page, the dialog saves again.
            SendFrom(dialog, *d);
            AnswerAndClose(*d);
        }
    }
}

TEST_F(GroupSaveAfterLeaving, ARefusedSaveIsSaidByTheOwnerAndHoldsUpNoLaterOne)
{
    for (const Dialog& dialog : Dialogs()) {
        SCOPED_TRACE(dialog.name);
        profile->PoolDocument = "before";
        watch->changes = 0;
        CustomUI* d = dialog.load(*this);
        SendFrom(dialog, *d);
        d->SetVisible(false);
        Frames(2);

        // Any answer but 0 stands for a refusal here. The number is looked for in the owner's
        // message below, so the wording around it may change freely.
        Post(EventStockGroupsSaved, 920);
        Frames(2);
        EXPECT_EQ(profile->PoolDocument, "before");
        EXPECT_EQ(watch->changes, 0);
        EXPECT_NE(ShownBy(*owner).text.find("920"), std::string::npos) << "the page the dialog was opened from says it";
        CloseBox();

        // The same dialog object is used again, which shows that the refused save left nothing
        // pending in it.
        SendFrom(dialog, *d);
        AnswerAndClose(*d);
    }
}

} // namespace
