/*
 * Gives a UI test a complete, isolated engine and doubles that write down what the engine does to
 * them. UiFixture makes its display and manager current before a test and takes them away
 * afterwards, so the engine's globals point at live objects only while the test runs. Its input
 * helpers feed the manager, which drives the screens and boxes a test opens; those store each call
 * in plain public vectors and answer vetoes and closes from public fields set beforehand. The
 * layout builders return XML text, which a test can put in the temporary folder with Write for the
 * engine to load.
 */
#pragma once
// What the UI suites share: a recording display with a font of ten pixels a byte, a UI manager
// made current on it, a temporary folder for layout files, a screen and a message box that record
// their hooks, and a catcher of layout reports.

#include "tests/support/RecordingDisplay.h"
#include "tests/support/TempFolder.h"

#include "Plinth/base/PlatformTime.h"
#include "Plinth/display/Clipboard.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/LayoutReport.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/UI.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UISoundPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace uitest {

// Collects the layout reports made while it lives.
class ReportCatcher {
public:
    // The hook captures this object's address, so reports go straight into the vector as "file:
    // message".
    ReportCatcher()
    {
        SetLayoutReportHook([this](const std::string& file, const std::string& message) { reports.push_back(file + ": " + message); });
    }
    // The hook must go before the object does, or the next report would write into a dead vector.
    // An earlier hook is not put back.
    ~ReportCatcher() { SetLayoutReportHook(nullptr); }
    // A copy would not be the object the hook points to, so copying is ruled out.
    ReportCatcher(const ReportCatcher&) = delete;
    ReportCatcher& operator=(const ReportCatcher&) = delete;

