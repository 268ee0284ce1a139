#pragma once
// Where the remembered password lives: the desktop secret store when one answers, otherwise only
// this process's memory (it is never written to a file).

#include <map>
#include <mutex>
#include <string>

class PasswordStore {
public:
    virtual ~PasswordStore() = default;

    // False when the store did not take it.
    virtual bool Store(const std::string& account, const std::string& password) = 0;
    // False when the store has none for the account (password is then untouched).
    virtual bool Lookup(const std::string& account, std::string& password) = 0;
    virtual bool Erase(const std::string& account) = 0;
    // Whether what the store holds for the account outlives this run.
    virtual bool KeepsAcrossRuns(const std::string& account)
    {
        (void)account;
        return true;
    }
};

// The program's store: the desktop secret store when a session bus is there and the store answers,
// else the session store. Tests install their own.
PasswordStore& GetPasswordStore();
// Replaces the program's store (null: back to the default); the store must outlive its use.
void SetPasswordStore(PasswordStore* store);

// Keeps passwords in memory for this run only.
class SessionPasswordStore : public PasswordStore {
public:
    bool Store(const std::string& account, const std::string& password) override;
    bool Lookup(const std::string& account, std::string& password) override;
    bool Erase(const std::string& account) override;
    bool KeepsAcrossRuns(const std::string&) override { return false; }

private:
    std::mutex m_lock;
    std::map<std::string, std::string> m_passwords;
};
