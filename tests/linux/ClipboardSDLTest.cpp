// The clipboard over SDL, on SDL's window-less video driver (which keeps its own clipboard).

#include "linux/ClipboardSDL.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class ClipboardSDLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

void Hook(VC_Control*) { }

} // namespace

TEST_F(ClipboardSDLTest, TextRoundTripsUnchanged)
{
    auto clipboard = CreateClipboard();
    ASSERT_EQ(GetClipboard(), clipboard.get());
    for (const std::string text : { "2330 台積電 成交 1,234.50", "emoji \xF0\x9F\x93\x88 above the basic plane", "a\nb" }) {
        ASSERT_TRUE(clipboard->SetText(text));
        std::string out;
        ASSERT_TRUE(clipboard->GetText(out));
        EXPECT_EQ(out, text);
    }
}

TEST_F(ClipboardSDLTest, EmptyClipboardLeavesTheOutputAlone)
{
    auto clipboard = CreateClipboard();
    EXPECT_TRUE(clipboard->SetText(""));
    std::string out = "unchanged";
    EXPECT_FALSE(clipboard->GetText(out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_FALSE(clipboard->GetImage(out));
    EXPECT_FALSE(clipboard->SetImage("picture.png"));
}

TEST_F(ClipboardSDLTest, TheNewestClipboardIsCurrentUntilItGoes)
{
    auto first = CreateClipboard();
    first->SetEditMenuHook(Hook);
    EXPECT_EQ(first->GetEditMenuHook(), &Hook);
    {
        auto second = CreateClipboard();
        EXPECT_EQ(GetClipboard(), second.get());
    }
    EXPECT_EQ(GetClipboard(), nullptr);
    first.reset();
    EXPECT_EQ(GetClipboard(), nullptr);
}
