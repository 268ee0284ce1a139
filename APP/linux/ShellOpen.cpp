/*
 * Sorts a target into web link, other scheme or file name, and starts xdg-open only for what
 * passes. ResolveOpenTarget makes the decision without starting anything, and answers with either
 * the argument to hand over or a reason for refusal. OpenDocumentOrLink acts on that answer and
 * watches how xdg-open ends.
 */
#include "linux/ShellOpen.h"

#include "linux/ExternalProgram.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Only text is folded, and only A to Z, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size())
            return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool HasControlCharacters(const std::string& text)
{
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

// A scheme is letters, digits, "+", "-" and "." after a first letter, ending in ":". Windows drive
// letters do not occur here, so any scheme marks a link.
bool HasScheme(const std::string& text)
{
    // The first colon decides: "mailto:x" has a scheme, "a/b:c" stops at the slash, and ":x" has
    // nothing before its colon.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c == ':')
            return i > 0;
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
            return false;
    }
    return false;
}

std::string RealPath(const std::string& path)
{
    // realpath allocates its result with malloc, hence free as the deleter; it gives null for a
    // path that does not exist, which becomes an empty string.
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

OpenTarget Refuse(const std::string& reason)
{
    OpenTarget target;
    target.reason = reason;
    return target;
}

} // namespace

OpenTarget ResolveOpenTarget(const std::string& target, const std::string& userFolder)
{
    if (target.empty())
        return Refuse("nothing to open");
    if (HasControlCharacters(target))
        return Refuse("the name holds control characters");

    if (StartsWithNoCase(target, "http://") || StartsWithNoCase(target, "https://")) {
        const size_t hostStart = target.find("://") + 3;
        if (hostStart >= target.size() || target[hostStart] == '/')
            return Refuse("the link has no host");
        OpenTarget link;
        link.allowed = true;
        link.argument = target;
        return link;
    }
    if (HasScheme(target))
        return Refuse("only http and https links are opened");

    const std::string folder = RealPath(userFolder);
    if (folder.empty())
        return Refuse("the user folder does not exist");
    const std::filesystem::path path = target.front() == '/' ? std::filesystem::path(target)
                                                             : std::filesystem::path(folder) / target;
    // Resolving follows symbolic links and "..", so the comparison below sees where the file
    // really lies, not how it was named.
    const std::string file = RealPath(path.string());
    if (file.empty())
        return Refuse("the file does not exist");
    // The added slash keeps siblings out: with the folder /home/u/data, the file /home/u/data2/x
    // differs where the slash is expected. The folder itself is one character too short and is
    // refused as well.
    if (file.compare(0, folder.size() + 1, folder + "/") != 0)
        return Refuse("only files inside the user folder are opened");
    OpenTarget document;
    document.allowed = true;
    document.argument = file;
    return document;
}

bool OpenDocumentOrLink(const std::string& target, const std::string& userFolder, std::function<void()> failed)
{
    const OpenTarget resolved = ResolveOpenTarget(target, userFolder);
    if (!resolved.allowed) {
        std::printf("open refused: %s\n", resolved.reason.c_str());
        return false;
    }
    // Holds the callback itself, since xdg-open may end after this function has returned.
    const auto ended = [failed = std::move(failed)](int code) {
        if (code == 0)
            return;
        std::printf("open failed: xdg-open ended with %d\n", code);
        std::fflush(stdout);
        if (failed)
            failed();
    };
    if (!StartDetached({ "xdg-open", resolved.argument }, ended)) {
        std::printf("open failed: xdg-open could not be started\n");
        return false;
    }
    return true;
}
