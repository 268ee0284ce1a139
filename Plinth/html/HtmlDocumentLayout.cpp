// The line builder of HtmlDocument: items join the last line, lines break at word boundaries,
// and the layout gives every item its place.

#include "Plinth/html/HtmlDocument.h"

#include "Plinth/base/LineBreak.h"
#include "Plinth/display/ShapeDisplay.h"

#include <algorithm>
#include <climits>

namespace {

// Positions are kept well inside int, whatever sizes a document asks for.
constexpr long long kMaxPosition = INT_MAX / 2;

int ClampPosition(long long value) { return static_cast<int>(std::clamp(value, -kMaxPosition, kMaxPosition)); }

void CarryWordStart(HtmlLine& last, HtmlLine& line, const HtmlItem& item)
{
    // Back from the line's end to where the word being written starts: inside a run of one style
    // after its last word break; at a change of style unless its two sides are bound (a caption
    // and its coloured value joined by a no-break space, a figure and its bracket), and then the
    // word goes on back into the run before.
    std::vector<HtmlItem>& items = last.items;
    std::size_t cutIndex = items.size();
    std::size_t cutAt = 0;
    bool found = false;
    const HtmlItem* after = &item;
    for (std::size_t index = items.size(); index-- > 0;) {
        const HtmlItem& run = items[index];
        if (!run.IsText() || run.text.empty()) {
            found = !run.IsText();
            cutIndex = index + 1;
            if (found)
                break;
            continue;
        }
        const int position = HtmlLine::LastBreakPosition(run.text, after->text);
        const bool partsAtEnd = run.SameStyle(*after) ? position == static_cast<int>(run.text.size())
                                                      : MayBreakAt(run.text, run.text.size(), after->text);
        if (partsAtEnd || position > 0) {
            found = true;
            cutIndex = partsAtEnd ? index + 1 : index;
            cutAt = partsAtEnd ? 0 : static_cast<std::size_t>(position);
            break;
        }
        after = &run;
    }
    // A line that is one word from its start: the word breaks where the room ran out, and a run of
    // the item's own style that had begun the word goes on with it.
    if (!found) {
        cutIndex = items.size() > 1 && items.back().SameStyle(item) ? items.size() - 1 : items.size();
        cutAt = 0;
    }
    std::size_t first = cutIndex;
    if (cutAt > 0) {
        HtmlItem& run = items[cutIndex];
        HtmlItem tail = run;
        tail.text.erase(0, cutAt);
        run.text.erase(cutAt);
        tail.measuredLength = run.measuredLength = -1;
        line.items.push_back(std::move(tail));
        first = cutIndex + 1;
    }
    if (cutAt == 0 && first >= items.size())
        return;
    for (std::size_t i = first; i < items.size(); ++i)
        line.items.push_back(std::move(items[i]));
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(first), items.end());
    last.Measure(false);
}

} // namespace

void HtmlDocument::AddItem(HtmlItem item)
{
    HtmlLine* last = LastLine();
    if (!last || last->Add(item))
        return;

    auto line = std::make_unique<HtmlLine>(width, item.height);
    line->alignment = last->alignment;
    line->verticalAlignment = last->verticalAlignment;
    // A closed line is finished and keeps its words.
    if (!last->closed && !last->items.empty() && item.IsText())
        CarryWordStart(*last, *line, item);
    line->items.push_back(std::move(item));
    line->MergeRuns();
    lines.push_back(std::move(line));
}

void HtmlDocument::NewLine(int lineHeight, bool closed)
{
    if (lineHeight < 1) {
        int w = 0;
        MeasureDefault("W", w, lineHeight);
    }
    if (HtmlLine* last = LastLine()) {
        last->Measure(false);
        if (closed && last->items.empty()) {
            last->height = std::max(last->height, lineHeight);
            last->closed = true;
            return;
        }
    }
    auto line = std::make_unique<HtmlLine>(width, lineHeight);
    line->closed = closed;
    lines.push_back(std::move(line));
}

void HtmlDocument::EndLine(bool force)
{
    HtmlLine* last = LastLine();
    if (!last || (last->items.empty() && !force))
        return;
    last->Measure(false);
    last->closed = true;
}

void HtmlDocument::SetLineAlign(int alignment)
{
    if (HtmlLine* last = LastLine())
        last->alignment = alignment;
}

void HtmlDocument::SetLineVAlign(int alignment)
{
    if (HtmlLine* last = LastLine())
        last->verticalAlignment = alignment;
}

void HtmlDocument::Rewrap()
{
    for (std::size_t index = 0; index < lines.size(); ++index) {
        HtmlLine& line = *lines[index];
        long long sum = 0;
        for (std::size_t i = 0; i < line.items.size(); ++i) {
            sum += line.items[i].width;
            if (sum > width && i > 0) {
                auto rest = std::make_unique<HtmlLine>(0, 0);
                rest->alignment = line.alignment;
                rest->verticalAlignment = line.verticalAlignment;
                rest->items.assign(std::make_move_iterator(line.items.begin() + static_cast<std::ptrdiff_t>(i)),
                    std::make_move_iterator(line.items.end()));
                line.items.erase(line.items.begin() + static_cast<std::ptrdiff_t>(i), line.items.end());
                long long restWidth = 0;
                for (const HtmlItem& item : rest->items)
                    restWidth += item.width;
                rest->width = ClampPosition(restWidth);
                line.width = ClampPosition(sum);
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(rest));
                break;
            }
            line.height = std::max(line.height, line.items[i].height);
        }
    }
}

void HtmlDocument::LayoutLines(bool rewrap)
{
    if (rewrap)
        Rewrap();

    long long y = 0;
    long long right = 0;
    bool aligned = false;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        HtmlLine& line = *lines[index];
        long long x = 0;
        if (line.alignment == HtmlLine::AlignRight)
            x = static_cast<long long>(width) - line.width;
        else if (line.alignment == HtmlLine::AlignCentre)
            x = (static_cast<long long>(width) - line.width) / 2;
        if (line.alignment == HtmlLine::AlignRight || line.alignment == HtmlLine::AlignCentre)
            aligned = true;

        if (line.items.empty()) {
            if (index + 1 == lines.size())
                line.height = 0;
            y += line.height;
        } else {
            if (index > 0)
                y += lineSpacing;
            y += line.height;
            bool pageFeed = false;
            for (HtmlItem& item : line.items) {
                item.x = ClampPosition(x);
                if (line.verticalAlignment == HtmlLine::VAlignTop)
                    item.y = ClampPosition(y - line.height);
                else if (line.verticalAlignment == HtmlLine::VAlignBottom)
                    item.y = ClampPosition(y - item.height);
                else
                    item.y = ClampPosition(y - (static_cast<long long>(item.height) + line.height) / 2);
                x += item.width;
                pageFeed = pageFeed || item.pageFeed;
            }
            // The next line starts on the next page; there are pages only with a page height.
            if (pageFeed && pageHeight > 0) {
                const long long top = y - line.height;
                const long long pad = pageHeight - top % pageHeight;
                y = top + pad;
                line.height = ClampPosition(pad);
            }
        }
        y = std::clamp(y, -kMaxPosition, kMaxPosition);
        right = std::max(right, x);
    }
    if (right > 0 && !aligned)
        width = ClampPosition(right);
    if (y > 0)
        height = ClampPosition(y);
}

std::vector<HtmlItem*> HtmlDocument::CollectItems()
{
    std::vector<HtmlItem*> items;
    for (const auto& line : lines) {
        for (HtmlItem& item : line->items)
            items.push_back(&item);
    }
    return items;
}

void HtmlDocument::ClearLines() { lines.clear(); }
