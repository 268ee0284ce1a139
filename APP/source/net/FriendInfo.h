#pragma once
// One person of the social network: the user or a friend, as the Graph API gives them, and the
// person's profile picture cut out by the square frame mask once it has been downloaded.
//
// Copies carry the texts only: the picture stays with the record the fetcher owns.

#include "Plinth/base/cslock.h"

#include <memory>
#include <string>

class Bitmap;
class HTTPRequest;
class TreeNode;

class FriendInfo {
public:
    FriendInfo();
    ~FriendInfo();
    FriendInfo(const FriendInfo& other);
    FriendInfo& operator=(const FriendInfo& other);

    // Takes each of "id", "name", "email", "birthday", "gender" and "cached_pic_url" that the entry has;
    // the picture address becomes the cached one.
    void ReadAttributes(TreeNode& entry);
    // Sets those children of the entry for the texts that are not empty.
    void WriteAttributes(TreeNode& entry) const;

    // Polled until it answers true: the first call starts the download (or takes the cached file), a
    // later one finds the picture, fits it to the mask and keeps it. A changed picture address drops
    // the picture held.
    bool LoadPicture();
    void ReleasePicture();
    // The picture once LoadPicture has answered true; valid until the next ReleasePicture.
    Bitmap* GetPicture();

    std::string id;
    std::string name;
    std::string email;
    std::string birthday;
    std::string gender;
    std::string pictureUrl;       // where the picture is to be loaded from
    std::string cachedPictureUrl; // where the picture now held came from

private:
    void CopyTexts(const FriendInfo& other);
    // The downloaded picture fitted to the mask's size with the mask's alpha, or to 100 by 100.
    void FitToMask(Bitmap& source);

    // The image cache's bitmap of the download; ours is made from it.
    Bitmap* m_downloaded { nullptr };
    std::unique_ptr<Bitmap> m_picture;
    HTTPRequest* m_pictureRequest { nullptr };
    bool m_pictureReady { false };
    CS_Lock m_pictureLock;
};
