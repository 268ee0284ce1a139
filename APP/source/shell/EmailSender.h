#pragma once
// Mail through the desktop's mail client. Nothing in the program sends mail this way (feedback goes
// through the member service), so a platform without one answers false.
#include <string>
#include <vector>

class EmailSender {
public:
    virtual ~EmailSender() = default;

    virtual bool Send(const std::vector<std::string>& recipients, const std::string& subject, const std::string& body) = 0;
};

EmailSender* GetEmailSender();
