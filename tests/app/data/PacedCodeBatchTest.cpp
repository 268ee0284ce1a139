// The paced code batch behind the quote refreshes of the bond list pages and the spread page: a
// full batch of twenty goes in the frame it fills, fewer wait for the next look a second on, and
// nothing is asked while nothing is due.
#include "data/PacedCodeBatch.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;

std::string Code(int i)
{
    return std::to_string(2000 + i);
}

// A page's frame: the due codes are added in order until a full batch ends the walk and goes in
// this frame; then the batch is ticked. Returns how many due codes the walk took.
std::size_t Walk(PacedCodeBatch& batch, const std::vector<std::string>& due, std::set<std::string>& sent)
{
    std::size_t taken = 0;
    for (const std::string& code : due) {
        ++taken;
        if (batch.Add(code)) {
            batch.SendThisFrame(kFrame);
            break;
        }
    }
    sent = batch.Tick(kFrame);
    return taken;
}

TEST(PacedCodeBatch, TwentyOfTwentyFiveDueCodesGoAtOnceAndTheRestAfterTheSecond)
{
    PacedCodeBatch batch;
    batch.Start(0.5f);
    std::set<std::string> sent;
    Walk(batch, {}, sent);
    std::vector<std::string> due;
    for (int i = 0; i < 25; ++i)
        due.push_back(Code(i));

    ASSERT_EQ(Walk(batch, due, sent), PacedCodeBatch::kSendAtOnce) << "the walk ends at the twentieth code";
    ASSERT_EQ(sent.size(), PacedCodeBatch::kSendAtOnce) << "and they go in the same frame";
    EXPECT_EQ(*sent.begin(), Code(0));
    EXPECT_EQ(*sent.rbegin(), Code(19));
    EXPECT_TRUE(batch.Pending().empty());

    // The next frame the other five come due; they wait for the second counted from that request.
    const std::vector<std::string> rest(due.begin() + 20, due.end());
    EXPECT_EQ(Walk(batch, rest, sent), rest.size());
    EXPECT_TRUE(sent.empty());
    int frames = 1;
    while (sent.empty() && frames < 120) {
        Walk(batch, {}, sent);
        ++frames;
    }
    EXPECT_EQ(sent, std::set<std::string>(rest.begin(), rest.end()));
    EXPECT_NEAR(frames * kFrame, PacedCodeBatch::kCadence, 2 * kFrame);
}

TEST(PacedCodeBatch, FewerThanTwentyCodesASecondGoInOneRequestASecond)
{
    PacedCodeBatch batch;
    batch.Start(0.5f);
    std::set<std::string> sent;
    std::set<std::string> all;
    std::vector<float> requestTimes;
    int next = 0;
    for (int frame = 1; frame <= 6 * 60; ++frame) {
        std::vector<std::string> due;
        if (frame % 5 == 0) // 12 codes a second
            due.push_back(Code(next++));
        Walk(batch, due, sent);
        if (!sent.empty()) {
            requestTimes.push_back(frame * kFrame);
            all.insert(sent.begin(), sent.end());
            EXPECT_LT(sent.size(), PacedCodeBatch::kSendAtOnce);
        }
    }
    ASSERT_GE(requestTimes.size(), 5u);
    for (std::size_t i = 1; i < requestTimes.size(); ++i)
        EXPECT_GE(requestTimes[i] - requestTimes[i - 1], PacedCodeBatch::kCadence - kFrame / 2) << i;
    all.insert(batch.Pending().begin(), batch.Pending().end());
    EXPECT_EQ(all.size(), static_cast<std::size_t>(next)) << "every due code is asked for once";
}

TEST(PacedCodeBatch, NothingIsAskedWhileNothingIsDueOrTheBatchIsStopped)
{
    PacedCodeBatch idle;
    idle.Start(0.5f);
    std::set<std::string> sent;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        Walk(idle, {}, sent);
        EXPECT_TRUE(sent.empty()) << frame;
    }

    PacedCodeBatch stopped;
    stopped.Add(Code(0));
    for (int frame = 0; frame < 3 * 60; ++frame) {
        Walk(stopped, {}, sent);
        EXPECT_TRUE(sent.empty()) << frame;
    }
    EXPECT_EQ(stopped.Pending().size(), 1u) << "a stopped batch keeps its codes for the next start";

    PacedCodeBatch cleared;
    cleared.Start(0.1f);
    cleared.Add(Code(0));
    cleared.Clear();
    for (int frame = 0; frame < 60; ++frame) {
        Walk(cleared, {}, sent);
        EXPECT_TRUE(sent.empty()) << frame;
    }
}

} // namespace
