#pragma once
// The GL textures that a display's text strips share: pages of 2048 by 512 pixels cut into shelves
// of one height class each, every shelf into slots as wide as their strips (in steps of 8 pixels),
// so that the quads of many texts draw from one texture and batch into one call. A slot keeps a
// free column right of it and a free row above its shelf, so smoothing a scaled or turned text never
// picks up its neighbours. A freed slot joins the free spans beside it on its shelf.
//
// A page holds either white pictures, the plain texts, of which it keeps only the alpha (a byte a
// texel: drawn tinted by the draw colour they look the same), or pictures of any colour (outlined
// and multicoloured texts) in full RGBA.
//
// Each page counts the uploads into it: a frame names a strip's texture by that count, so a frame
// drawn after any strip of the page changed is drawn again. Pages are made on first need and given
// back by Release; once every slot is free the shelves start anew (a new canvas size, rebuilt fonts).
// A strip given up while the frame that draws it is still being recorded keeps its slot until the
// frame is submitted, so that giving up a text never forces a part of the frame out early.

#include "Plinth/display/DrawListDamage.h"

#include <cstdint>
#include <functional>
#include <vector>

class TextAtlas {
public:
    struct Slot {
        int page { -1 };
        int x { 0 };
        int y { 0 };
        // The height class: the slot holds pictures of up to this many rows.
        int height { 0 };
        // The columns the slot takes on its shelf, its free column included.
        int width { 0 };
    };

    // What a page keeps of its pictures.
    enum class Format {
        Alpha,
        Rgba,
    };

    static constexpr int kPageWidth = 2048;
    static constexpr int kPageHeight = 512;

    TextAtlas() = default;
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // Whether a picture of this size may go into a slot (maxTextureSize: the device's, 0: no limit).
    static bool Fits(int width, int height, int maxTextureSize);
    // The format that keeps a picture (RGBA) whole: Alpha when every texel is white.
    static Format FormatOf(const void* pixels, int width, int height);
    // A free slot for a picture of width by height on a page of the format; a page is made when
    // none has room. False when the picture does not fit a page or GL makes none.
    bool Allocate(int width, int height, Format format, Slot& slot);
    // Whether the slot takes a picture of width by height in place.
    static bool Holds(const Slot& slot, int width, int height);
    void Free(const Slot& slot);
    // A slot that draws not yet submitted still show: it is given back by FreeRetired, once they are.
    void Retire(const Slot& slot);
    void FreeRetired();
    // Called when every page is full while retired slots wait and the atlas has four pages or more:
    // it submits the draws that hold them (and so frees them) instead of another page being made.
    void SetReclaim(std::function<void()> reclaim) { m_reclaim = std::move(reclaim); }
    // Takes the picture (RGBA, bottom row first; an Alpha page keeps only its alpha) for the slot's
    // last rows, the rows above it, the free row and the free column right of it zeroed, and counts
    // the upload for the page. The pixels reach GL with Commit: writing a page that the last
    // submitted frame may still be drawing from costs the driver a copy or a wait, so each page is
    // written once a frame at most, just before drawing.
    bool Upload(const Slot& slot, const void* pixels, int width, int height);
    // Writes the pictures taken since the last commit into their pages.
    void Commit();

    unsigned PageName(int page) const;
    Format PageFormat(int page) const;
    // The parts of the page of that GL name written after its upload count from up to to, with a
    // texel of margin; false when the page is not the atlas's or those uploads are no longer known.
    bool ChangedRegions(unsigned name, std::uint64_t from, std::uint64_t to, std::vector<TextureRegion>& regions) const;
    std::uint64_t PageGeneration(int page) const;
    int SlotsInUse() const { return m_used; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // Deletes every page; no slot may be in use.
    void Release();

private:
    struct Span {
        int x { 0 };
        int width { 0 };
    };
    struct Shelf {
        int y { 0 };
        int height { 0 };
        // Left to right, none touching another.
        std::vector<Span> free;
    };
    // Where an upload wrote, by the upload count it gave the page.
    struct Change {
        std::uint64_t generation { 0 };
        int x { 0 };
        int y { 0 };
        int width { 0 };
        int height { 0 };
    };
    struct Page {
        unsigned name { 0 };
        Format format { Format::Rgba };
        std::uint64_t generation { 0 };
        // The latest uploads, and the count from which on they are all here.
        std::vector<Change> changes;
        std::uint64_t changesFrom { 0 };
        int nextY { 0 };
        std::vector<Shelf> shelves;
    };

    static int HeightClass(int height);
    static int SlotWidth(int width);
    bool AllocateOnPage(int index, int rows, int columns, Slot& slot);
    bool AddPage(Format format);

    std::vector<Page> m_pages;
    std::vector<Slot> m_retired;
    struct Pending {
        int page { 0 };
        int x { 0 };
        int y { 0 };
        int width { 0 };
        int height { 0 };
        std::vector<std::uint8_t> pixels;
    };
    std::vector<Pending> m_pending;
    std::function<void()> m_reclaim;
    int m_used { 0 };
};
