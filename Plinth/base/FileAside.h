#pragma once
// A file the program could not read is not its to overwrite: what stands at the path (a file it may
// not read, one caught while being written, a folder, a pipe, a link) may still be the user's own,
// so it is moved to a name of its own beside the path before anything new is written there.

#include <string>

// Whether anything at all stands at the path (a link counts, also when it leads nowhere); false
// only when the path names nothing.
bool IsAnythingAt(const std::string& path);

// Moves what stands at the path to "<name>-<mark><extension>" beside it ("user_profile.xml" with the
// mark "unreadable-20261231-084315" becomes "user_profile-unreadable-20261231-084315.xml"), never over
// another file: a name taken gets "-2", "-3" ... after the mark. The name it now has, or empty when
// it could not be moved (it then stays as it was).
std::string MoveAside(const std::string& path, const std::string& mark);
