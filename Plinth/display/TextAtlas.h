#pragma once
// The GL textures that a display's text strips share: pages of 2048 by 512 pixels cut into shelves
// of one height class each, every shelf into slots of one strip width, so that the quads of many
// texts draw from one texture and batch into one call. A slot keeps a free column right of it and a
// free row above its shelf, so smoothing a scaled or turned text never picks up its neighbours.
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
    };

    static constexpr int kPageWidth = 2048;
    static constexpr int kPageHeight = 512;

    TextAtlas() = default;
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // Whether a picture of this size may go into a slot (maxTextureSize: the device's, 0: no limit).
    static bool Fits(int width, int height, int maxTextureSize);
    // A free slot for a picture of width by height (the width of every slot of the atlas until it
    // starts anew); a page of zeroed pixels is made when none has room. False when GL makes none.
    bool Allocate(int width, int height, Slot& slot);
    void Free(const Slot& slot);
    // A slot that draws not yet submitted still show: it is given back by FreeRetired, once they are.
    void Retire(const Slot& slot);
    void FreeRetired();
    // Called when every page is full while retired slots wait and the atlas has four pages or more:
    // it submits the draws that hold them (and so frees them) instead of another page being made.
    void SetReclaim(std::function<void()> reclaim) { m_reclaim = std::move(reclaim); }
    // Takes the picture (RGBA, bottom row first) for the slot's last rows, the rest of the slot and
    // its free column and row zeroed, and counts the upload for the page. The pixels reach GL with
    // Commit: writing a page that the last submitted frame may still be drawing from costs the
    // driver a copy or a wait, so each page is written once a frame at most, just before drawing.
    bool Upload(const Slot& slot, const void* pixels, int width, int height);
    // Writes the pictures taken since the last commit into their pages.
    void Commit();

    unsigned PageName(int page) const;
    // The parts of the page of that GL name written after its upload count from up to to, with a
    // texel of margin; false when the page is not the atlas's or those uploads are no longer known.
    bool ChangedRegions(unsigned name, std::uint64_t from, std::uint64_t to, std::vector<TextureRegion>& regions) const;
    std::uint64_t PageGeneration(int page) const;
    int SlotsInUse() const { return m_used; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // Deletes every page; no slot may be in use.
    void Release();

private:
    struct Shelf {
        int y { 0 };
        int height { 0 };
        int nextX { 0 };
        std::vector<int> freeX;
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
        std::uint64_t generation { 0 };
        // The latest uploads, and the count from which on they are all here.
        std::vector<Change> changes;
        std::uint64_t changesFrom { 0 };
        int nextY { 0 };
        std::vector<Shelf> shelves;
    };

    static int HeightClass(int height);
    bool AllocateOnPage(int index, int height, Slot& slot);
    bool AddPage();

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
    int m_slotWidth { 0 };
    int m_used { 0 };
};
