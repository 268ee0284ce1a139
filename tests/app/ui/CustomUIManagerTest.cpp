// The registry of the windows' screen managers and the UI-message broadcast: which windows a
// broadcast reaches, window ids that are never reused, posts from another thread while the main
// thread updates or destroys managers, texts owned by their messages, and the posting to the
// current window.

#include "Plinth/ui/UI.h"
#include "ui/CustomUIManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A screen that counts what reaches it; it joins its manager's list without a layout.
class CountingScreen : public UI {
public:
    explicit CountingScreen(UIManager& manager)
        : UI("CountingScreen")
    {
        // The manager receives a raw pointer to a screen on the test's stack, so each test calls
        // Remove before the screen goes out of scope.
        manager.Add(this);
    }
    std::string GetClassName() const override { return "CountingScreen"; }
    UI* CreateInstance() const override { return nullptr; }
    // Stores a copy, so the tests can still inspect a message after the update that delivered it.
    void OnEvent(const UiMessage& message, bool&) override { received.push_back(message); }

    std::vector<UiMessage> received;
};

class BroadcastTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The current manager and window id outlive a test, while the managers are locals already
        // destroyed when this runs. Without the reset the next test would start with a dangling
        // pointer.
        UIManager::SetCurrent(nullptr);
        SetCurrentUiWindowId(-1);
    }
};

TEST_F(BroadcastTest, AWindowIdReachesItsWindowAndANegativeOneReachesEvery)
{
    auto first = std::make_unique<CustomUIManager>();
    auto second = std::make_unique<CustomUIManager>();
    ASSERT_EQ(second->GetWindowId(), first->GetWindowId() + 1);
    struct Case {
        int windowId;
        int first, second;
    };
    // Ids depend on how many managers were created earlier in the process, so the cases are built
    // from the ids read here.
    const int one = first->GetWindowId();
    const int two = second->GetWindowId();
    const Case cases[] = {
        { -1, 1, 1 },
        { one, 1, 0 },
        { two, 0, 1 },
        { 0, 0, 0 },
        { two + 1, 0, 0 },
    };
    for (const Case& c : cases) {
        BroadcastUiMessage(46, 7, 8, c.windowId);
        EXPECT_EQ(first->GetQueuedCount(), c.first) << "window " << c.windowId;
        EXPECT_EQ(second->GetQueuedCount(), c.second) << "window " << c.windowId;
        // Updating empties both queues, so each case counts from zero; otherwise the second case
        // would find two messages in the first window.
        first->Update(0.0f);
        second->Update(0.0f);
    }
    EXPECT_EQ(CustomUIManager::FindByWindowId(two), second.get());
    EXPECT_EQ(CustomUIManager::FindByWindowId(two + 1), nullptr);
}

TEST_F(BroadcastTest, WindowIdsAreNeverReused)
{
    auto manager = std::make_unique<CustomUIManager>();
    const int id = manager->GetWindowId();
    manager.reset();
    EXPECT_EQ(CustomUIManager::FindByWindowId(id), nullptr);
    CustomUIManager next;
    // The new manager takes the next number although the old one is free, so a late post to the
    // destroyed window cannot land in this one.
    EXPECT_EQ(next.GetWindowId(), id + 1);
    BroadcastUiMessage(46, 0, 0, id);
    EXPECT_EQ(next.GetQueuedCount(), 0);
}

TEST_F(BroadcastTest, MessagesArriveInPostingOrderWithTheirTexts)
{
    CustomUIManager manager;
    UIManager::SetCurrent(&manager);
    CountingScreen screen(manager);
    BroadcastUiMessage(45, 1, 2, manager.GetWindowId());
    std::string text = "kicked out";
    BroadcastUiTextMessage(8, text, 3, -1);
    // Changing the string after the post, but before delivery, proves that the message holds its
    // own text.
    text.assign("changed after posting");
    SetCurrentUiWindowId(manager.GetWindowId());
    // Three ways of posting, by id, to all windows and to the current window, feed the same queue,
    // so their relative order can be checked.
    PostCurrentUiMessage(36, 4, 5);
    EXPECT_TRUE(screen.received.empty()) << "nothing before the update";
    manager.Update(0.0f);
    ASSERT_EQ(screen.received.size(), 3u);
    EXPECT_EQ(screen.received[0].id, 45);
    EXPECT_EQ(screen.received[0].param1, 1);
    EXPECT_EQ(screen.received[1].id, 8);
    EXPECT_EQ(screen.received[1].text, "kicked out");
    EXPECT_EQ(screen.received[1].param2, 3);
    EXPECT_EQ(screen.received[2].id, 36);
    manager.Remove(&screen);
}

