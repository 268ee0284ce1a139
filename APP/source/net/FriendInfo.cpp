/*
 * Holds the texts of one person and turns the downloaded profile picture into a masked bitmap with
 * its own texture. One table of fields drives copying, reading and writing, so these three stay in
 * step. LoadPicture is a polled sequence: fetch the image through the cache, decode it again with
 * its pixels, fit it to the mask, then mark it ready. The picture members share one lock, which
 * LoadPicture holds while it calls ReleasePicture, so that lock must be re-entrant.
 */
#include "net/FriendInfo.h"

#include "net/FBFriendFetcher.h"
#include "net/HTTPRequest.h"
#include "net/ImageDownloadCache.h"
#include "shell/Configuration.h"
#include "shell/ServiceUrl.h"

#include "Plinth/base/TreeNode.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"

#include <algorithm>

namespace {

struct Field {
    const char* name;
    std::string FriendInfo::*text;
};

// An entry added here is copied, read and saved at once. pictureUrl is left out because it is not
// saved; CopyTexts and ReadAttributes set it separately.
constexpr Field Fields[] = {
    { "id", &FriendInfo::id },
    { "name", &FriendInfo::name },
    { "email", &FriendInfo::email },
    { "birthday", &FriendInfo::birthday },
    { "gender", &FriendInfo::gender },
    { "cached_pic_url", &FriendInfo::cachedPictureUrl },
};

constexpr const char* MaskImage = "ui/square_frame_mask.png";
constexpr int UnmaskedSide = 100;

// Ids come from the network: only a plain id may become part of a file name.
bool IsPlainId(const std::string& id)
{
    // An empty id would pass this test; LoadPicture turns it away earlier.
    return id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    });
}

// The pixels of a cached picture (the cache keeps sizes only).
bool DecodeWithPixels(const Bitmap& cached, Bitmap& out)
{
    const std::string& path = cached.GetPath();
    return !path.empty() && out.Decode(path, GetImageFileType(path), Bitmap::LoadKeepPixels) && out.HasPixels();
}

} // namespace

FriendInfo::FriendInfo() = default;

FriendInfo::~FriendInfo()
{
    ReleasePicture();
}

FriendInfo::FriendInfo(const FriendInfo& other)
{
    CopyTexts(other);
}

FriendInfo& FriendInfo::operator=(const FriendInfo& other)
{
    if (this != &other)
        CopyTexts(other);
    return *this;
}

void FriendInfo::CopyTexts(const FriendInfo& other)
{
    for (const Field& field : Fields)
        this->*field.text = other.*field.text;
    pictureUrl = other.pictureUrl;
}

void FriendInfo::ReadAttributes(TreeNode& entry)
{
    for (const Field& field : Fields) {
        if (const TreeNode* child = entry.FindChild(field.name))
            this->*field.text = child->value;
    }
    // With both addresses equal, LoadPicture sees no change after reading the cache.
    pictureUrl = cachedPictureUrl;
}

void FriendInfo::WriteAttributes(TreeNode& entry) const
{
    for (const Field& field : Fields) {
        if (!(this->*field.text).empty())
            entry.GetOrAddChild(field.name)->value = this->*field.text;
    }
}

bool FriendInfo::LoadPicture()
{
    CS_AutoLock guard(m_pictureLock);
    if (id.empty())
        return false;
    if (pictureUrl != cachedPictureUrl)
        ReleasePicture();
    if (m_pictureReady)
        return true;

    FBFriendFetcher* fetcher = FBFriendFetcher::Current();
    // For this service the address is built from the id, and pictureUrl serves just to notice a
    // change.
    const bool graph = fetcher && fetcher->GetServiceName() == "facebook";
    const std::string address = graph ? JoinServiceUrl(GetGraphApiBaseUrl(), id + "/picture?width=512&height=512") : pictureUrl;
    // The id "123" gives "fb123.jpg"; for an id that is not plain, the file name is derived from
    // the address.
    const std::string cacheFile = IsPlainId(id) ? CacheFolderFile("fb" + id + ".jpg") : DownloadCachePath(address);
    if (!FetchImageCached(address, cacheFile, m_downloaded, m_pictureRequest, false) || !m_downloaded)
        return false;

    auto picture = std::make_unique<Bitmap>();
    if (!DecodeWithPixels(*m_downloaded, *picture))
        return false;
    FitToMask(*picture);
    m_picture = std::move(picture);
    m_pictureReady = true;
    // Records which address the picture belongs to, so the next call finds the two equal and
    // returns the picture held.
    cachedPictureUrl = pictureUrl;
    return true;
}

void FriendInfo::FitToMask(Bitmap& picture)
{
    Bitmap* cachedMask = CurrentImageCache ? CurrentImageCache->GetImage(MaskImage) : nullptr;
    Bitmap mask;
    // Without a usable mask the picture is scaled to 100 by 100 and keeps its own alpha.
    if (!cachedMask || !DecodeWithPixels(*cachedMask, mask) || mask.GetWidth() <= 0 || mask.GetHeight() <= 0) {
        picture.Resize(UnmaskedSide, UnmaskedSide, true);
        picture.CreateTexture();
        return;
    }
    mask.ConvertFormat(Bitmap::FormatRGBA);
    picture.Resize(mask.GetWidth(), mask.GetHeight(), true);
    picture.ConvertFormat(Bitmap::FormatRGBA);
    std::vector<std::uint8_t> pixels = picture.GetPixels();
    const std::vector<std::uint8_t>& alpha = mask.GetPixels();
    // RGBA has four bytes a pixel with alpha last, so the offsets are 3, 7, 11 and so on. Both
    // images have the mask's size, so equal offsets mean the same pixel.
    for (size_t i = 3; i < pixels.size() && i < alpha.size(); i += 4)
        pixels[i] = alpha[i];
    picture.SetPixels(pixels.data(), picture.GetWidth(), picture.GetHeight(), Bitmap::FormatRGBA, false);
    // Comes after SetPixels, so that the texture is made from the masked pixels.
    picture.CreateTexture();
}

void FriendInfo::ReleasePicture()
{
    CS_AutoLock guard(m_pictureLock);
    m_picture.reset();
    // Only forgotten, not deleted, since the image cache owns it; the request below is a reference
    // to give back.
    m_downloaded = nullptr;
    if (m_pictureRequest) {
        m_pictureRequest->Release();
        m_pictureRequest = nullptr;
    }
    m_pictureReady = false;
}

Bitmap* FriendInfo::GetPicture()
{
    CS_AutoLock guard(m_pictureLock);
    return m_pictureReady ? m_picture.get() : nullptr;
}
