#pragma once
// What tells one writing of a file from another without reading it: its size, its identity (the
// inode, or an archive entry's checksum) and the times of its last changes. A file rewritten in
// place changes its times, and one replaced by a rename its inode, so two stamps that match are
// taken to be the same bytes. A file that is not there has the empty stamp.

#include <cstdint>

struct FileStamp {
    bool present { false };
    std::uint64_t size { 0 };
    std::uint64_t identity { 0 };
    std::int64_t modifiedNs { 0 };
    std::int64_t changedNs { 0 };

    bool operator==(const FileStamp&) const = default;
};
