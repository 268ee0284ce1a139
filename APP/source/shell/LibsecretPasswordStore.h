#pragma once
// The desktop secret store (Secret Service over D-Bus, through libsecret). A password it cannot
// store goes to the session store instead, so that it is still remembered for this run.

#include "shell/PasswordStore.h"

class LibsecretPasswordStore : public PasswordStore {
public:
    // Whether a session bus is there to ask; without one the store is never tried (no bus is
    // started on our behalf).
    static bool HasSessionBus();

    bool Store(const std::string& account, const std::string& password) override;
    bool Lookup(const std::string& account, std::string& password) override;
    bool Erase(const std::string& account) override;
    // False for a password that only the session store took.
    bool KeepsAcrossRuns(const std::string& account) override;

private:
    SessionPasswordStore m_fallback;
};
