// The run of a combined strategy: one step at a time, the intersection of the steps' stocks in
// stock-number order, late replies of another strategy, and a strategy of one condition.
#include "screens/strategy/StrategyRun.h"

#include <gtest/gtest.h>

namespace {

using Conditions = std::vector<StrategyRun::Condition>;

TEST(StrategyRun, StepsGoOneAtATimeAndTheResultIsTheirIntersectionInOrder)
{
    StrategyRun run;
    run.Start(Conditions { { 0, 41003 }, { 1, 41053 } });
    EXPECT_EQ(run.ChooseNextStep(), 0);
    EXPECT_EQ(run.ChooseNextStep(), -1) << "the first reply is awaited";
    EXPECT_TRUE(run.OnReply(41003, "2330,2317,1101"));
    EXPECT_FALSE(run.Finished());
    EXPECT_EQ(run.ChooseNextStep(), 1);
    EXPECT_TRUE(run.OnReply(41053, "1101,2330"));
    EXPECT_TRUE(run.Finished());
    EXPECT_EQ(run.ChooseNextStep(), -1);
    EXPECT_EQ(run.Result(), (std::vector<std::string> { "1101", "2330" }));
}

// A step refused (for want of a token) is no longer awaited: it is the step chosen next, and a
// refusal for a condition the run does not hold, or for a step already done, changes nothing.
TEST(StrategyRun, ARefusedStepIsChosenAgainAndTheRunEnds)
{
    StrategyRun run;
    run.Start(Conditions { { 0, 41003 }, { 1, 41053 } });
    ASSERT_EQ(run.ChooseNextStep(), 0);
    EXPECT_FALSE(run.OnRefused(43009));
    EXPECT_EQ(run.ChooseNextStep(), -1);
    EXPECT_TRUE(run.OnRefused(41003));
    EXPECT_EQ(run.ChooseNextStep(), 0) << "the same step again";
    EXPECT_TRUE(run.OnReply(41003, "2330,2317"));
    EXPECT_FALSE(run.OnRefused(41003)) << "done";
    ASSERT_EQ(run.ChooseNextStep(), 1);
    EXPECT_TRUE(run.OnReply(41053, "2330"));
    EXPECT_TRUE(run.Finished());
}

TEST(StrategyRun, ResultsOfThreeStepsEmptyStepsAndExactMatches)
{
    struct Case {
        std::vector<std::string> stocks;
        std::vector<std::string> result;
    };
    const Case cases[] = {
        { { "2330,2317,1101,2454", "2454,,1101,2330,", "2330,2454" }, { "2330", "2454" } },
        { { "2330,2317", "" }, {} },
        { { "2330 ,2317", "2330,2317" }, { "2317" } },
        { { "2317,2330,2317", "2317" }, { "2317", "2317" } },
        { { "2330,1101" }, { "1101", "2330" } },
    };
    for (const Case& c : cases) {
        StrategyRun run;
        Conditions conditions;
        for (std::size_t k = 0; k < c.stocks.size(); ++k)
            conditions.push_back({ 0, 41003 + 3 * static_cast<int>(k) });
        run.Start(conditions);
        for (std::size_t k = 0; k < c.stocks.size(); ++k) {
            ASSERT_EQ(run.ChooseNextStep(), static_cast<int>(k));
            run.OnReply(41003 + 3 * static_cast<int>(k), c.stocks[k]);
        }
        EXPECT_TRUE(run.Finished());
        EXPECT_EQ(run.Result(), c.result) << c.stocks.front();
    }
}

TEST(StrategyRun, ALateReplyOfAnotherStrategyChangesNothing)
{
    StrategyRun run;
    run.Start(Conditions { { 0, 41003 }, { 1, 41053 } });
    run.ChooseNextStep();
    run.Start(Conditions { { 2, 43009 }, { 0, 41006 } });
    EXPECT_EQ(run.ChooseNextStep(), 0);
    EXPECT_FALSE(run.OnReply(41003, "2330"));
    EXPECT_FALSE(run.Steps()[0].done);
    EXPECT_EQ(run.ChooseNextStep(), -1);
}

TEST(StrategyRun, ARestartAsksEveryStepAgainAndKeepsTheirStocksUntilReplaced)
{
    StrategyRun run;
    run.Start(Conditions { { 0, 41003 }, { 1, 41053 } });
    run.ChooseNextStep();
    run.OnReply(41003, "2330");
    run.ChooseNextStep();
    run.Restart();
    EXPECT_EQ(run.ChooseNextStep(), 0);
    EXPECT_EQ(run.Steps()[0].stocks, "2330");
    EXPECT_FALSE(run.Finished());
}

} // namespace