    // Looks for a plain substring of the joined text, so it can match the file name as well as the
    // message.
    bool Mentions(const std::string& text) const
    {
        for (const std::string& report : reports) {
            if (report.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    std::vector<std::string> reports;
};

// A clipboard that keeps its text in memory; empty means it holds none.
class TestClipboard : public Clipboard {
public:
    // Leaves the caller's string untouched when there is nothing to give.
    bool GetText(std::string& out) override
    {
        if (text.empty())
            return false;
        out = text;
        return true;
    }
    bool SetText(const std::string& value) override
    {
        text = value;
        return true;
    }
    std::string text;
};

class TestBox;

// A screen that records what the engine tells it.
class TestScreen : public UI {
public:
    explicit TestScreen(std::string name = "TestScreen") : UI(std::move(name)) { }
    // The flag lies outside the screen so that a test can still read it after the deletion; it has
    // to outlive the screen.
    ~TestScreen() override
    {
        if (destroyed)
            *destroyed = true;
    }

    std::string GetClassName() const override { return "TestScreen"; }
    // The new screen starts with default fields: the callbacks, vetoes and box set on this one are
    // not carried over.
    UI* CreateInstance() const override { return new TestScreen(); }

    // Roles are looked up by fixed object names. DialogLayout supplies the title and the five
    // buttons but no "Focus" or "Anchor", so a test that needs those must add them to its layout.
    void OnCreate(UICreateContext& context) override
    {
        if (bindRoles) {
            LayoutProject& layout = GetLayout();
            context.focus = layout.FindObject("Focus");
            context.anchor = layout.FindObject("Anchor");
            context.dragDrop = layout.FindObject("Title");
            context.close = layout.FindObject("CloseButton");
            context.ok = layout.FindObject("OkButton");
            context.cancel = layout.FindObject("CancelButton");
            context.yes = layout.FindObject("YesButton");
            context.no = layout.FindObject("NoButton");
        }
        if (box) {
            // The box is given both as the screen's message box and as a child.
            context.messageBox = box;
            GetChildren().Add(box);
        }
        // Runs last, when the roles are bound and the box is already among the children.
        if (onCreate)
            onCreate(*this);
    }
    void Update(float seconds) override { updates.push_back(seconds); }
    void OnActivate(bool active) override { events.push_back(active ? "activate" : "deactivate"); }
    void OnShow(bool shown) override { events.push_back(shown ? "show" : "hide"); }
    // The message is recorded before anything else, so it is in the list even when it closes the
    // screen. The handled flag is only ever raised here, never lowered.
    void OnEvent(const UiMessage& message, bool& handled) override
    {
        received.push_back(message);
        if (handles.count(message.id))
            handled = true;
        if (closeOn == message.id)
            Close();
    }
    // Writes to show only on a match; otherwise the engine's own value stands.
    void OnMessageBoxShow(const MessageBoxRequest& request, bool& show) override
    {
        if (vetoTag == request.tag)
            show = false;
    }
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override { answers.push_back({ request, result }); }
    // The base class still has to hear of the closing, so the call is passed on after the result
    // is noted.
    void OnChildClosed(UI* child, int result) override
    {
        childResults.push_back(result);
        UI::OnChildClosed(child, result);
    }
    // Sets the flag either way, so an earlier veto is overwritten when vetoSibling is false.
    void OnSiblingShown(UI*, bool& veto) override { veto = vetoSibling; }

    std::function<void(TestScreen&)> onCreate;
    bool* destroyed { nullptr };
    bool bindRoles { true };
    MessageBoxUI* box { nullptr };
    std::set<int> handles;
    int closeOn { -1 };
    std::string vetoTag;
    bool vetoSibling { false };
    std::vector<float> updates;
    std::vector<std::string> events;
    std::vector<UiMessage> received;
    std::vector<std::pair<MessageBoxRequest, int>> answers;
    std::vector<int> childResults;
};

// Binds just the close and answer buttons, so its layout needs no focus, anchor or title object.
class TestBox : public MessageBoxUI {
public:
    std::string GetClassName() const override { return "TestBox"; }
    UI* CreateInstance() const override { return new TestBox(); }
    void OnCreate(UICreateContext& context) override
    {
        LayoutProject& layout = GetLayout();
        context.close = layout.FindObject("CloseButton");
        context.ok = layout.FindObject("OkButton");
        context.cancel = layout.FindObject("CancelButton");
        context.yes = layout.FindObject("YesButton");
        context.no = layout.FindObject("NoButton");
    }
};

// A recording display of 800 by 600 with the ten-pixel font, current, and a current UI manager.
class UiFixture : public ::testing::Test {
protected:
    // The display is sized, given its font and made current before the manager is built, so the
    // manager never starts without one. A derived fixture must call this first.
    void SetUp() override
    {
        display.SetScreenSize(800, 600);
        display.SetViewport(nullptr);
        display.SetClipRect(nullptr);
        display.AddFont(std::make_unique<FakeFont>());
        display.Init(256, 32, 200);
        CurrentDisplay = &display;
        UIManager::SetCurrent(nullptr);
        manager = std::make_unique<UIManager>();
        UIManager::SetCurrent(manager.get());
    }
    // The manager goes first, while the display is still current and alive; only then are the
    // globals cleared. Resetting the millisecond source keeps one test's clock out of the next.
    void TearDown() override
    {
        manager.reset();
        UIManager::SetCurrent(nullptr);
        CurrentDisplay = nullptr;
        SetMillisecondSource(nullptr);
    }

    // The desktop belongs to the manager, so the reference is good only until TearDown.
    Desktop& desktop() { return *manager->GetDesktop(); }
    std::string Write(const std::string& name, const std::string& text) { return folder.Write(name, text); }

    // Pointer input carries a position and no key, Key the reverse. The array lives only for the
    // duration of the call.
    void Input(int type, int x, int y)
    {
        const int position[2] = { x, y };
        manager->HandleInput(type, position, nullptr);
    }
    void Key(int type, int key) { manager->HandleInput(type, nullptr, &key); }
    // The move comes first, as a real pointer is over a control before it presses.
    void Click(int x, int y)
    {
        Input(UIManager::InputPointerMove, x, y);
        Input(UIManager::InputPrimaryDown, x, y);
        Input(UIManager::InputPrimaryUp, x, y);
    }

    RecordingDisplay display;
    std::unique_ptr<UIManager> manager;
    TempFolder folder;
};

// A dialog's layout: a frame with a draggable title and five buttons 100 by 40 along its bottom.
inline std::string DialogLayout(int left, int top, int width, int height)
{
    const auto at = [](int v) { return std::to_string(v); };
    std::string objects = "<Object><Name>Frame</Name><Type>2</Type><Property><Left>" + at(left) + "</Left><Top>" + at(top)
        + "</Top><Width>" + at(width) + "</Width><Height>" + at(height) + "</Height></Property></Object>";
    objects += "<Object><Name>Title</Name><Type>10</Type><Property><Left>" + at(left) + "</Left><Top>" + at(top)
        + "</Top><Width>" + at(width) + "</Width><Height>30</Height><Caption>Title</Caption></Property></Object>";
    const char* names[] = { "OkButton", "CancelButton", "YesButton", "NoButton", "CloseButton" };
    // Buttons stand 110 apart from 10 inside the left edge. With left 100, top 50, width 600 and
    // height 300, OkButton starts at (110, 300) and CloseButton spans 550 to 650. A width under
    // 550 puts the last button past the frame.
    for (int i = 0; i < 5; ++i) {
        objects += std::string("<Object><Name>") + names[i] + "</Name><Type>0</Type><Property><Left>" + at(left + 10 + i * 110)
            + "</Left><Top>" + at(top + height - 50) + "</Top><Width>100</Width><Height>40</Height></Property></Object>";
    }
    return "<VCProject><Objects>" + objects + "</Objects></VCProject>";
}

// An XML layout of the given objects ("<Object>...</Object>" texts) and optional sections.
inline std::string XmlLayout(const std::vector<std::string>& objects, const std::string& sections = "")
{
    // The sections land after the objects but still inside the project element, so they must be
    // complete elements themselves.
    std::string text = "<?xml version='1.0'?>\n<VCProject>\n<Objects>\n";
    for (const std::string& object : objects)
        text += object + "\n";
    return text + "</Objects>\n" + sections + "</VCProject>\n";
}

// One "Object" element: name, type and the properties as key and text pairs.
inline std::string XmlObject(const std::string& name, int type, const std::vector<std::pair<std::string, std::string>>& properties)
{
    // Names and values go in unescaped, so a caller must escape characters such as "<" and "&".
    // Pairs keep their order, and a repeated key is written twice.
    std::string text = "<Object><Name>" + name + "</Name><Type>" + std::to_string(type) + "</Type><Property>";
    for (const auto& [key, value] : properties)
        text += "<" + key + ">" + value + "</" + key + ">";
    return text + "</Property></Object>";
}

} // namespace uitest