TEST_F(BroadcastTest, PostingToTheCurrentWindowFollowsTheCurrentId)
{
    CustomUIManager first;
    CustomUIManager second;
    SetCurrentUiWindowId(second.GetWindowId());
    PostCurrentUiMessage(37, 1, 0);
    EXPECT_EQ(first.GetQueuedCount(), 0);
    EXPECT_EQ(second.GetQueuedCount(), 1);
    SetCurrentUiWindowId(-1);
    PostCurrentUiMessage(37, 1, 0);
    // Nothing has been updated, so the one message left is the first post, still queued in the
    // second window.
    EXPECT_EQ(first.GetQueuedCount() + second.GetQueuedCount(), 1) << "no current window, no post";
}

TEST_F(BroadcastTest, TheSinkSeesWhatTheWindowsGet)
{
    static std::atomic<int> seen { 0 };
    // The sink captures nothing and so counts in a static, which keeps its value if the test is
    // repeated in one process.
    seen = 0;
    SetUiMessageSink([](int id, intptr_t, intptr_t, int, bool) { seen += id == 99 ? 1 : 0; });
    CustomUIManager manager;
    BroadcastUiMessage(99, 0, 0, -1);
    // Taken out before the checks, so broadcasts of later tests no longer reach this sink.
    SetUiMessageSink(nullptr);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(manager.GetQueuedCount(), 1);
}

TEST_F(BroadcastTest, AWorkerPostsWhileTheWindowUpdatesAndEveryMessageArrivesOnce)
{
    CustomUIManager manager;
    UIManager::SetCurrent(&manager);
    CountingScreen screen(manager);
    constexpr int kPosts = 2000;
    std::atomic<bool> started { false };
    std::thread worker([&] {
        started = true;
        for (int i = 0; i < kPosts; ++i)
            BroadcastUiMessage(50, i, 0, manager.GetWindowId());
    });
    // Waits until the worker runs, so that posting and updating have a chance to overlap.
    while (!started) {
    }
    std::size_t frames = 0;
    // The frame limit turns a lost message into a failed check instead of an endless loop.
    while (screen.received.size() < static_cast<std::size_t>(kPosts) && frames < 1000000) {
        manager.Update(0.016f);
        ++frames;
    }
    worker.join();
    // After the join no more posts can come, so this update collects whatever was queued after the
    // loop's last one.
    manager.Update(0.016f);
    ASSERT_EQ(screen.received.size(), static_cast<std::size_t>(kPosts));
    // The count alone would miss one message lost and another doubled; matching param1 to its
    // index rules that out and also proves the order.
    for (int i = 0; i < kPosts; ++i)
        ASSERT_EQ(screen.received[static_cast<std::size_t>(i)].param1, i) << "in posting order";
    manager.Remove(&screen);
}

// No value is checked: the test passes when all 200 rounds finish and the worker joins without a
// crash or a deadlock.
TEST_F(BroadcastTest, AMessageBroadcastWhileItsWindowGoesAwayIsDroppedSafely)
{
    std::atomic<bool> stop { false };
    std::thread worker([&] {
        while (!stop)
            BroadcastUiMessage(51, 0, 0, -1);
    });
    // Windows come and go on the main thread while the worker keeps posting to all of them.
    for (int round = 0; round < 200; ++round) {
        auto manager = std::make_unique<CustomUIManager>();
        manager->Update(0.0f);
        // Messages posted since the update may still be queued here, so destruction is exercised
        // with a filled queue as well as during a post.
        manager.reset();
    }
    // Must come before the join, since the worker loops until it sees the flag.
    stop = true;
    worker.join();
}

} // namespace
