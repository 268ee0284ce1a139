#include "ui/ScreenCheckRecorder.h"

#include "Plinth/display/CanvasOwner.h"
#include "Plinth/display/DrawList.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/ShapeDisplay.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI.h"
#include "Plinth/ui/UIList.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_Control.h"
#include "Plinth/ui/VC_Label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    // Labels and buttons are made to hold their caption; an ellipsising label draws its shortened
    // text inside its box, so it holds it too.
    const bool fits = dynamic_cast<const VC_Label*>(&owner) != nullptr;
    m_painters.push_back({ &owner,
        { owner.GetLeft(), owner.GetTop(), owner.GetLeft() + owner.GetWidth(), owner.GetTop() + owner.GetHeight() }, fits });
    MarkRun();
}

void ScreenCheckRecorder::BeginCell(const Rect& box)
{
    const CanvasOwner* owner = m_painters.empty() ? nullptr : m_painters.back().owner;
    m_painters.push_back({ owner, box, true });
    MarkRun();
}

void ScreenCheckRecorder::EndPaint()
{
    if (!m_painters.empty())
        m_painters.pop_back();
    MarkRun();
}

void ScreenCheckRecorder::MarkRun(bool text)
{
    const auto* display = dynamic_cast<const glesDisplay*>(CurrentDisplay);
    const std::size_t vertex = display ? display->RecordedFrame().Vertices().size() : 0;
    const Painter painter = m_painters.empty() ? Painter {} : m_painters.back();
    if (!m_runs.empty() && m_runs.back().firstVertex == vertex)
        m_runs.back() = { vertex, painter, text };
    else
        m_runs.push_back({ vertex, painter, text });
}

void ScreenCheckRecorder::Text(const std::string& text, const Rect& box)
{
    Rect clip { 0, 0, 0, 0 };
    if (const ShapeDisplay* display = CurrentDisplay) {
        const Rect& viewport = display->GetViewport();
        const Rect& stored = display->GetClipRect();
        clip = { stored.left + viewport.left, stored.top + viewport.top, stored.right + viewport.left, stored.bottom + viewport.top };
    }
    m_drawn.push_back({ Kind::Text, m_painters.empty() ? Painter {} : m_painters.back(), box, clip, text });
    MarkRun(true);
}

void ScreenCheckRecorder::EndText()
{
    MarkRun();
}

void ScreenCheckRecorder::TakeShapes(const DrawList& frame, int screenHeight)
{
    const std::vector<DrawVertex>& vertices = frame.Vertices();
    std::size_t run = 0;
    for (const DrawBatch& batch : frame.Batches()) {
        const DrawState& state = batch.state;
        if (state.primitive == DrawState::Clear || batch.vertexCount == 0)
            continue;
        // GL counts rows from the bottom; the vertices are in the viewport's pixels.
        const int originX = state.viewport[0];
        const int originY = screenHeight - state.viewport[1] - state.viewport[3];
        Rect clip { originX, originY, originX + state.viewport[2], originY + state.viewport[3] };
        if (state.scissor) {
            const int top = screenHeight - state.scissorBox[1] - state.scissorBox[3];
            clip = { std::max(clip.left, state.scissorBox[0]), std::max(clip.top, top),
                std::min(clip.right, state.scissorBox[0] + state.scissorBox[2]), std::min(clip.bottom, top + state.scissorBox[3]) };
        }
        const std::size_t end = std::min<std::size_t>(batch.firstVertex + batch.vertexCount, vertices.size());
        for (std::size_t v = batch.firstVertex; v < end;) {
            while (run + 1 < m_runs.size() && m_runs[run + 1].firstVertex <= v)
                ++run;
            const bool inRun = run < m_runs.size() && m_runs[run].firstVertex <= v;
            const std::size_t runEnd = run + 1 < m_runs.size() ? std::min(end, m_runs[run + 1].firstVertex) : end;
            if (inRun && m_runs[run].text) {
                v = runEnd;
                continue;
            }
            float left = vertices[v].x, top = vertices[v].y, right = left, bottom = top;
            for (std::size_t i = v + 1; i < runEnd; ++i) {
                left = std::min(left, vertices[i].x);
                top = std::min(top, vertices[i].y);
                right = std::max(right, vertices[i].x);
                bottom = std::max(bottom, vertices[i].y);
            }
            // A line along a row or a column still covers a pixel's width.
            Rect box { originX + static_cast<int>(std::floor(left)), originY + static_cast<int>(std::floor(top)),
                originX + static_cast<int>(std::ceil(right)), originY + static_cast<int>(std::ceil(bottom)) };
            box.right = std::max(box.right, box.left + 1);
            box.bottom = std::max(box.bottom, box.top + 1);
            const Painter painter = inRun ? m_runs[run].painter : Painter {};
            m_drawn.push_back({ Kind::Shape, painter, box, clip, {} });
            if (state.primitive == DrawState::Triangles && state.texture == 0 && painter.owner)
                TakeBars(vertices, v, runEnd, painter, originX, originY, clip);
            v = runEnd;
        }
    }
}

