#pragma once
// The application's screens as they run in a window: the shipped archive, tables and texts, a
// temporary user folder with its profile, and a window's run-loop context on the headless host whose
// data hub keeps the requests it sends (RecordingConnection) so that a test answers them. The clock
// is the hand-moved one; frames advance it.
#include "tests/app/data/RecordingConnection.h"
#include "tests/app/data/ShippedTablesFixture.h"

#include "data/GameCenter.h"
#include "Plinth/base/PlatformTime.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI.h"
#include "Plinth/ui/VC_Control.h"
#include "shell/UserProfile.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/HeadlessSurface.h"
#include "ui/CustomUI.h"
#include "ui/CustomUIManager.h"
#include "ui/GameContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class ScreenFixture : public ShippedTablesFixture {
protected:
    void SetUp() override
    {
        ShippedTablesFixture::SetUp();
        profile = std::make_unique<UserProfile>(UserFolder());
        profile->Load(UserFolder() + "user_profile.xml");
        SetManualMilliseconds(1000);
        Host(1280, 720);
    }
    void TearDown() override
    {
        Release();
        SetMillisecondSource(nullptr);
        profile.reset();
        ShippedTablesFixture::TearDown();
    }

    void Host(int width, int height)
    {
        Release();
        std::string error;
        gl = testsupport::HeadlessGL::Create(width, height, &error);
        ASSERT_NE(gl, nullptr) << error;
        surface = std::make_unique<testsupport::HeadlessSurface>(*gl);
        context = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
        context->MakeCurrent();
        context->Init(width, height, *surface);
        context->SetDataHub(std::make_unique<GameCenter>(context.Get(), &HubConnection()));
    }
    void Release()
    {
        if (context) {
            context->MakeCurrent();
            context->ReleaseUi();
        }
        // Requests never answered hold the context.
        connection.sent.clear();
        context = nullptr;
        surface.reset();
        gl.reset();
    }

    // Where the hub sends: the recording connection unless a test talks to a real server.
    virtual HTTPConnection& HubConnection() { return connection; }
    GameCenter& hub() { return *context->GetDataHub(); }
    CustomUIManager& manager() { return *context->GetUIManager(); }

    // The requests the hub sent whose address holds the text, oldest first, taken out of the log.
    std::vector<RefPtr<HTTPRequest>> TakeSent(const std::string& inUrl)
    {
        std::vector<RefPtr<HTTPRequest>> found;
        for (auto it = connection.sent.begin(); it != connection.sent.end();) {
            if ((*it)->url.find(inUrl) != std::string::npos) {
                found.push_back(*it);
                it = connection.sent.erase(it);
            } else {
                ++it;
            }
        }
        return found;
    }
    // Takes the requests sent whose address holds the text out of the log and answers them as a
    // service with nothing to give (an empty data list); how many there were. The hub sends a
    // stock's minute bars again only once the request on its way has its answer, so a test that
    // counts a screen's repeated asks answers each.
    std::size_t TakeAnswered(const std::string& inUrl)
    {
        const std::vector<RefPtr<HTTPRequest>> taken = TakeSent(inUrl);
        for (const RefPtr<HTTPRequest>& request : taken)
            connection.Answer(*request, R"({"data":[]})");
        return taken.size();
    }
    // Shows the opened screen where the main window puts its pages, under the top bar (140 of the
    // design's 1024 rows), across the whole width of the hosted window.
    void ShowAtPagePlace(CustomUI& screen, int width, int height)
    {
        const int top = 140 * height / 1024;
        screen.SetSize(width, height - top);
        screen.MoveTo(0, top);
        screen.SetVisible(true);
    }
    // Frames of the given length on the hand-moved clock.
    void Frames(int count, int milliseconds = 16)
    {
        for (int i = 0; i < count; ++i) {
            AdvanceManualMilliseconds(static_cast<uint32_t>(milliseconds));
            context->RenderFrame();
        }
    }
    // The tag of the newest request a page sent for its replies (the tag the hub hands back with
    // them, SelectionReplies), or an empty one.
    std::string PageTag() const
    {
        const std::vector<std::string> tags = PageTags();
        return tags.empty() ? std::string() : tags.back();
    }
    // The tags of every request the pages sent, oldest first.
    std::vector<std::string> PageTags() const
    {
        std::vector<std::string> tags;
        std::copy_if(connection.tagsSent.begin(), connection.tagsSent.end(), std::back_inserter(tags),
            [](const std::string& tag) { return tag.starts_with("page"); });
        return tags;
    }
    // Queued for the next frame, as the data hub's replies arrive (a reply carries its request's tag).
    // text: the tag of the request a reply answers; body: what the reply carries of its answer.
    void Post(int id, intptr_t a = 0, intptr_t b = 0, const std::string& text = {}, const std::string& body = {})
    {
        UiMessage message { id, a, b, nullptr, text, body };
        manager().PostMessage(message);
    }
    // A press and release of the primary button in the middle of the control.
    void Click(const VC_Control* control)
    {
        ASSERT_NE(control, nullptr);
        const int x = control->GetLeft() + control->GetWidth() / 2;
        const int y = control->GetTop() + control->GetHeight() / 2;
        context->OnMouseMove(0, x, y);
        context->OnMouseDown(0, x, y);
        context->OnMouseUp(0, x, y);
        Frames(1);
    }
    void Key(int code)
    {
        context->OnKeyDown(code);
        context->OnKeyUp(code);
        Frames(1);
    }
    void Type(const std::string& text)
    {
        context->OnText(text);
        Frames(1);
    }

    template <typename Screen>
    Screen* Find()
    {
        for (UI* screen : manager().Copy()) {
            if (auto* found = dynamic_cast<Screen*>(screen); found && !found->IsClosing())
                return found;
        }
        return nullptr;
    }
    static VC_Control* ControlOf(UI& screen, const std::string& name)
    {
        LayoutObject* object = screen.GetLayout().FindObject(name);
        return object ? object->GetControl() : nullptr;
    }
    template <typename Control>
    static Control* ControlOf(UI& screen, const std::string& name)
    {
        return dynamic_cast<Control*>(ControlOf(screen, name));
    }
    testsupport::RgbaImage Save(const std::string& name)
    {
        testsupport::RgbaImage frame = gl->ReadFrame();
        // The window shows colours only: the frame's alpha is the blending's leftover.
        for (std::size_t i = 3; i < frame.pixels.size(); i += 4)
            frame.pixels[i] = 255;
        EXPECT_TRUE(frame.SavePng(testsupport::FramePath(name)));
        return frame;
    }

    std::unique_ptr<UserProfile> profile;
    RecordingConnection connection;
    std::unique_ptr<testsupport::HeadlessGL> gl;
    std::unique_ptr<testsupport::HeadlessSurface> surface;
    RefPtr<GameContext> context;
};
