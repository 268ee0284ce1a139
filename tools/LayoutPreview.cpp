#include "tools/LayoutPreview.h"

#include "Plinth/base/PlatformTime.h"
#include "Plinth/display/DisplaySurface.h"
#include "Plinth/display/FreeTypeFontRasterizer.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"

namespace {

class PreviewSurface : public DisplaySurface {
public:
    PreviewSurface(int width, int height) : m_width(width), m_height(height) { }
    void GetClientSize(int& width, int& height) const override
    {
        width = m_width;
        height = m_height;
    }

private:
    int m_width;
    int m_height;
};

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The window background of the dark theme, 0xAABBGGRR.
constexpr std::uint32_t kWindowBackground = 0xFF181210;

} // namespace

bool RenderLayoutPreview(const std::string& layout, const LayoutPreview& options, testsupport::RgbaImage& frame, std::string& error)
{
    auto host = testsupport::HeadlessGL::Create(options.width, options.height, &error);
    if (!host)
        return false;
    ShapeDisplay* previousDisplay = CurrentDisplay;
    UIManager* previousManager = UIManager::GetCurrent();
    bool loaded = false;
    {
        glesDisplay display;
        PreviewSurface surface(options.width, options.height);
        if (!display.Init(surface)) {
            error = "the display cannot start";
            return false;
        }
        display.AddFont(CreateFreeTypeFontRasterizer());
        display.Init(256, 256, 200);
        CurrentDisplay = &display;
        ImageCache cache;
        ImageCache::SetCurrent(&cache);
        if (options.restMilliseconds > 0)
            SetManualMilliseconds(0);
        {
            UIManager manager;
            UIManager::SetCurrent(&manager);
            manager.Resize(options.width, options.height);
            LayoutProject project(manager.GetDesktop());
            loaded = EndsWith(layout, ".xml") || EndsWith(layout, ".XML") ? project.LoadXml(layout) : project.LoadBinary(layout);
            if (loaded) {
                project.AttachToDesktop();
                if (options.prepare)
                    options.prepare(manager, project);
                for (int i = 0; i < 2; ++i) {
                    if (i == 1 && options.restMilliseconds > 0)
                        AdvanceManualMilliseconds(options.restMilliseconds);
                    manager.Update(0.0f);
                    display.Clear(kWindowBackground);
                    display.BeginFrame();
                    manager.Draw();
                    display.EndFrame();
                }
                frame = host->ReadFrame();
                if (options.inspect)
                    options.inspect(manager, project);
                project.DetachFromDesktop();
            } else {
                error = "the layout " + layout + " cannot be loaded";
            }
        }
        if (options.restMilliseconds > 0)
            SetMillisecondSource(nullptr);
        ImageCache::SetCurrent(nullptr);
        cache.Clear(true);
    }
    CurrentDisplay = previousDisplay;
    UIManager::SetCurrent(previousManager);
    return loaded;
}
