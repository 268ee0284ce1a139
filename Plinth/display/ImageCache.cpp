/*
 * Keeps bitmaps in a map by key and reads their pixels ahead on one worker thread. GetImage looks
 * a file up and, when it is new, loads its size and lists it; List sets a displaced bitmap aside,
 * so pointers already handed out stay valid. DecodeAhead queues pictures for the worker, and
 * UploadDecodedAhead later turns their pixels into textures. m_lock guards the bitmaps and
 * m_aheadLock the queue; before a bitmap is destroyed the worker must let go of it, through
 * StopDecodeAhead or ForgetDecodeAhead.
 */
#include "Plinth/display/ImageCache.h"

#include "Plinth/display/Bitmap.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>

ImageCache* CurrentImageCache = nullptr;

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

ImageCache::ImageCache()
{
    if (!CurrentImageCache)
        CurrentImageCache = this;
}

ImageCache::~ImageCache()
{
    StopDecodeAhead();
    Clear(true);
    if (CurrentImageCache == this)
        CurrentImageCache = nullptr;
}

void ImageCache::SetCurrent(ImageCache* cache)
{
    CurrentImageCache = cache;
}

std::string ImageCache::KeyOf(const Bitmap& bitmap)
{
    if (!bitmap.GetPath().empty())
        return Lower(bitmap.GetPath());
    if (!bitmap.GetName().empty())
        return Lower(bitmap.GetName());
    // Without path and name the address is the key, padded to eight digits: 0x1A2B3C becomes
    // 0x001A2B3C.
    char text[32];
    std::snprintf(text, sizeof text, "0x%08" PRIXPTR, reinterpret_cast<std::uintptr_t>(&bitmap));
    return text;
}

void ImageCache::List(const std::string& key, Bitmap* bitmap)
{
    std::unique_ptr<Bitmap>& slot = m_entries[key];
    // Relisting the same bitmap must leave the slot alone, or m_superseded and the slot would both
    // own it and destroy it twice.
    if (slot.get() != bitmap) {
        if (slot)
            m_superseded.push_back(std::move(slot));
        slot.reset(bitmap);
    }
    bitmap->SetCache(this);
}

Bitmap* ImageCache::GetImage(const std::string& fileName)
{
    if (fileName.empty())
        return nullptr;
    if (Bitmap* found = Find(fileName))
        return found;
    // The file is read without holding m_lock; if two threads load the same one at once, the later
    // bitmap supersedes the earlier. A failed load lists nothing, so the next request tries again.
    auto bitmap = std::make_unique<Bitmap>();
    if (!bitmap->LoadFromFile(fileName, Bitmap::LoadSizeOnly))
        return nullptr;
    CS_AutoLock lock(m_lock);
    Bitmap* raw = bitmap.release();
    List(KeyOf(*raw), raw);
    return raw;
}

bool ImageCache::Add(Bitmap* bitmap)
{
    if (!bitmap)
        return false;
    CS_AutoLock lock(m_lock);
    List(KeyOf(*bitmap), bitmap);
    return true;
}

Bitmap* ImageCache::Find(const std::string& fileName)
{
    const std::string key = Lower(Bitmap::ResolvePath(fileName));
    CS_AutoLock lock(m_lock);
    auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : found->second.get();
}

bool ImageCache::Remove(Bitmap* bitmap)
{
    // The caller may destroy the bitmap next: the worker must be done with it.
    ForgetDecodeAhead(bitmap);
    CS_AutoLock lock(m_lock);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->second.get() != bitmap)
            continue;
        (void)it->second.release(); // the caller keeps it, usually its own destructor
        m_entries.erase(it);
        bitmap->SetCache(nullptr);
        if (m_callback)
            m_callback(1, bitmap);
        return true;
    }
    // A superseded bitmap is handed back as well, but with false and without the callback, since
    // it no longer holds an entry.
    for (auto it = m_superseded.begin(); it != m_superseded.end(); ++it) {
        if (it->get() == bitmap) {
            (void)it->release();
            m_superseded.erase(it);
            bitmap->SetCache(nullptr);
            return false;
        }
    }
    return false;
}

void ImageCache::Drop(std::unique_ptr<Bitmap> bitmap)
{
    bitmap->SetCache(nullptr);
    if (m_callback)
        m_callback(1, bitmap.get());
}

void ImageCache::Clear(bool force)
{
    // The worker uses plain pointers to these bitmaps, so it has to stop before any is destroyed.
    StopDecodeAhead();
    CS_AutoLock lock(m_lock);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second && (force || !it->second->IsPinned())) {
            // Taken out of the map before Drop, so the callback runs with the entry gone and the
            // bitmap still alive.
            std::unique_ptr<Bitmap> bitmap = std::move(it->second);
            it = m_entries.erase(it);
            Drop(std::move(bitmap));
        } else {
            ++it;
        }
    }
    for (auto it = m_superseded.begin(); it != m_superseded.end();) {
        if (force || !(*it)->IsPinned()) {
            std::unique_ptr<Bitmap> bitmap = std::move(*it);
            it = m_superseded.erase(it);
            Drop(std::move(bitmap));
        } else {
            ++it;
        }
    }
}

