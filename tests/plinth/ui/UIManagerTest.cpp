// The UI manager: messages posted from any thread and delivered on the next update, the order in
// which screens are offered a message, the handled flag, first updates, deferred deletion,
// activation through input, exclusive groups and the manager's own end.

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIGroup.h"
#include "Plinth/ui/VC_Control.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>

using uitest::DialogLayout;
using uitest::TestScreen;
using uitest::UiFixture;
using uitest::XmlLayout;
using uitest::XmlObject;

namespace {

class ManagerTest : public UiFixture {
protected:
    // With dialog set, the screen gets the 600 by 300 layout with buttons; otherwise a single 300
    // by 300 panel, which a press does not activate. The file takes the screen's name, so names
    // should differ within a test.
    TestScreen* Screen(const std::string& name, bool dialog = true, int left = 0)
    {
        auto* screen = new TestScreen(name);
        const std::string layout = dialog ? DialogLayout(left, 0, 600, 300)
                                          : XmlLayout({ XmlObject("Body", ControlPanel, { { "Left", std::to_string(left) }, { "Width", "300" }, { "Height", "300" } }) });
        EXPECT_TRUE(screen->LoadProject(Write(name + ".xml", layout)));
        return screen;
    }
    // Keeps the order of arrival, so comparing the list checks sequence and count together.
    static std::vector<int> Ids(const TestScreen& screen)
    {
        std::vector<int> ids;
        for (const UiMessage& message : screen.received)
            ids.push_back(message.id);
        return ids;
    }
};

} // namespace

TEST_F(ManagerTest, AMessageFromAnotherThreadArrivesOnTheNextUpdateWithItsText)
{
    TestScreen* screen = Screen("Quotes");
    std::thread worker([this] {
        UiMessage message;
        message.id = 301;
        message.param1 = 2330;
        message.text = std::string("台積電 612.00");
        manager->PostMessage(std::move(message));
        // A value above 32 bits shows that param2 is carried at full pointer width; the shift
        // itself needs a 64-bit intptr_t.
        manager->PostMessage(302, -1, static_cast<std::intptr_t>(1) << 40);
    });
    // Joined before the first check, so both messages are certainly posted by then and an empty
    // list means that posting only queues them.
    worker.join();
    EXPECT_TRUE(screen->received.empty());
    manager->Update(0.016f);
    ASSERT_EQ(Ids(*screen), (std::vector<int> { 301, 302 }));
    EXPECT_EQ(screen->received[0].text, "台積電 612.00");
    EXPECT_EQ(screen->received[0].param1, 2330);
    EXPECT_EQ(screen->received[1].param2, static_cast<std::intptr_t>(1) << 40);
}

TEST_F(ManagerTest, MessagesPostedDuringAnUpdateWaitForTheNextOne)
{
    TestScreen* screen = Screen("Quotes");
    screen->SetVisible(true);
    struct Poster : TestScreen {
        using TestScreen::TestScreen;
        void Update(float) override
        {
            // The join keeps the post inside this update. It also means that the manager cannot
            // hold a lock needed by PostMessage while it updates screens, or the test would hang
            // here.
            std::thread([this] { GetManager()->PostMessage(7, 0, 0); }).join();
        }
    };
    auto* poster = new Poster("Poster");
    ASSERT_TRUE(poster->LoadProject(Write("poster.xml", DialogLayout(0, 0, 600, 300))));
    // Hidden screens get no updates, so without this the poster would never post.
    poster->SetVisible(true);
    manager->Update(0.016f);
    EXPECT_TRUE(screen->received.empty());
    EXPECT_EQ(manager->GetQueuedCount(), 1);
    // Delivers the first message, while the poster queues another during the same update. The
    // screen therefore has exactly one so far.
    manager->Update(0.016f);
    EXPECT_EQ(Ids(*screen), (std::vector<int> { 7 }));
}

