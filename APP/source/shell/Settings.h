#pragma once
// The program's settings: service addresses, stream URLs, application ids and secrets, product codes.
//
// Files hold one "key = value" per line (UTF-8; "#" starts a comment line; blank lines are ignored;
// keys are dotted lower-case names; the value is the rest of the line, trimmed). They are read in
// this order, a later file overriding single keys of an earlier one: "settings.conf" beside the
// executable (the shipped defaults), "settings.conf" in the user folder, then the file named by the
// environment variable QUORVEX_SETTINGS. Values are never printed: some of them are secrets.
#include <map>
#include <shared_mutex>
#include <string>
#include <string_view>

class Settings {
public:
    // The program-wide settings, read from the standard files on first use.
    static Settings& Instance();

    // Forgets every value, then reads the standard files in order.
    void LoadStandardFiles();
    // Adds the file's values over the current ones; false when the file cannot be read.
    bool LoadFile(const std::string& path);
    // Adds the values of a settings text; origin names it in diagnostics.
    void LoadText(std::string_view text, std::string_view origin);
    void Clear();

    // The value of the key, empty when it is not set.
    std::string Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    void Set(std::string_view key, std::string_view value);

    // The value of a URL key; empty (refused) unless it is https/wss or plain http/ws to loopback.
    std::string GetUrl(std::string_view key) const;
    // A whole-number key kept within its bounds; the fallback when absent or not a number.
    long GetNumber(std::string_view key, long fallback, long lowest, long highest) const;

    static bool IsValidKey(std::string_view key);

private:
    Settings() = default;

    mutable std::shared_mutex m_lock;
    std::map<std::string, std::string, std::less<>> m_values;
};
