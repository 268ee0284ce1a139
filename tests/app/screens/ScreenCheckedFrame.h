#pragma once
// The screen check (tests/support/ScreenCheck.h) of a frame a screen test draws: the window context
// writes the record of its next frame when asked, the test reads it back and looks at the findings
// of the screen it is about, and at what that screen drew.
#include "tests/support/ScreenCheck.h"

#include "ui/GameContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace screentest {

// The record of the frame that `draw` renders, written to the path.
inline screencheck::Record CheckedFrame(GameContext& context, const std::string& path, const std::function<void()>& draw)
{
    context.RequestScreenCheck(path);
    draw();
    screencheck::Record record;
    EXPECT_TRUE(screencheck::ReadRecord(path, record)) << path;
    return record;
}

// The findings on the screens of the class, one a line; empty when there are none. The exceptions
// given are passed to the check (none by default).
inline std::string FindingsOf(const screencheck::Record& record, const std::string& className,
    const std::vector<screencheck::Exception>& exceptions = {})
{
    std::string text;
    for (const screencheck::Finding& finding : screencheck::Checker(exceptions).Check(record)) {
        if (finding.screen == className)
            text += finding.Text() + "\n";
    }
    return text;
}

// The findings on the screens of the class that name a control (either of a pair) whose name starts
// with one of the given ones ("MajorButton" for every MajorButtonN), one a line; empty when none do.
inline std::string FindingsNaming(const screencheck::Record& record, const std::string& className,
    const std::vector<std::string>& controls)
{
    std::string text;
    for (const screencheck::Finding& finding : screencheck::Checker().Check(record)) {
        if (finding.screen != className)
            continue;
        const std::size_t plus = finding.control.find('+');
        const std::string parts[2] = { finding.control.substr(0, plus),
            plus == std::string::npos ? std::string() : finding.control.substr(plus + 1) };
        const bool named = std::any_of(controls.begin(), controls.end(), [&](const std::string& name) {
            return parts[0].rfind(name, 0) == 0 || (!parts[1].empty() && parts[1].rfind(name, 0) == 0);
        });
        if (named)
            text += finding.Text() + "\n";
    }
    return text;
}

// The shapes a screen of the class drew above its own top edge (onto the bars above it), one a line.
inline std::string DrawnAboveItsTop(const screencheck::Record& record, const std::string& className)
{
    std::string text;
    for (const screencheck::Drawing& drawing : record.drawings) {
        const screencheck::Screen* screen = record.FindScreen(drawing.screen);
        if (!screen || screen->className != className || drawing.isText)
            continue;
        const Rect shown = screencheck::Intersection(drawing.box, drawing.clip);
        if (!screencheck::Empty(shown) && shown.top < screen->box.top)
            text += drawing.owner + " " + screencheck::BoxText(shown) + "\n";
    }
    return text;
}

// The pictures the screen class's layout names that its control drew with a texture, one a line as
// "control file", the file by its name alone.
inline std::string DrawnPictures(const screencheck::Record& record, const std::string& className)
{
    std::string text;
    for (const screencheck::Picture& picture : record.pictures) {
        if (picture.drawn && record.ClassOf(picture.screen) == className)
            text += picture.owner + " " + picture.file.substr(picture.file.find_last_of('/') + 1) + "\n";
    }
    return text;
}

} // namespace screentest
