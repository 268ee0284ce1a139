#pragma once
// The device and application identity the data hub sends with its member-service requests. Each
// operation writes into the caller's text and answers true; an identity that cannot be read leaves
// the text as it was.
#include <string>

class AppNotification {
public:
    virtual ~AppNotification() = default;

    virtual bool GetPlatformName(std::string& name) = 0;
    virtual bool GetOSVersion(std::string& version) = 0;
    virtual bool GetDeviceId(std::string& id) = 0;
    virtual bool GetAppVersion(std::string& version) = 0;
};

// The program's one instance; safe to call from any thread.
AppNotification* GetAppNotification();
