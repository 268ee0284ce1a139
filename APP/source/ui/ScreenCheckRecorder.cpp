#include "ui/ScreenCheckRecorder.h"

#include "Plinth/display/Bitmap.h"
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

// GL_ONE as a blend's destination factor: a fill added to what lies under it.
constexpr std::uint32_t kAddedBlend = 1;

struct OwnerEntry {
    int screen { -1 };
    std::string name { "-" };
    int type { -1 };
};

std::string Box(const Rect& r)
{
    return std::to_string(r.left) + "\t" + std::to_string(r.top) + "\t" + std::to_string(r.right) + "\t" + std::to_string(r.bottom);
}

// A packed colour (red in the low byte) as RRGGBBAA.
std::string Hex(std::uint32_t colour)
{
    char text[12];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, colour >> 24);
    return text;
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
                const OwnerEntry entry { id, object->GetName(), object->GetType() };
                MapControl(*control, entry, owners);
                for (const PropertyRecord& record : object->GetProperties()) {
                    if (record.type == PropertyRecord::TypeImage && record.image.bitmap)
                        layoutPictures.emplace(record.image.bitmap, entry);
                }
                if (!control->IsVisible())
                    continue;
                for (const PropertyRecord& record : object->GetProperties()) {
                    if (record.type == PropertyRecord::TypeImage && !record.unreadPicture.empty())
                        unreadPictures.push_back({ entry, record.unreadPicture });
                }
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
    // The pictures the layouts of the shown screens name, with the first object naming each, and
    // those a visible control's layout named that could not be read.
    std::map<const Bitmap*, OwnerEntry> layoutPictures;
    std::vector<std::pair<OwnerEntry, std::string>> unreadPictures;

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

std::size_t ScreenCheckRecorder::VertexCount()
{
    const auto* display = dynamic_cast<const glesDisplay*>(CurrentDisplay);
    return display ? display->RecordedFrame().Vertices().size() : 0;
}

void ScreenCheckRecorder::MarkRun(bool text)
{
    const std::size_t vertex = VertexCount();
    const Painter painter = m_painters.empty() ? Painter {} : m_painters.back();
    if (!m_runs.empty() && m_runs.back().firstVertex == vertex)
        m_runs.back() = { vertex, painter, text };
    else
        m_runs.push_back({ vertex, painter, text });
}

void ScreenCheckRecorder::Text(const std::string& text, const Rect& box, std::uint32_t colour)
{
    Rect clip { 0, 0, 0, 0 };
    if (const ShapeDisplay* display = CurrentDisplay) {
        const Rect& viewport = display->GetViewport();
        const Rect& stored = display->GetClipRect();
        clip = { stored.left + viewport.left, stored.top + viewport.top, stored.right + viewport.left, stored.bottom + viewport.top };
    }
    Drawn drawn { Kind::Text, m_painters.empty() ? Painter {} : m_painters.back(), box, clip, text };
    drawn.order = VertexCount();
    drawn.colour = colour;
    m_drawn.push_back(std::move(drawn));
    MarkRun(true);
}

void ScreenCheckRecorder::EndText()
{
    MarkRun();
}

void ScreenCheckRecorder::Picture(const Bitmap& bitmap, bool drawn)
{
    const CanvasOwner* owner = m_painters.empty() ? nullptr : m_painters.back().owner;
    const auto [found, added] = m_pictureIndex.emplace(std::make_pair(owner, &bitmap), m_pictures.size());
    if (added)
        m_pictures.push_back({ owner, &bitmap, bitmap.GetPath().empty() ? bitmap.GetName() : bitmap.GetPath(), drawn });
    else
        m_pictures[found->second].drawn = m_pictures[found->second].drawn && drawn;
}

void ScreenCheckRecorder::TakeShapes(const DrawList& frame, int screenHeight)
{
    const std::vector<DrawVertex>& vertices = frame.Vertices();
    std::vector<Cover> covers;
    std::size_t run = 0;
    for (const DrawBatch& batch : frame.Batches()) {
        const DrawState& state = batch.state;
        // GL counts rows from the bottom; the vertices are in the viewport's pixels.
        const int originX = state.viewport[0];
        const int originY = screenHeight - state.viewport[1] - state.viewport[3];
        Rect clip { originX, originY, originX + state.viewport[2], originY + state.viewport[3] };
        if (state.scissor) {
            const int top = screenHeight - state.scissorBox[1] - state.scissorBox[3];
            clip = { std::max(clip.left, state.scissorBox[0]), std::max(clip.top, top),
                std::min(clip.right, state.scissorBox[0] + state.scissorBox[2]), std::min(clip.bottom, top + state.scissorBox[3]) };
        }
        if (state.primitive == DrawState::Clear) {
            // A clear sets the pixels whatever their alpha: the ground of what follows.
            covers.push_back({ batch.firstVertex, clip, state.clearColour | 0xFF000000u, false, true });
            continue;
        }
        if (batch.vertexCount == 0)
            continue;
        // A picture's colours are its own, and a fill added to what lies under it has no colour of
        // its own either.
        const bool unknown = state.texture != 0 || state.mask != 0 || (state.blend && state.blendDestination == kAddedBlend);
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
            Drawn shape { Kind::Shape, painter, box, clip, {} };
            shape.order = v;
            shape.colour = vertices[v].colour;
            m_drawn.push_back(std::move(shape));
            if (state.primitive == DrawState::Triangles) {
                const bool bars = state.texture == 0 && painter.owner;
                TakeBars(vertices, v, runEnd, painter, originX, originY, clip, &covers, bars, unknown, !state.blend);
            }
            v = runEnd;
        }
    }
    FindGrounds(covers);
}

