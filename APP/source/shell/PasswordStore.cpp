#include "shell/PasswordStore.h"

#include "shell/LibsecretPasswordStore.h"

#include <atomic>

bool SessionPasswordStore::Store(const std::string& account, const std::string& password)
{
    std::lock_guard guard(m_lock);
    m_passwords[account] = password;
    return true;
}

bool SessionPasswordStore::Lookup(const std::string& account, std::string& password)
{
    std::lock_guard guard(m_lock);
    auto found = m_passwords.find(account);
    if (found == m_passwords.end())
        return false;
    password = found->second;
    return true;
}

bool SessionPasswordStore::Erase(const std::string& account)
{
    std::lock_guard guard(m_lock);
    return m_passwords.erase(account) > 0;
}

namespace {

std::atomic<PasswordStore*> g_installed { nullptr };

PasswordStore& DefaultStore()
{
    static LibsecretPasswordStore desktop;
    static SessionPasswordStore session;
    if (LibsecretPasswordStore::HasSessionBus())
        return desktop;
    return session;
}

} // namespace

PasswordStore& GetPasswordStore()
{
    if (PasswordStore* store = g_installed.load())
        return *store;
    return DefaultStore();
}

void SetPasswordStore(PasswordStore* store)
{
    g_installed.store(store);
}
