#pragma once

#include <string>
#include <string_view>

// Splits at the last "\" or "/": folder before it, name after it. Without a separator the
// folder is empty and the name is the whole path.
void SplitPath(std::string_view path, std::string& folder, std::string& name);

// The global file system's current folder, ending in a separator unless empty.
std::string GetCurrentFolder();

// The lower-case folder path that leads from base to target ("../c/" from c:/a/b/ to c:/a/c/).
std::string RelativeFolder(const std::string& target, const std::string& base);

// The path relative to the current folder, as writers store file names.
std::string MakeRelativePath(const std::string& path);

// Enters the path's folder through the global file system and returns the file's name, so that
// names inside the file resolve against its own folder. Call it between PushCurrentFolder and
// PopCurrentFolder.
std::string EnterFileFolder(const std::string& path);

// True for a name that documents may give for a file they refer to: not empty and relative (no
// leading separator, no drive or scheme). Such names resolve inside the archive or the folder of
// the document; loaders refuse any other name read from a file or a reply.
bool IsDocumentName(std::string_view name);

// Whether a relative path climbs above where it starts ("a/../../b" does, "a/../b" does not).
bool ClimbsOut(std::string_view path);
