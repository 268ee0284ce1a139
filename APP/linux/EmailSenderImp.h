#pragma once
// Mail through the desktop's mail program: the message goes to xdg-email as one "mailto:" address
// (recipients, subject and body percent-encoded), started from an argument vector and never
// through a shell, so no text of the message can become a command or an option.
#include "shell/EmailSender.h"

#include <string>
#include <vector>

class EmailSenderImp : public EmailSender {
public:
    // Binds the mail hand-off found on PATH now; none when it is missing.
    EmailSenderImp();

    // False only without a mail hand-off; what the mail program then does (sent, cancelled, no
    // mail program configured) is not reported back, as the desktop does not tell.
    bool Send(const std::vector<std::string>& recipients, const std::string& subject, const std::string& body) override;

    // The bound program's path, empty when there is none.
    const std::string& Program() const { return m_program; }

private:
    std::string m_program;
};

// The "mailto:" address of a message: the recipients percent-encoded (a comma inside one stays
// part of it) and joined by commas, then "subject" and "body" as query values; line breaks of the
// body become CR LF, and line breaks in the subject and the recipients become spaces, so that no
// text can add a header.
std::string MailtoAddress(const std::vector<std::string>& recipients, const std::string& subject, const std::string& body);