void ScreenCheckRecorder::TakeBars(const std::vector<DrawVertex>& vertices, std::size_t first, std::size_t end,
    const Painter& painter, int originX, int originY, const Rect& clip)
{
    // A rectangle is four vertices on its four corners (a strip) or six on them (two triangles);
    // anything else (a polygon, a line's quad at a slant) is passed over a vertex at a time.
    const auto rectangle = [&](std::size_t from, std::size_t count, Rect& box) {
        if (from + count > end)
            return false;
        std::set<float> xs, ys;
        std::set<std::pair<float, float>> corners;
        for (std::size_t i = from; i < from + count; ++i) {
            xs.insert(vertices[i].x);
            ys.insert(vertices[i].y);
            corners.insert({ vertices[i].x, vertices[i].y });
        }
        if (xs.size() != 2 || ys.size() != 2 || corners.size() != 4)
            return false;
        box = { originX + static_cast<int>(std::floor(*xs.begin())), originY + static_cast<int>(std::floor(*ys.begin())),
            originX + static_cast<int>(std::ceil(*xs.rbegin())), originY + static_cast<int>(std::ceil(*ys.rbegin())) };
        return true;
    };
    for (std::size_t v = first; v < end && m_bars < kMostBars;) {
        Rect box;
        std::size_t count = 0;
        if (rectangle(v, 4, box))
            count = 4;
        else if (rectangle(v, 6, box))
            count = 6;
        if (count == 0) {
            ++v;
            continue;
        }
        m_drawn.push_back({ Kind::Bar, painter, box, clip, {} });
        ++m_bars;
        v += count;
    }
}

void ScreenCheckRecorder::WriteAndTell(UIManager& manager, int width, int height, const std::string& path) const
{
    if (Write(manager, width, height, path))
        std::printf("screen check written: %s\n", path.c_str());
    else
        std::printf("screen check not written: %s\n", path.c_str());
    std::fflush(stdout);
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
        const auto found = writer.owners.find(drawn.painter.owner);
        const OwnerEntry entry = found != writer.owners.end() ? found->second : OwnerEntry {};
        out << (drawn.kind == Kind::Text ? "text\t" : drawn.kind == Kind::Bar ? "bar\t" : "shape\t") << entry.screen << '\t' << entry.name << '\t' << entry.type << '\t'
            << (drawn.painter.fits ? 1 : 0) << '\t' << Box(drawn.painter.box) << '\t' << Box(drawn.box) << '\t' << Box(drawn.clip);
        if (drawn.kind == Kind::Text)
            out << '\t' << OneLine(drawn.text);
        out << '\n';
    }
    out.close();
    return static_cast<bool>(out);
}
