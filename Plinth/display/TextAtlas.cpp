#include "Plinth/display/TextAtlas.h"

#include "Plinth/display/glesTexture.h"

#include <GLES/gl.h>

#include <cstring>

namespace {

// A free column right of every slot and a free row above every shelf.
constexpr int kGap = 1;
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
    return width > 0 && height > 0 && width + kGap <= kPageWidth && HeightClass(height) + kGap <= kPageHeight;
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

std::uint64_t TextAtlas::PageGeneration(int page) const
{
    return page >= 0 && page < PageCount() ? m_pages[static_cast<std::size_t>(page)].generation : 0;
}

bool TextAtlas::Allocate(int width, int height, Slot& slot)
{
    if (m_used == 0) {
        // Every slot is free: the shelves start anew, for whatever strip width comes now.
        for (Page& page : m_pages) {
            page.shelves.clear();
            page.nextY = 0;
        }
        m_slotWidth = width;
    }
    if (width != m_slotWidth)
        return false;
    const int rows = HeightClass(height);
    const auto onSomePage = [&] {
        for (int i = 0; i < PageCount(); ++i) {
            if (AllocateOnPage(i, rows, slot))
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
    return AddPage() && AllocateOnPage(PageCount() - 1, rows, slot);
}

bool TextAtlas::AllocateOnPage(int index, int rows, Slot& slot)
{
    Page& page = m_pages[static_cast<std::size_t>(index)];
    Shelf* shelf = nullptr;
    for (Shelf& candidate : page.shelves) {
        if (candidate.height == rows && (!candidate.freeX.empty() || candidate.nextX + m_slotWidth + kGap <= kPageWidth)) {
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
        page.nextY += rows + kGap;
    }
    if (!shelf->freeX.empty()) {
        slot.x = shelf->freeX.back();
        shelf->freeX.pop_back();
    } else {
        slot.x = shelf->nextX;
        shelf->nextX += m_slotWidth + kGap;
    }
    slot.page = index;
    slot.y = shelf->y;
    slot.height = rows;
    ++m_used;
    return true;
}

void TextAtlas::Free(const Slot& slot)
{
    if (slot.page < 0 || slot.page >= PageCount())
        return;
    for (Shelf& shelf : m_pages[static_cast<std::size_t>(slot.page)].shelves) {
        if (shelf.y == slot.y) {
            shelf.freeX.push_back(slot.x);
            --m_used;
            return;
        }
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

bool TextAtlas::AddPage()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name)
        return false;
    glBindTexture(GL_TEXTURE_2D, name);
    SetDefaultTextureParameters();
    glGetError();
    // No pixels yet: each slot writes its own, with its free column and row, so a page costs only
    // the memory its slots use.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageWidth, kPageHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return false;
    }
    Page& page = m_pages.emplace_back();
    page.name = name;
    page.generation = NewTextureContentId();
    page.changesFrom = page.generation;
    return true;
}

bool TextAtlas::Upload(const Slot& slot, const void* pixels, int width, int height)
{
    if (slot.page < 0 || slot.page >= PageCount() || height > slot.height)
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
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    const std::size_t stride = static_cast<std::size_t>(block.width) * 4;
    block.pixels.assign(stride * static_cast<std::size_t>(block.height), 0);
    const auto* source = static_cast<const std::uint8_t*>(pixels);
    for (int i = 0; i < height; ++i)
        std::memcpy(block.pixels.data() + stride * static_cast<std::size_t>(slot.height - height + i),
            source + row * static_cast<std::size_t>(i), row);
    Page& page = m_pages[static_cast<std::size_t>(slot.page)];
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
        glTexSubImage2D(GL_TEXTURE_2D, 0, block.x, block.y, block.width, block.height, GL_RGBA, GL_UNSIGNED_BYTE,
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