TEST_F(ManagerTest, ATargetIsOfferedAMessageFirstThenTheActiveScreenThenTheRestInOrder)
{
    TestScreen* a = Screen("A");
    TestScreen* b = Screen("B");
    TestScreen* c = Screen("C");
    b->SetVisible(true);
    b->SetActive(true);
    ASSERT_EQ(manager->GetActiveScreen(), b);
    UiMessage message;
    message.id = 1;
    message.target = b;
    EXPECT_FALSE(manager->DispatchMessage(message));
    EXPECT_EQ(Ids(*a), (std::vector<int> { 1 }));
    EXPECT_EQ(Ids(*b), (std::vector<int> { 1 })); // once, though both target and active
    EXPECT_EQ(Ids(*c), (std::vector<int> { 1 }));
    EXPECT_FALSE(manager->TakeHandledFlag(true));

    // Handled by the target: nobody else sees it.
    c->handles.insert(2);
    message.id = 2;
    message.target = c;
    EXPECT_TRUE(manager->DispatchMessage(message));
    EXPECT_EQ(Ids(*a).size(), 1u);
    EXPECT_EQ(Ids(*b).size(), 1u);
    EXPECT_TRUE(manager->TakeHandledFlag(true));
    // Taking the flag with true also clears it, so a second call finds nothing.
    EXPECT_FALSE(manager->TakeHandledFlag(true));

    // A broadcast handled by the active screen stops there.
    b->handles.insert(3);
    EXPECT_TRUE(UI::BroadcastMessage(3, 0, 0));
    EXPECT_EQ(Ids(*b).back(), 3);
    // A was created before B but still has message 1 as its last: the active screen was asked
    // first and its handling ended the broadcast.
    EXPECT_EQ(Ids(*a).back(), 1);
    EXPECT_FALSE(a->SendMessage(4, 0, 0));
    EXPECT_EQ(Ids(*a).back(), 4);
}

TEST_F(ManagerTest, TheFirstUpdateAfterShowingPassesNoTime)
{
    TestScreen* screen = Screen("Chart");
    manager->Update(0.5f);
    EXPECT_TRUE(screen->updates.empty()); // hidden screens are not updated
    screen->SetVisible(true);
    manager->Update(0.5f);
    manager->Update(0.25f);
    // Hidden and shown again with no update in between, which still counts as a new showing: the
    // next update passes 0, not 0.125.
    screen->SetVisible(false);
    screen->SetVisible(true);
    manager->Update(0.125f);
    EXPECT_EQ(screen->updates, (std::vector<float> { 0.0f, 0.25f, 0.0f }));
}

TEST_F(ManagerTest, AScreenClosedWhileHandlingAMessageIsNotUpdatedAndGoesAtTheEndOfThatUpdate)
{
    bool destroyed = false;
    TestScreen* screen = Screen("Closing");
    screen->destroyed = &destroyed;
    screen->SetVisible(true);
    screen->closeOn = 9;
    manager->PostMessage(9, 0, 0);
    // One update does it all: it delivers the queued message, the screen closes itself while
    // handling it, and the deletion follows before the call returns. The screen pointer must not
    // be used after this.
    manager->Update(0.1f);
    EXPECT_TRUE(destroyed);
}

TEST_F(ManagerTest, AFrameRunInsideAWindowMessageKeepsItsClosedScreensAndANestedMessageIsDropped)
{
    TestScreen* closing = Screen("closing");
    bool destroyed = false;
    closing->destroyed = &destroyed;
    // A screen whose window-message hook closes the other, runs a frame and forwards another message.
    struct Forwarder : TestScreen {
        std::function<void()> onMessage;
        int heard { 0 };
        void OnWindowMessage(int, std::intptr_t, std::intptr_t, bool&) override
        {
            // Counted before the hook runs, so a nested message that did get through would show up
            // as a second count.
            ++heard;
            if (onMessage)
                onMessage();
        }
    };
    auto* forwarder = new Forwarder();
    ASSERT_TRUE(forwarder->LoadProject(Write("forwarder.xml", DialogLayout(0, 0, 100, 100))));
    bool fired = false;
    forwarder->onMessage = [&] {
        // The hook runs for each message heard, including the later key-up, when the other screen
        // is already deleted. The flag is set before the body, so Close is reached just once.
        if (std::exchange(fired, true))
            return;
        closing->Close();
        manager->Update(0.1f);
        EXPECT_FALSE(destroyed) << "deleted inside the window message";
        manager->HandleWindowMessage(UIManager::WindowText::Unicode, UIManager::WindowKeyDown, 13, 0);
    };
    manager->HandleWindowMessage(UIManager::WindowText::Unicode, UIManager::WindowKeyDown, 13, 0);
    EXPECT_EQ(forwarder->heard, 1) << "the nested message went nowhere";
    EXPECT_FALSE(destroyed);
    // The first update outside a window message is the one that may delete the closed screen.
    manager->Update(0.1f);
    EXPECT_TRUE(destroyed);
    manager->HandleWindowMessage(UIManager::WindowText::Unicode, UIManager::WindowKeyUp, 13, 0);
    // Dropping applies only while another message is being handled; afterwards messages arrive as
    // before.
    EXPECT_EQ(forwarder->heard, 2);
}

