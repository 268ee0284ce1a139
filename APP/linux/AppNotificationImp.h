#pragma once
// The desktop's identity: platform "PC", the kernel's version, a device id derived from the
// machine id, and the application's version.
#include "shell/AppNotification.h"

#include <string>

class AppNotificationImp : public AppNotification {
public:
    explicit AppNotificationImp(std::string machineIdFile = "/etc/machine-id");

    bool GetPlatformName(std::string& name) override;
    bool GetOSVersion(std::string& version) override;
    bool GetDeviceId(std::string& id) override;
    bool GetAppVersion(std::string& version) override;

    // The device id of a machine id: an application-specific keyed hash in the 36-character GUID
    // form, so the machine id itself never leaves the machine and other programs' ids differ.
    static std::string DeviceIdFromMachineId(const std::string& machineId);
    // "major.minor" of a kernel release text such as "6.1.0-18-amd64"; empty when it has none.
    static std::string MajorMinor(const std::string& release);

private:
    std::string m_machineIdFile;
};
