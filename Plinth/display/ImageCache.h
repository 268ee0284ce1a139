#pragma once
// The pictures of one window by file, so that every picture file is loaded once and shared by
// all controls that show it. The first request reads only the size; the texture is made when the
// picture is first drawn, and all textures are released together when the surface goes away.
//
// Pictures are keyed by their resolved path (lower case), so two files of the same name in
// different folders stay apart; a bitmap without a file is keyed by its address.

#include "Plinth/base/cslock.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Bitmap;

// Event 0: a cached bitmap's pixels were just read from its file; 1: a bitmap leaves the cache.
using ImageCacheCallback = void (*)(int event, Bitmap* bitmap);

class ImageCache {
public:
    ImageCache();
    ~ImageCache();

    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    static void SetCurrent(ImageCache* cache);

    // The cached bitmap of the file, loaded (size only) on first request; null when the file
    // cannot be read.
    Bitmap* GetImage(const std::string& fileName);
    // Lists a bitmap under its path, or its address when it has none; the cache owns it.
    bool Add(Bitmap* bitmap);
    Bitmap* Find(const std::string& fileName);
    // Unlists the bitmap without destroying it.
    bool Remove(Bitmap* bitmap);
    // Destroys every bitmap (pinned ones only with force).
    void Clear(bool force);
    void ReleaseTextures();
    // Releases the textures of at least leastPixels pixels that were not asked for during idleMs
    // before now (TimeGetTime), where they can be made again (from a file or kept pixels) and the
    // picture is not pinned: a picture of a screen left behind (the login background) then holds
    // no memory until it is drawn again. Pixels read ahead and not drawn go after aheadIdleMs (0:
    // idleMs), so that a screen about to open may wait longer for them. Returns how many textures
    // went.
    int ReleaseIdleTextures(std::uint32_t now, std::uint32_t idleMs, long long leastPixels, std::uint32_t aheadIdleMs = 0);

    // Reads the pixels of these pictures of the cache ahead of their first drawing
    // (Bitmap::DecodeAhead), one after the other on a worker of the cache's own, so that a screen
    // about to open finds them decoded. Pixels read ahead and not drawn for idleMs go in
    // ReleaseIdleTextures.
    void DecodeAhead(const std::vector<Bitmap*>& pictures);
    // Makes the textures of the pictures read ahead by now (on the drawing thread, with the
    // window's display current), for a moment when the window waits anyway; returns how many.
    int UploadDecodedAhead();
    // Waits until every picture listed has been read ahead.
    void WaitForDecodeAhead();
    // Drops what is still waiting to be read ahead and waits for the picture being read.
    void StopDecodeAhead();
    // A bitmap about to be destroyed: off the waiting list, and not being read once this returns.
    void ForgetDecodeAhead(Bitmap* bitmap);

    void SetCallback(ImageCacheCallback callback) { m_callback = callback; }
    ImageCacheCallback GetCallback() const { return m_callback; }
    int GetCount();

    static std::string KeyOf(const Bitmap& bitmap);

private:
    ImageCacheCallback m_callback { nullptr };
    void List(const std::string& key, Bitmap* bitmap);
    void Drop(std::unique_ptr<Bitmap> bitmap);

    std::map<std::string, std::unique_ptr<Bitmap>> m_entries;
    // Bitmaps whose entry a later one of the same key took: callers may still hold them, so they
    // live until the cache is cleared.
    std::vector<std::unique_ptr<Bitmap>> m_superseded;
    CS_Lock m_lock;

    void DecodeAheadLoop();
    // The pictures waiting to be read ahead and the one being read, under their own lock (the
    // worker never takes the cache's).
    std::mutex m_aheadLock;
    std::condition_variable m_aheadDone;
    std::deque<Bitmap*> m_aheadQueue;
    Bitmap* m_aheadCurrent { nullptr };
    std::thread m_aheadWorker;
};

extern ImageCache* CurrentImageCache;
