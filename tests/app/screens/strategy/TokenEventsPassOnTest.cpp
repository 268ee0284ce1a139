// A service's new token on the headless host, with a strategy page shown: every screen of the window
// that waits for the token hears it (the stock list's strategy matches, an analysis tab, the page
// frame's own signals), whichever screen asked for it; the page shown takes note and passes it on,
// and asks its own list again only for a token it waited for.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/TokenProbeUI.h"

#include "data/DataHubEvents.h"
#include "screens/strategy/ConditionTavPageframeUI.h"
#include "screens/strategy/PowerPageframeUI.h"
#include "screens/strategy/PowerTavPageframeUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

struct TokenCase {
    const char* name;
    int product;
    std::function<ViewPageframeUI*(PageFrameFixture&)> open;
    int tokenEvent;
};

void PrintTo(const TokenCase& c, std::ostream* os)
{
    *os << c.name;
}

class TokenEventsPassOn : public PageFrameFixture, public ::testing::WithParamInterface<TokenCase> {
public:
    template <typename Page>
    static ViewPageframeUI* Open(PageFrameFixture& fixture)
    {
        return static_cast<TokenEventsPassOn&>(fixture).OpenFrame<Page>();
    }
    void TearDown() override
    {
        tokenProbe = nullptr;
        PageFrameFixture::TearDown();
    }
    TokenProbeUI* tokenProbe { nullptr };
};

TEST_P(TokenEventsPassOn, EveryScreenWaitingForTheTokenHearsIt)
{
    const TokenCase& c = GetParam();
    hub().productType = c.product;
    hub().ostrelToken.Set("ostrel-token");
    ViewPageframeUI* page = c.open(*this);
    ASSERT_NE(page, nullptr);
    Frames(10);
    tokenProbe = new TokenProbeUI();
    ASSERT_TRUE(tokenProbe->Open(false));
    Frames(2);
    const std::size_t asked = PageTags().size();
    Post(c.tokenEvent, 0);
    Frames(10);
    EXPECT_EQ(tokenProbe->heard, std::vector<int> { c.tokenEvent }) << c.name;
    // A token the page did not ask for leaves its list as it is: nothing is asked again.
    EXPECT_EQ(PageTags().size(), asked) << c.name;
}

INSTANTIATE_TEST_SUITE_P(StrategyPages, TokenEventsPassOn,
    ::testing::Values(TokenCase { "ConditionPageStrategyToken", 2, &TokenEventsPassOn::Open<ConditionTavPageframeUI>, EventTavTokenReady },
        TokenCase { "ConditionPageMarketDataToken", 2, &TokenEventsPassOn::Open<ConditionTavPageframeUI>, EventAuthTokenReady },
        TokenCase { "ProductStrategyPage", 2, &TokenEventsPassOn::Open<PowerTavPageframeUI>, EventTavTokenReady },
        TokenCase { "OstrelStrategyPage", 0, &TokenEventsPassOn::Open<PowerPageframeUI>, EventOstrelTokenReady }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
