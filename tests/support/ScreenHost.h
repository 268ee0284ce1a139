#pragma once
// A window's run-loop context on the headless host: a GameContext made current and initialised at
// the frame's size, a folder for layout files, and a screen derived from the screen base that
// records what reaches it. Layouts are written as XML with the helpers below.

#include "tests/support/TempFolder.h"

#include "Plinth/display/glesDisplay.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UiMessage.h"
#include "shell/ShellEvents.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/HeadlessSurface.h"
#include "ui/CustomUI.h"
#include "ui/CustomUIManager.h"
#include "ui/GameContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace screentest {

// An XML layout of the given objects ("<Object>...</Object>" texts).
inline std::string XmlLayout(const std::vector<std::string>& objects)
{
    std::string text = "<?xml version='1.0'?>\n<VCProject>\n<Objects>\n";
    for (const std::string& object : objects)
        text += object + "\n";
    return text + "</Objects>\n</VCProject>\n";
}

// One "Object" element at the design rectangle, with further properties as key and text pairs.
inline std::string XmlObject(const std::string& name, int type, int left, int top, int width, int height,
    const std::vector<std::pair<std::string, std::string>>& properties = {})
{
    std::string text = "<Object><Name>" + name + "</Name><Type>" + std::to_string(type) + "</Type><Property>";
    text += "<Left>" + std::to_string(left) + "</Left><Top>" + std::to_string(top) + "</Top><Width>" +
        std::to_string(width) + "</Width><Height>" + std::to_string(height) + "</Height>";
    for (const auto& [key, value] : properties)
        text += "<" + key + ">" + value + "</" + key + ">";
    return text + "</Property></Object>";
}

// A colour in the layout's text form (0xAABBGGRR in hexadecimal).
inline std::string XmlColor(int r, int g, int b, int a = 255)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(r | (g << 8) | (b << 16) | (a << 24)));
    return text;
}

// A screen of the application that records its hooks and consumes the messages it is told to.
class RecordingScreen : public CustomUI {
public:
    explicit RecordingScreen(std::string layoutFile, std::string className = "RecordingScreen")
        : m_layoutFile(std::move(layoutFile))
        , m_className(std::move(className))
    {
    }

    std::string GetClassName() const override { return m_className; }
    UI* CreateInstance() const override { return new RecordingScreen(m_layoutFile, m_className); }
    std::string GetLayoutFileName() const override { return m_layoutFile; }
    MessageBoxUI* CreateMessageBox() override { return box; }
    void OnHiddenByParent() override { ++hiddenByParent; }
    void OnDragScrolled() override { ++dragScrolled; }
    void OnWheel(VC_Control* region, int x, int y, float steps) override { wheels.push_back({ region, x, y, steps }); }

    void Update(float seconds) override
    {
        updates.push_back(seconds);
        CustomUI::Update(seconds);
    }
    void OnEvent(const UiMessage& message, bool& handled) override
    {
        received.push_back(message);
        if (consumes.count(message.id)) {
            handled = true;
            return;
        }
        CustomUI::OnEvent(message, handled);
    }
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override { answers.push_back({ request.tag, result }); }

    VC_Control* Control(const std::string& name)
    {
        LayoutObject* object = GetLayout().FindObject(name);
        return object ? object->GetControl() : nullptr;
    }
    const UiMessage* Last(int id) const
    {
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            if (it->id == id)
                return &*it;
        }
        return nullptr;
    }
    int Count(int id) const
    {
        int n = 0;
        for (const UiMessage& message : received)
            n += message.id == id ? 1 : 0;
        return n;
    }

    struct Wheel {
        VC_Control* region;
        int x, y;
        float steps;
    };

    std::set<int> consumes;
    MessageBoxUI* box { nullptr };
    int hiddenByParent { 0 };
    int dragScrolled { 0 };
    std::vector<float> updates;
    std::vector<UiMessage> received;
    std::vector<Wheel> wheels;
    std::vector<std::pair<std::string, int>> answers;

private:
    std::string m_layoutFile;
    std::string m_className;
};

// The headless frame with a window context of the program's design size on it.
class ScreenHost : public ::testing::Test {
protected:
    void SetUp() override { Host(640, 360); }
    void TearDown() override { Release(); }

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
    }
    void Release()
    {
        if (context) {
            context->MakeCurrent();
            context->ReleaseUi();
        }
        context = nullptr;
        surface.reset();
        gl.reset();
    }

    CustomUIManager& manager() { return *context->GetUIManager(); }
    Desktop& desktop() { return *manager().GetDesktop(); }
    std::string Write(const std::string& name, const std::string& text) { return folder.Write(name, text); }

    // A screen owned by its manager once opened; the test keeps a pointer.
    RecordingScreen* OpenScreen(const std::string& layout, bool activate = true, const std::string& className = "RecordingScreen")
    {
        auto* screen = new RecordingScreen(Write(className + ".xml", layout), className);
        EXPECT_TRUE(screen->Open(activate));
        return screen;
    }
    void Frame() { context->RenderFrame(); }
    testsupport::RgbaImage Pixels() const { return gl->ReadFrame(); }

    std::unique_ptr<testsupport::HeadlessGL> gl;
    std::unique_ptr<testsupport::HeadlessSurface> surface;
    RefPtr<GameContext> context;
    TempFolder folder;
};

} // namespace screentest
