#include "Plinth/display/TextAtlas.h"

#include "Plinth/display/glesTexture.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>

namespace {

// A free column right of every slot and a free row above every shelf.
constexpr int kGap = 1;
// Slot widths are whole steps, so that a freed slot suits the next text of about its width.
constexpr int kWidthStep = 8;
constexpr int kPagesBeforeReclaim = 4;

} // namespace

TextAtlas::~TextAtlas()
{
    Release();
}

bool TextAtlas::Fits(int width, int height, int maxTextureSize)
{
    if (maxTextureSize > 0 && (maxTextureSize < kPageWidth || maxTextureSize < kPageHeight))
        return false;
    return width > 0 && height > 0 && SlotWidth(width) <= kPageWidth && HeightClass(height) + kGap <= kPageHeight;
}

bool TextAtlas::Holds(const Slot& slot, int width, int height)
{
    return slot.page >= 0 && width > 0 && height > 0 && height <= slot.height && width + kGap <= slot.width;
}

int TextAtlas::SlotWidth(int width)
{
    return (width + kGap + kWidthStep - 1) / kWidthStep * kWidthStep;
}

int TextAtlas::HeightClass(int height)
{
    // Rounded up to 4 rows, so that texts of a font size share their shelves.
    return (height + 3) / 4 * 4;
}

unsigned TextAtlas::PageName(int page) const
{
    return page >= 0 && page < PageCount() ? m_pages[static_cast<std::size_t>(page)].name : 0;
}

TextAtlas::Format TextAtlas::PageFormat(int page) const
{
    return page >= 0 && page < PageCount() ? m_pages[static_cast<std::size_t>(page)].format : Format::Rgba;
}

TextAtlas::Format TextAtlas::FormatOf(const void* pixels, int width, int height)
{
    const auto* texel = static_cast<const std::uint8_t*>(pixels);
    const std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    for (std::size_t i = 0; i < count; ++i, texel += 4) {
        if ((texel[0] & texel[1] & texel[2]) != 0xFF)
            return Format::Rgba;
    }
    return Format::Alpha;
}

std::uint64_t TextAtlas::PageGeneration(int page) const
{
    return page >= 0 && page < PageCount() ? m_pages[static_cast<std::size_t>(page)].generation : 0;
}

bool TextAtlas::Allocate(int width, int height, Format format, Slot& slot)
{
    if (!Fits(width, height, 0))
        return false;
    if (m_used == 0) {
        // Every slot is free: the shelves start anew, for whatever heights come now.
        for (Page& page : m_pages) {
            page.shelves.clear();
            page.nextY = 0;
        }
    }
    const int rows = HeightClass(height);
    const int columns = SlotWidth(width);
    const auto onSomePage = [&] {
        for (int i = 0; i < PageCount(); ++i) {
            if (m_pages[static_cast<std::size_t>(i)].format == format && AllocateOnPage(i, rows, columns, slot))
                return true;
        }
        return false;
    };
    if (onSomePage())
        return true;
    // A frame that shows more texts than the cache holds gives up slots as it goes: a few pages
    // let it finish before any of its draws must be submitted early to free them.
    if (!m_retired.empty() && m_reclaim && PageCount() >= kPagesBeforeReclaim) {
        m_reclaim();
        FreeRetired();
        if (onSomePage())
            return true;
    }
    return AddPage(format) && AllocateOnPage(PageCount() - 1, rows, columns, slot);
}

bool TextAtlas::AllocateOnPage(int index, int rows, int columns, Slot& slot)
{
    Page& page = m_pages[static_cast<std::size_t>(index)];
    Shelf* shelf = nullptr;
    std::vector<Span>::iterator span;
    for (Shelf& candidate : page.shelves) {
        if (candidate.height != rows)
            continue;
        span = std::find_if(candidate.free.begin(), candidate.free.end(), [&](const Span& s) { return s.width >= columns; });
        if (span != candidate.free.end()) {
            shelf = &candidate;
            break;
        }
    }
    if (!shelf) {
        if (page.nextY + rows + kGap > kPageHeight)
            return false;
        shelf = &page.shelves.emplace_back();
        shelf->y = page.nextY;
        shelf->height = rows;
        shelf->free.push_back({ 0, kPageWidth });
        span = shelf->free.begin();
        page.nextY += rows + kGap;
    }
    slot.page = index;
    slot.x = span->x;
    slot.y = shelf->y;
    slot.height = rows;
    slot.width = columns;
    span->x += columns;
    span->width -= columns;
    if (span->width == 0)
        shelf->free.erase(span);
    ++m_used;
    return true;
}

void TextAtlas::Free(const Slot& slot)
{
    if (slot.page < 0 || slot.page >= PageCount() || slot.width <= 0)
        return;
    for (Shelf& shelf : m_pages[static_cast<std::size_t>(slot.page)].shelves) {
        if (shelf.y != slot.y)
            continue;
        auto next = std::find_if(shelf.free.begin(), shelf.free.end(), [&](const Span& s) { return s.x > slot.x; });
        const bool joinsPrevious = next != shelf.free.begin() && std::prev(next)->x + std::prev(next)->width == slot.x;
        const bool joinsNext = next != shelf.free.end() && slot.x + slot.width == next->x;
        if (joinsPrevious && joinsNext) {
            std::prev(next)->width += slot.width + next->width;
            shelf.free.erase(next);
        } else if (joinsPrevious) {
            std::prev(next)->width += slot.width;
        } else if (joinsNext) {
            next->x = slot.x;
            next->width += slot.width;
        } else {
            shelf.free.insert(next, { slot.x, slot.width });
        }
        --m_used;
        return;
    }
}

