// The user folder: made with its missing parents, and closed to others (0700) whether it is new or
// was there before with a wider mode, with what older versions left in it; the folders above it are
// not changed.
#include "linux/UserFolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(UserFolder, IsTheUsersAloneWhetherNewOrOld)
{
    TempFolder root;
    const mode_t savedMask = ::umask(022);

    const auto fresh = root.Path() / "data" / "quorvex";
    ASSERT_TRUE(CreateUserFolder(fresh.string() + "/"));
    EXPECT_EQ(ModeOf(fresh), 0700u);

    const auto old = root.Path() / "share" / "quorvex";
    std::filesystem::create_directories(old);
    ::chmod(old.c_str(), 0755);
    ::chmod(old.parent_path().c_str(), 0755);
    ASSERT_TRUE(CreateUserFolder(old.string() + "/"));
    EXPECT_EQ(ModeOf(old), 0700u);
    EXPECT_EQ(ModeOf(old.parent_path()), 0755u) << "the folders above are the user's own business";

    // What an older version left inside: a cache folder and a list file open to all, and a link to a
    // file outside that is not the folder's to change.
    std::filesystem::create_directories(old / "cache" / "pictures");
    root.Write("share/quorvex/cache/pictures/a.png", "picture");
    root.Write("share/quorvex/stocklist.txt", "2330");
    root.Write("outside.txt", "someone else's");
    std::filesystem::create_symlink(root.Path() / "outside.txt", old / "link.txt");
    for (const auto& path : { old / "cache", old / "cache" / "pictures" })
        ::chmod(path.c_str(), 0755);
    for (const auto& path : { old / "cache" / "pictures" / "a.png", old / "stocklist.txt", root.Path() / "outside.txt" })
        ::chmod(path.c_str(), 0644);
    ::chmod(old.c_str(), 0755);
    ASSERT_TRUE(CreateUserFolder(old.string()));
    EXPECT_EQ(ModeOf(old / "cache"), 0700u);
    EXPECT_EQ(ModeOf(old / "cache" / "pictures"), 0700u);
    EXPECT_EQ(ModeOf(old / "cache" / "pictures" / "a.png"), 0600u);
    EXPECT_EQ(ModeOf(old / "stocklist.txt"), 0600u);
    EXPECT_EQ(ModeOf(root.Path() / "outside.txt"), 0644u) << "a link's target is left alone";

    root.Write("file/quorvex", "not a folder");
    EXPECT_FALSE(CreateUserFolder((root.Path() / "file" / "quorvex").string()));
    ::umask(savedMask);
}

} // namespace
