#pragma once
// One person of the social network: the user or a friend, as the Graph API gives them.

#include <string>

class TreeNode;

class FriendInfo {
public:
    // Takes each of "id", "name", "email", "birthday", "gender" and "cached_pic_url" that the entry has;
    // the picture address becomes the cached one.
    void ReadAttributes(TreeNode& entry);
    // Sets those children of the entry for the texts that are not empty.
    void WriteAttributes(TreeNode& entry) const;

    std::string id;
    std::string name;
    std::string email;
    std::string birthday;
    std::string gender;
    std::string pictureUrl;       // where the picture is to be loaded from
    std::string cachedPictureUrl; // where the picture now held came from
};
