/*
 * Saves, finds and removes passwords through libsecret's blocking calls, with the session store as
 * second choice. Store and Lookup turn to it when the service fails or has no match, and Erase
 * clears both. An entry in the session store therefore marks a password the service did not take,
 * which is what KeepsAcrossRuns tests.
 */
#include "shell/LibsecretPasswordStore.h"

#include <libsecret/secret.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

const SecretSchema* Schema()
{
    // Static, since callers get its address. With no flags set, libsecret matches the schema name
    // too, so renaming it would hide passwords already stored.
    static const SecretSchema schema = {
        "org.quorvex.Password",
        SECRET_SCHEMA_NONE,
        {
            { "account", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING },
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

// The store's failures are reported without the account or the password.
bool Succeeded(GError* error, const char* what)
{
    if (!error)
        return true;
    std::printf("secret store: cannot %s the password: %s\n", what, error->message);
    g_error_free(error);
    return false;
}

} // namespace

bool LibsecretPasswordStore::HasSessionBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return true;
    // Without the variable, the bus may still listen on its usual socket in the runtime directory.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    return runtime && *runtime && ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool LibsecretPasswordStore::Store(const std::string& account, const std::string& password)
{
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "Quorvex password",
        password.c_str(), nullptr, &error, "account", account.c_str(), nullptr);
    if (Succeeded(error, "store") && stored) {
        // Drops the copy of an earlier failed attempt, which would make KeepsAcrossRuns answer
        // false.
        m_fallback.Erase(account);
        return true;
    }
    return m_fallback.Store(account, password);
}

bool LibsecretPasswordStore::KeepsAcrossRuns(const std::string& account)
{
    std::string password;
    return !m_fallback.Lookup(account, password);
}

bool LibsecretPasswordStore::Lookup(const std::string& account, std::string& password)
{
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "account", account.c_str(), nullptr);
    // No match is a null result without an error, and also leads to the session store.
    if (Succeeded(error, "look up") && found) {
        password = found;
        secret_password_free(found);
        return true;
    }
    return m_fallback.Lookup(account, password);
}

bool LibsecretPasswordStore::Erase(const std::string& account)
{
    GError* error = nullptr;
    const gboolean cleared = secret_password_clear_sync(Schema(), nullptr, &error, "account", account.c_str(), nullptr);
    // Runs before the result is combined, so success in the service cannot skip it.
    const bool fromSession = m_fallback.Erase(account);
    return (Succeeded(error, "remove") && cleared) || fromSession;
}