void TextAtlas::Retire(const Slot& slot)
{
    m_retired.push_back(slot);
}

void TextAtlas::FreeRetired()
{
    for (const Slot& slot : m_retired)
        Free(slot);
    m_retired.clear();
}

bool TextAtlas::AddPage(Format format)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name)
        return false;
    glBindTexture(GL_TEXTURE_2D, name);
    SetDefaultTextureParameters();
    glGetError();
    // No pixels yet: each slot writes its own, with its free column and row. The driver may still
    // clear and keep the whole page, so pages are few and plain texts take a byte a texel.
    const GLenum texels = format == Format::Alpha ? GL_ALPHA : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, texels, kPageWidth, kPageHeight, 0, texels, GL_UNSIGNED_BYTE, nullptr);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return false;
    }
    Page& page = m_pages.emplace_back();
    page.name = name;
    page.format = format;
    page.generation = NewTextureContentId();
    page.changesFrom = page.generation;
    return true;
}

bool TextAtlas::Upload(const Slot& slot, const void* pixels, int width, int height)
{
    if (slot.page < 0 || slot.page >= PageCount() || !Holds(slot, width, height))
        return false;
    // The slot with its free column and the free row above it: the picture in the slot's last rows,
    // zeros around it, so a slot taken over from a taller text keeps nothing of it and smoothing at
    // the edges blends with nothing.
    Pending& block = m_pending.emplace_back();
    block.page = slot.page;
    block.x = slot.x;
    block.y = slot.y;
    block.width = width + kGap;
    block.height = slot.height + kGap;
    Page& page = m_pages[static_cast<std::size_t>(slot.page)];
    const std::size_t texel = page.format == Format::Alpha ? 1 : 4;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    const std::size_t stride = static_cast<std::size_t>(block.width) * texel;
    block.pixels.assign(stride * static_cast<std::size_t>(block.height), 0);
    const auto* source = static_cast<const std::uint8_t*>(pixels);
    for (int i = 0; i < height; ++i) {
        std::uint8_t* to = block.pixels.data() + stride * static_cast<std::size_t>(slot.height - height + i);
        const std::uint8_t* from = source + row * static_cast<std::size_t>(i);
        if (texel == 4) {
            std::memcpy(to, from, row);
        } else {
            for (int x = 0; x < width; ++x)
                to[x] = from[static_cast<std::size_t>(x) * 4 + 3];
        }
    }
    page.generation = NewTextureContentId();
    // Enough uploads for the frames being compared; older ones make the whole page count as changed.
    constexpr std::size_t kKeptChanges = 512;
    if (page.changes.size() >= kKeptChanges) {
        const auto dropped = page.changes.begin() + kKeptChanges / 2;
        page.changesFrom = (dropped - 1)->generation;
        page.changes.erase(page.changes.begin(), dropped);
    }
    page.changes.push_back({ page.generation, block.x, block.y, block.width, block.height });
    return true;
}

bool TextAtlas::ChangedRegions(unsigned name, std::uint64_t from, std::uint64_t to, std::vector<TextureRegion>& regions) const
{
    for (const Page& page : m_pages) {
        if (page.name != name)
            continue;
        if (from < page.changesFrom)
            return false;
        for (const Change& change : page.changes) {
            if (change.generation <= from || change.generation > to)
                continue;
            regions.push_back({ static_cast<float>(change.x - 1) / kPageWidth, static_cast<float>(change.y - 1) / kPageHeight,
                static_cast<float>(change.x + change.width + 1) / kPageWidth,
                static_cast<float>(change.y + change.height + 1) / kPageHeight });
        }
        return true;
    }
    return false;
}

void TextAtlas::Commit()
{
    if (m_pending.empty())
        return;
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    unsigned bound = 0;
    // In the order taken, so that a slot written twice keeps its last picture.
    for (const Pending& block : m_pending) {
        const unsigned name = PageName(block.page);
        if (!name)
            continue;
        if (name != bound) {
            glBindTexture(GL_TEXTURE_2D, name);
            bound = name;
        }
        const GLenum texels = PageFormat(block.page) == Format::Alpha ? GL_ALPHA : GL_RGBA;
        glTexSubImage2D(GL_TEXTURE_2D, 0, block.x, block.y, block.width, block.height, texels, GL_UNSIGNED_BYTE,
            block.pixels.data());
    }
    m_pending.clear();
}

void TextAtlas::Release()
{
    for (Page& page : m_pages) {
        const GLuint name = page.name;
        if (name)
            glDeleteTextures(1, &name);
    }
    m_pages.clear();
    m_retired.clear();
    m_pending.clear();
    m_used = 0;
}
