// The replies a page takes: those of its own requests for its current selection, none of another
// page's, none of a selection it has left.
#include "ui/SelectionReplies.h"

#include "Plinth/ui/UiMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

UiMessage ReplyTagged(const std::string& tag)
{
    return { 302, 0, 0, nullptr, tag };
}

// A dozen pages side by side: one page's tag never passes for another's, also where one page's
// number begins with another's (the first and the tenth to twelfth of a run).
TEST(SelectionReplies, APageOwnsNoOtherPagesReply)
{
    std::vector<SelectionReplies> pages(12);
    for (SelectionReplies& page : pages)
        page.NewSelection();
    for (std::size_t asker = 0; asker < pages.size(); ++asker) {
        const UiMessage reply = ReplyTagged(pages[asker].Tag());
        for (std::size_t hearer = 0; hearer < pages.size(); ++hearer) {
            EXPECT_EQ(pages[hearer].IsOwn(reply), asker == hearer) << asker << " heard by " << hearer;
            EXPECT_EQ(pages[hearer].IsCurrent(reply), asker == hearer) << asker << " heard by " << hearer;
        }
    }
    // A reply whose request no page tagged is no page's.
    EXPECT_FALSE(pages.front().IsOwn(ReplyTagged({})));
    EXPECT_FALSE(pages.front().IsOwn(ReplyTagged("PowerKNPageframeUI")));
}

TEST(SelectionReplies, ARepliedSelectionLeftSinceIsOwnButNotCurrent)
{
    SelectionReplies page;
    const std::string first = page.Tag();
    page.NewSelection();
    const std::string left = page.Tag();
    page.NewSelection();
    for (const std::string& tag : { first, left }) {
        EXPECT_TRUE(page.IsOwn(ReplyTagged(tag))) << tag;
        EXPECT_FALSE(page.IsCurrent(ReplyTagged(tag))) << tag;
    }
    EXPECT_TRUE(page.IsCurrent(ReplyTagged(page.Tag())));
}

} // namespace