void ScreenCheckRecorder::TakeBars(const std::vector<DrawVertex>& vertices, std::size_t first, std::size_t end,
    const Painter& painter, int originX, int originY, const Rect& clip, std::vector<Cover>* covers, bool keepBars, bool unknown,
    bool opaque)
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
    for (std::size_t v = first; v < end;) {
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
        const std::uint32_t colour = vertices[v].colour | (opaque ? 0xFF000000u : 0u);
        if (covers) {
            const Rect shown { std::max(box.left, clip.left), std::max(box.top, clip.top), std::min(box.right, clip.right),
                std::min(box.bottom, clip.bottom) };
            if (shown.right > shown.left && shown.bottom > shown.top)
                covers->push_back({ v, shown, colour, unknown, false });
        }
        if (keepBars && m_bars < kMostBars) {
            Drawn bar { Kind::Bar, painter, box, clip, {} };
            bar.order = v;
            bar.colour = vertices[v].colour;
            m_drawn.push_back(std::move(bar));
            ++m_bars;
        }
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

namespace {

// The colour over the ground, by its alpha (both red in the low byte); the result is opaque.
std::uint32_t Blended(std::uint32_t over, std::uint32_t ground)
{
    const std::uint32_t alpha = over >> 24;
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t a = (over >> shift) & 0xFF;
        const std::uint32_t b = (ground >> shift) & 0xFF;
        out |= ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

bool Holds(const Rect& outer, const Rect& inner)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top && inner.bottom <= outer.bottom;
}

} // namespace

void ScreenCheckRecorder::FindGrounds(const std::vector<Cover>& covers)
{
    for (Drawn& text : m_drawn) {
        if (text.kind != Kind::Text)
            continue;
        // The part of the text's line box its glyphs fill, as the check reads it.
        const Rect visible { std::max(text.box.left, text.clip.left), std::max(text.box.top, text.clip.top),
            std::min(text.box.right, text.clip.right), std::min(text.box.bottom, text.clip.bottom) };
        const int h = text.box.bottom - text.box.top;
        const Rect glyphs { visible.left + std::max(1, h / 5), visible.top + h / 4, visible.right - std::max(1, h / 5), visible.bottom - h / 4 };
        if (glyphs.right <= glyphs.left || glyphs.bottom <= glyphs.top)
            continue;
        bool known = false;
        std::uint32_t ground = 0;
        for (const Cover& cover : covers) {
            const bool before = cover.clear ? cover.order <= text.order : cover.order < text.order;
            if (!Holds(cover.box, glyphs))
                continue;
            if (!before) {
                // Drawn over the text: it shows dimmed or not at all.
                known = false;
                break;
            }
            if (cover.unknown) {
                known = false;
            } else if ((cover.colour >> 24) == 0xFF) {
                ground = cover.colour;
                known = true;
            } else if (known) {
                ground = Blended(cover.colour, ground);
            }
        }
        text.hasGround = known;
        text.ground = ground;
    }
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
            << (drawn.painter.fits ? 1 : 0) << '\t' << Box(drawn.painter.box) << '\t' << Box(drawn.box) << '\t' << Box(drawn.clip) << '\t'
            << drawn.order << '\t' << Hex(drawn.colour);
        if (drawn.kind == Kind::Text)
            out << '\t' << (drawn.hasGround ? Hex(drawn.ground) : std::string("-")) << '\t' << OneLine(drawn.text);
        out << '\n';
    }
    // Only the pictures a layout names: a picture from the network may fail to decode, and its
    // screen shows its place empty on purpose.
    for (const DrawnPicture& picture : m_pictures) {
        const auto named = writer.layoutPictures.find(picture.bitmap);
        if (named == writer.layoutPictures.end())
            continue;
        const auto found = writer.owners.find(picture.owner);
        const OwnerEntry& entry = found != writer.owners.end() ? found->second : named->second;
        out << "picture\t" << entry.screen << '\t' << entry.name << '\t' << entry.type << '\t' << (picture.drawn ? 1 : 0) << '\t'
            << OneLine(picture.file) << '\n';
    }
    for (const auto& [entry, name] : writer.unreadPictures)
        out << "picture\t" << entry.screen << '\t' << entry.name << '\t' << entry.type << "\t0\t" << OneLine(name) << '\n';
    out.close();
    return static_cast<bool>(out);
}
