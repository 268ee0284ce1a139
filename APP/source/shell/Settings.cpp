#include "shell/Settings.h"

#include "Plinth/base/IFileSystem.h"
#include "shell/AppFolders.h"
#include "shell/UrlPolicy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

namespace {

constexpr std::string_view kFileName = "settings.conf";
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool IsUrlKey(std::string_view key)
{
    return key.ends_with(".base") || key.ends_with("url");
}

} // namespace

Settings& Settings::Instance()
{
    static Settings instance;
    static const bool loaded = (instance.LoadStandardFiles(), true);
    (void)loaded;
    return instance;
}

void Settings::LoadStandardFiles()
{
    Clear();
    const std::string defaults = GetExecutableFolder() + std::string(kFileName);
    if (!LoadFile(defaults))
        std::printf("settings: no default settings at %s\n", defaults.c_str());
    LoadFile(GetUserFolder() + std::string(kFileName));
    if (const char* extra = std::getenv("QUORVEX_SETTINGS"); extra && *extra) {
        if (!LoadFile(extra))
            std::printf("settings: cannot read QUORVEX_SETTINGS file %s\n", extra);
    }

    std::shared_lock lock(m_lock);
    for (const auto& [key, value] : m_values) {
        if (IsUrlKey(key) && !value.empty() && !IsUrlAllowed(value))
            std::printf("settings: %s refused: plain http and ws are allowed only to loopback hosts\n",
                        key.c_str());
    }
}

bool Settings::LoadFile(const std::string& path)
{
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(OpenFileStream(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    std::string text;
    char block[4096];
    while (const size_t got = std::fread(block, 1, sizeof block, file.get()))
        text.append(block, got);
    if (std::ferror(file.get()))
        return false;
    LoadText(text, path);
    return true;
}

void Settings::LoadText(std::string_view text, std::string_view origin)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);

    std::unique_lock lock(m_lock);
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;

        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        const size_t equals = line.find('=');
        const std::string_view key = equals == std::string_view::npos ? line : Trim(line.substr(0, equals));
        if (equals == std::string_view::npos || !IsValidKey(key)) {
            // The line is not echoed: it may hold a secret.
            std::printf("settings: %.*s:%d: ignored, not a \"key = value\" line\n",
                        static_cast<int>(origin.size()), origin.data(), lineNumber);
            continue;
        }
        m_values.insert_or_assign(std::string(key), std::string(Trim(line.substr(equals + 1))));
    }
}

void Settings::Clear()
{
    std::unique_lock lock(m_lock);
    m_values.clear();
}

std::string Settings::Get(std::string_view key) const
{
    std::shared_lock lock(m_lock);
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::string() : found->second;
}

bool Settings::Has(std::string_view key) const
{
    std::shared_lock lock(m_lock);
    return m_values.find(key) != m_values.end();
}

void Settings::Set(std::string_view key, std::string_view value)
{
    std::unique_lock lock(m_lock);
    m_values.insert_or_assign(std::string(key), std::string(value));
}

std::string Settings::GetUrl(std::string_view key) const
{
    std::string url = Get(key);
    if (!url.empty() && !IsUrlAllowed(url))
        url.clear();
    return url;
}

long Settings::GetNumber(std::string_view key, long fallback, long lowest, long highest) const
{
    const std::string text = Get(key);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0')
        return fallback;
    return std::clamp(value, lowest, highest);
}

bool Settings::IsValidKey(std::string_view key)
{
    if (key.empty() || key.front() == '.' || key.back() == '.')
        return false;
    char previous = 0;
    for (char c : key) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
        if (!allowed || (c == '.' && previous == '.'))
            return false;
        previous = c;
    }
    return true;
}
