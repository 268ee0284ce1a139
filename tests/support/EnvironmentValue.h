#pragma once
// Keeps an environment variable's value and puts it back at the end of the test.
#include <cstdlib>
#include <optional>
#include <string>

class EnvironmentValue {
public:
    explicit EnvironmentValue(const char* name)
        : m_name(name)
    {
        if (const char* value = std::getenv(name))
            m_value = value;
    }
    ~EnvironmentValue()
    {
        if (m_value)
            setenv(m_name, m_value->c_str(), 1);
        else
            unsetenv(m_name);
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_value;
};
