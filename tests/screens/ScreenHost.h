#pragma once
// A window on the headless host for screen tests: the archive mounted with the shipped texts, a
// window context of the design size made current, frames on the injected clock and saved frames.
#include "CustomUIManager.h"
#include "GameContext.h"
#include "HeadlessGL.h"
#include "HeadlessSurface.h"
#include "IFileSystem.h"
#include "LayoutObject.h"
#include "LayoutProject.h"
#include "PlatformTime.h"
#include "PresetDB.h"
#include "StringPreset.h"
#include "UI.h"
#include "ZipFileSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ScreenHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archive.Mount("media.zip", "media", nullptr)) << "media.zip is built beside the tests";
        previous = GetFileSystem();
        SetFileSystem(&archive);
        GetStringTable().Clear();
        ASSERT_TRUE(LoadStringTable());
        SetStringLanguage(1);
        std::string error;
        gl = testsupport::HeadlessGL::Create(width, height, &error);
        ASSERT_NE(gl, nullptr) << error;
        surface = std::make_unique<testsupport::HeadlessSurface>(*gl);
        SetManualMilliseconds(1000);
        context = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
        context->MakeCurrent();
        context->Init(width, height, *surface);
    }
    void TearDown() override
    {
        if (context) {
            context->MakeCurrent();
            context->ReleaseUi();
        }
        context = nullptr;
        SetMillisecondSource(nullptr);
        GetStringTable().Clear();
        if (previous)
            SetFileSystem(previous);
    }

    void Frames(int count, uint32_t milliseconds = 16)
    {
        for (int i = 0; i < count; ++i) {
            AdvanceManualMilliseconds(milliseconds);
            context->RenderFrame();
        }
    }
    // A press and release of the primary button at a window point.
    void Click(int x, int y)
    {
        context->OnMouseMove(0, x, y);
        context->OnMouseDown(0, x, y);
        context->OnMouseUp(0, x, y);
    }
    // The frame as the window shows it (opaque), saved under the name.
    testsupport::RgbaImage Save(const std::string& name)
    {
        testsupport::RgbaImage frame = gl->ReadFrame();
        for (size_t i = 3; i < frame.pixels.size(); i += 4)
            frame.pixels[i] = 255;
        EXPECT_TRUE(frame.SavePng(testsupport::FramePath(name)));
        return frame;
    }
    template <typename Control = VC_Control> static Control* ControlOf(UI& screen, const std::string& name)
    {
        LayoutObject* object = screen.GetLayout().FindObject(name);
        return object ? dynamic_cast<Control*>(object->GetControl()) : nullptr;
    }

    int width { 1920 };
    int height { 1024 };
    ZipFileSystem archive;
    IFileSystem* previous { nullptr };
    std::unique_ptr<testsupport::HeadlessGL> gl;
    std::unique_ptr<testsupport::HeadlessSurface> surface;
    RefPtr<GameContext> context;
};