void ImageCache::ReleaseTextures()
{
    CS_AutoLock lock(m_lock);
    for (auto& [key, bitmap] : m_entries) {
        if (bitmap)
            bitmap->ReleaseTexture();
    }
    for (auto& bitmap : m_superseded)
        bitmap->ReleaseTexture();
}

int ImageCache::ReleaseIdleTextures(std::uint32_t now, std::uint32_t idleMs, long long leastPixels, std::uint32_t aheadIdleMs)
{
    if (aheadIdleMs == 0)
        aheadIdleMs = idleMs;
    CS_AutoLock lock(m_lock);
    int released = 0;
    // For pixels read ahead the difference is signed: with now 1000 and a last use of 1005 it is
    // -5, below aheadIdleMs, and they stay.
    for (auto& [key, bitmap] : m_entries) {
        // Read ahead on another thread, possibly after now was taken: counted as fresh then.
        if (bitmap && bitmap->IsDecodedAhead()
            && static_cast<std::int32_t>(now - bitmap->GetLastUse()) >= static_cast<std::int32_t>(aheadIdleMs)) {
            bitmap->DropDecodedAhead();
            continue;
        }
        if (!bitmap || !bitmap->PeekTexture() || bitmap->IsPinned() || !bitmap->CanRemakeTexture())
            continue;
        if (static_cast<long long>(bitmap->GetWidth()) * bitmap->GetHeight() < leastPixels)
            continue;
        // Unsigned subtraction carries over the wrap of the clock: a last use of 0xFFFFFFF0 and a
        // now of 0x10 are 32 ms apart.
        if (now - bitmap->GetLastUse() < idleMs)
            continue;
        bitmap->ReleaseTexture();
        ++released;
    }
    return released;
}

int ImageCache::GetCount()
{
    CS_AutoLock lock(m_lock);
    return static_cast<int>(m_entries.size());
}

void ImageCache::DecodeAhead(const std::vector<Bitmap*>& pictures)
{
    std::unique_lock hold(m_aheadLock);
    for (Bitmap* bitmap : pictures) {
        if (bitmap && bitmap->GetCache() == this)
            m_aheadQueue.push_back(bitmap);
    }
    // A busy worker takes the new pictures from the queue itself.
    if (m_aheadQueue.empty() || m_aheadCurrent)
        return;
    // The last worker has finished its list (or never ran): a new one takes this one.
    std::thread finished = std::move(m_aheadWorker);
    hold.unlock();
    if (finished.joinable())
        finished.join();
    hold.lock();
    // The lock was open during the join, so another call may have started a worker meanwhile;
    // assigning over a joinable std::thread would end the program.
    if (!m_aheadWorker.joinable() && !m_aheadQueue.empty()) {
        m_aheadCurrent = m_aheadQueue.front();
        m_aheadQueue.pop_front();
        m_aheadWorker = std::thread(&ImageCache::DecodeAheadLoop, this);
    }
}

void ImageCache::DecodeAheadLoop()
{
    std::unique_lock hold(m_aheadLock);
    while (m_aheadCurrent) {
        Bitmap* bitmap = m_aheadCurrent;
        hold.unlock();
        bitmap->DecodeAhead();
        hold.lock();
        // The next picture is taken under the same hold that clears the last, so DecodeAhead never
        // takes the worker for finished while it still has work.
        m_aheadCurrent = nullptr;
        if (!m_aheadQueue.empty()) {
            m_aheadCurrent = m_aheadQueue.front();
            m_aheadQueue.pop_front();
        }
        m_aheadDone.notify_all();
    }
}

int ImageCache::UploadDecodedAhead()
{
    CS_AutoLock lock(m_lock);
    int made = 0;
    for (auto& [key, bitmap] : m_entries) {
        if (bitmap && bitmap->IsDecodedAhead() && bitmap->CreateTexture())
            ++made;
    }
    return made;
}

void ImageCache::WaitForDecodeAhead()
{
    std::unique_lock hold(m_aheadLock);
    m_aheadDone.wait(hold, [&] { return !m_aheadCurrent && m_aheadQueue.empty(); });
}

void ImageCache::StopDecodeAhead()
{
    std::thread worker;
    {
        std::lock_guard hold(m_aheadLock);
        m_aheadQueue.clear();
        worker = std::move(m_aheadWorker);
    }
    // Joined outside m_aheadLock, because the worker needs that lock to finish its picture.
    if (worker.joinable())
        worker.join();
}

void ImageCache::ForgetDecodeAhead(Bitmap* bitmap)
{
    std::unique_lock hold(m_aheadLock);
    // Off the queue first, so that the worker cannot pick it up during the wait; duplicates go as
    // well.
    std::erase(m_aheadQueue, bitmap);
    m_aheadDone.wait(hold, [&] { return m_aheadCurrent != bitmap; });
}
