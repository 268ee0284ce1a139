#include "ui/ScreenCheckRecorder.h"

#include "Plinth/display/CanvasOwner.h"
#include "Plinth/display/ShapeDisplay.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI.h"
#include "Plinth/ui/UIList.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_Control.h"
#include "Plinth/ui/VC_Label.h"

#include <fstream>
#include <map>
#include <set>

namespace {

struct OwnerEntry {
    int screen { -1 };
    std::string name { "-" };
    int type { -1 };
};

std::string Box(const Rect& r)
{
    return std::to_string(r.left) + "\t" + std::to_string(r.top) + "\t" + std::to_string(r.right) + "\t" + std::to_string(r.bottom);
}

// Tabs and line ends would break the record's lines.
std::string OneLine(std::string text)
{
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

// The control and the parts it is made of paint as the control.
void MapControl(const VC_Control& control, const OwnerEntry& entry, std::map<const CanvasOwner*, OwnerEntry>& owners)
{
    owners[&control] = entry;
    for (const auto& child : control.GetChildren())
        MapControl(*child, entry, owners);
}

class RecordWriter {
public:
    explicit RecordWriter(std::ofstream& out)
        : m_out(out)
    {
    }

    void WriteScreens(UIList& list, int parent)
    {
        for (UI* screen : list.Copy()) {
            if (!screen || !screen->IsVisible() || !screen->IsLoaded() || !m_seen.insert(screen).second)
                continue;
            const int id = m_nextId++;
            int x = 0, y = 0, w = 0, h = 0;
            screen->GetPosition(x, y);
            screen->GetClientSize(w, h);
            m_out << "screen\t" << id << '\t' << screen->GetClassName() << '\t' << (screen->IsModal() ? 1 : 0) << '\t' << x << '\t' << y
                  << '\t' << w << '\t' << h << '\t' << parent << '\n';
            LayoutProject& layout = screen->GetLayout();
            for (int i = 0; i < layout.GetCount(); ++i) {
                LayoutObject* object = layout.GetObject(i);
                VC_Control* control = object ? object->GetControl() : nullptr;
                if (!control)
                    continue;
                MapControl(*control, { id, object->GetName(), object->GetType() }, owners);
                if (!control->IsVisible())
                    continue;
                const auto* label = dynamic_cast<const VC_Label*>(control);
                const bool ellipsis = label && label->GetTruncateType() != VC_Label::TruncateNone;
                const Rect box { control->GetLeft(), control->GetTop(), control->GetLeft() + control->GetWidth(),
                    control->GetTop() + control->GetHeight() };
                m_out << "control\t" << id << '\t' << object->GetName() << '\t' << object->GetType() << '\t' << Box(box) << '\t'
                      << (ellipsis ? 1 : 0) << '\n';
            }
            WriteScreens(screen->GetChildren(), id);
        }
    }

    std::map<const CanvasOwner*, OwnerEntry> owners;

private:
    std::ofstream& m_out;
    std::set<const UI*> m_seen;
    int m_nextId { 0 };
};

} // namespace

void ScreenCheckRecorder::BeginPaint(const CanvasOwner& owner)
{
    m_painters.push_back({ &owner,
        { owner.GetLeft(), owner.GetTop(), owner.GetLeft() + owner.GetWidth(), owner.GetTop() + owner.GetHeight() } });
}

void ScreenCheckRecorder::EndPaint()
{
    if (!m_painters.empty())
        m_painters.pop_back();
}

void ScreenCheckRecorder::Text(const std::string& text, const Rect& box)
{
    Add(true, box, text);
}

void ScreenCheckRecorder::Shape(const Rect& box)
{
    Add(false, box, {});
}

void ScreenCheckRecorder::Add(bool isText, const Rect& box, const std::string& text)
{
    Rect clip { 0, 0, 0, 0 };
    if (const ShapeDisplay* display = CurrentDisplay) {
        const Rect& viewport = display->GetViewport();
        const Rect& stored = display->GetClipRect();
        clip = { stored.left + viewport.left, stored.top + viewport.top, stored.right + viewport.left, stored.bottom + viewport.top };
    }
    const Painter painter = m_painters.empty() ? Painter { nullptr, {} } : m_painters.back();
    m_drawn.push_back({ isText, painter.owner, painter.box, box, clip, text });
}

bool ScreenCheckRecorder::Write(UIManager& manager, int width, int height, const std::string& path) const
{
    std::ofstream out(path, std::ios::trunc);
    if (!out)
        return false;
    out << "window\t" << width << '\t' << height << '\n';
    RecordWriter writer(out);
    writer.WriteScreens(manager, -1);
    for (const Drawn& drawn : m_drawn) {
        const auto found = writer.owners.find(drawn.owner);
        const OwnerEntry entry = found != writer.owners.end() ? found->second : OwnerEntry {};
        out << (drawn.isText ? "text\t" : "shape\t") << entry.screen << '\t' << entry.name << '\t' << entry.type << '\t'
            << Box(drawn.ownerBox) << '\t' << Box(drawn.box) << '\t' << Box(drawn.clip);
        if (drawn.isText)
            out << '\t' << OneLine(drawn.text);
        out << '\n';
    }
    out.close();
    return static_cast<bool>(out);
}