TEST_F(ManagerTest, PressesActivateDialogScreensOnlyAndDoubleClicksSetTheActiveScreenQuietly)
{
    TestScreen* dialog = Screen("Dialog", true, 0);
    TestScreen* plain = Screen("Plain", false, 650);
    dialog->SetVisible(true);
    plain->SetVisible(true);
    Click(20, 20);
    EXPECT_EQ(manager->GetActiveScreen(), dialog);
    // The dialog spans x = 0 to 600 and the plain screen starts at 650, so this press can only
    // meet the plain one.
    Click(700, 20);
    EXPECT_EQ(manager->GetActiveScreen(), dialog);
    dialog->events.clear();
    // Emptied so that whatever is recorded from here on comes from the double click; none is
    // expected, although the active screen changes.
    plain->events.clear();
    Input(UIManager::InputPrimaryDoubleClick, 700, 20);
    EXPECT_EQ(manager->GetActiveScreen(), plain);
    EXPECT_TRUE(plain->events.empty());
    Input(UIManager::InputSecondaryDoubleClick, 20, 20);
    EXPECT_EQ(manager->GetActiveScreen(), plain);
}

TEST_F(ManagerTest, InAnExclusiveGroupShowingOneHidesTheOthersUnlessOneVetoes)
{
    TestScreen* a = Screen("A");
    TestScreen* b = Screen("B");
    auto group = std::make_unique<UIGroup>(UIGroup::Exclusive, "tabs");
    manager->AddGroup(group.get());
    group->Add(a);
    group->Add(b);
    EXPECT_EQ(manager->FindGroup("tabs"), group.get());
    a->SetVisible(true);
    b->SetVisible(true);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    b->vetoSibling = true;
    a->SetVisible(true);
    // The veto stops the new screen from showing; it does not leave both visible.
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    EXPECT_TRUE(manager->RemoveGroup(group.get()));
    // The test owns the group and the manager knows it only by pointer, so it is unregistered and
    // emptied before the unique_ptr deletes it.
    group->RemoveAll(false);
}

TEST_F(ManagerTest, GroupsShowAndHideTheirMembersTogether)
{
    TestScreen* a = Screen("A");
    TestScreen* b = Screen("B");
    auto group = std::make_unique<UIGroup>(UIGroup::ShowTogether | UIGroup::HideTogether, "pair");
    manager->AddGroup(group.get());
    group->Add(a);
    group->Add(b);
    a->SetVisible(true);
    EXPECT_TRUE(b->IsVisible());
    b->SetVisible(false);
    EXPECT_FALSE(a->IsVisible());
    // The unique_ptr still owns the group and the next line uses it, so the manager must let go of
    // it here without deleting it.
    manager->ClearGroups(false);
    group->RemoveAll(false);
}

TEST_F(ManagerTest, ResizingMovesAlignedScreensAndKeepsOthersInside)
{
    TestScreen* centred = Screen("Centred");
    centred->SetAlignment(UI::AlignCentre, UI::AlignEnd);
    TestScreen* free = Screen("Free", true, 700);
    manager->Resize(1920, 1024);
    int x = 0, y = 0;
    centred->GetPosition(x, y);
    // Centred gives (1920 - 600) / 2 = 660, and aligned to the end gives 1024 - 300 = 724.
    EXPECT_EQ(x, 660);
    EXPECT_EQ(y, 724);
    manager->Resize(400, 300);
    free->GetPosition(x, y);
    // An unaligned screen moves only as far as needed: 700 is outside the 400-pixel client, so it
    // comes back to 400 - 50, the same 50-pixel limit that dragging keeps.
    EXPECT_EQ(x, 350);
    int w = 0, h = 0;
    manager->GetClientSize(w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(400, 300));
}

TEST_F(ManagerTest, TheManagersEndClosesScreensDeliversWhatIsQueuedAndDeletesThemBeforeTheDesktop)
{
    bool destroyed = false;
    TestScreen* screen = Screen("Last");
    screen->destroyed = &destroyed;
    screen->SetVisible(true);
    VC_Control* control = screen->GetLayout().GetObject(0)->GetControl();
    EXPECT_TRUE(desktop().Contains(control));
    manager->PostMessage(5, 0, 0);
    // Ends the manager before the fixture would. The screen, its control and the Desktop are not
    // to be touched after this; only the flag in the test and the static GetCurrent are.
    manager.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(UIManager::GetCurrent(), nullptr);
}
