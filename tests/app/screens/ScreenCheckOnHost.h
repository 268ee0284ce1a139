#pragma once
// The screen check (tests/support/ScreenCheck.h) of the headless host's next frame, as the road
// tests run it on the client: what it finds on the screens of one class, with no exception.
#include "tests/support/ScreenCheck.h"
#include "tests/support/TempFolder.h"

#include "ui/GameContext.h"

#include <string>
#include <vector>

namespace screentest {

inline std::vector<screencheck::Finding> FindingsOn(GameContext& context, const std::string& className)
{
    TempFolder folder;
    const std::string path = folder / "check.txt";
    context.RequestScreenCheck(path);
    context.RenderFrame();
    screencheck::Record record;
    if (!screencheck::ReadRecord(path, record))
        return { { "unread", className, "-", "no record of the frame" } };
    if (!record.Shows(className))
        return { { "unshown", className, "-", "the screen is not in the frame" } };
    std::vector<screencheck::Finding> found;
    for (screencheck::Finding& finding : screencheck::Checker().Check(record)) {
        if (finding.screen == className)
            found.push_back(std::move(finding));
    }
    return found;
}

inline std::string FindingsText(const std::vector<screencheck::Finding>& found)
{
    std::string text;
    for (const screencheck::Finding& finding : found)
        text += finding.Text() + "\n";
    return text;
}

} // namespace screentest
