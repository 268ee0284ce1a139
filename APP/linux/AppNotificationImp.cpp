/*
 * Fills the caller's strings with the identity of a Linux desktop; the getters return true even
 * when their source gave nothing. In that case the OS version and device id getters leave the
 * caller's string as it was, so a value set beforehand survives. The two static helpers do the
 * text work on their argument alone, and the getters feed them what uname and the machine id file
 * return.
 */
#include "linux/AppNotificationImp.h"

#include "Plinth/base/IFileSystem.h"
#include "shell/Configuration.h"

#include <mbedtls/md.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sys/utsname.h>

namespace {

// The application's own key: the same machine gives every program a different device id.
constexpr std::array<unsigned char, 16> kApplicationKey = {
    0x5a, 0x1e, 0x93, 0xc4, 0x0b, 0x7d, 0x42, 0xe8, 0x9f, 0x26, 0xd1, 0x6a, 0x3c, 0x80, 0xb5, 0x47
};

// Text made only of blanks and line ends gives an empty string, which GetDeviceId treats as having
// no machine id.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

AppNotificationImp::AppNotificationImp(std::string machineIdFile)
    : m_machineIdFile(std::move(machineIdFile))
{
}

bool AppNotificationImp::GetPlatformName(std::string& name)
{
    name = "PC";
    return true;
}

bool AppNotificationImp::GetOSVersion(std::string& version)
{
    utsname names {};
    if (uname(&names) == 0) {
        const std::string majorMinor = MajorMinor(names.release);
        if (!majorMinor.empty())
            version = majorMinor;
    }
    return true;
}

bool AppNotificationImp::GetDeviceId(std::string& id)
{
    // The deleter runs only for a non-null stream, so a failed open needs no path of its own.
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(OpenFileStream(m_machineIdFile.c_str(), "r"), &std::fclose);
    char line[256] {};
    if (file && std::fgets(line, sizeof line, file.get())) {
        const std::string machineId = Trimmed(line);
        if (!machineId.empty())
            id = DeviceIdFromMachineId(machineId);
    }
    return true;
}

bool AppNotificationImp::GetAppVersion(std::string& version)
{
    version = GetVersionString() + GetVersionSuffix();
    return true;
}

std::string AppNotificationImp::DeviceIdFromMachineId(const std::string& machineId)
{
    unsigned char digest[32] = {};
    mbedtls_md_hmac(mbedtls_md_info_from_type(MBEDTLS_MD_SHA256),
        reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(),
        kApplicationKey.data(), kApplicationKey.size(), digest);
    // A random-form (version 4, RFC 4122 variant) identifier, like the one it stands in for.
    digest[6] = static_cast<unsigned char>((digest[6] & 0x0F) | 0x40);
    // The top two bits become binary 10 and the low six keep their hash value: 0xFF turns into
    // 0xBF.
    digest[8] = static_cast<unsigned char>((digest[8] & 0x3F) | 0x80);
    // Room for 36 characters and the terminating null; only the first 16 of the 32 digest bytes
    // are printed.
    char text[37];
    std::snprintf(text, sizeof text,
        "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
        digest[0], digest[1], digest[2], digest[3], digest[4], digest[5], digest[6], digest[7],
        digest[8], digest[9], digest[10], digest[11], digest[12], digest[13], digest[14], digest[15]);
    return text;
}

std::string AppNotificationImp::MajorMinor(const std::string& release)
{
    int major = 0;
    int minor = 0;
    // Both numbers must parse: "6.1.0-18-amd64" gives "6.1", while "6" converts just one and gives
    // an empty string.
    if (std::sscanf(release.c_str(), "%d.%d", &major, &minor) != 2)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d", major, minor);
    return text;
}
