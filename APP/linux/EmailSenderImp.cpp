/*
 * Builds a mail as one percent-encoded "mailto:" address and hands it to the xdg-email program.
 * The constructor looks the program up once, and Send puts its path first in the argument list,
 * before the option and the address from MailtoAddress. StartDetached does not wait, so a bad exit
 * code is only printed later, from another thread.
 */
#include "linux/EmailSenderImp.h"

#include "linux/ExternalProgram.h"
#include "net/UrlEncode.h"

#include <cstdio>

namespace {

constexpr const char* kMailProgram = "xdg-email";

std::string OneLine(const std::string& text)
{
    std::string line = text;
    for (char& c : line) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return line;
}

std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // CR LF, a lone CR and a lone LF each count as one break: "a\r\nb\nc" becomes "a\r\nb\r\nc".
    // The extra step over the LF keeps a CR LF pair from turning into two breaks.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// An address keeps its "@" readable; everything else outside the unreserved characters is encoded.
std::string EncodeRecipient(const std::string& recipient)
{
    const std::string encoded = UrlEncode(OneLine(recipient), true);
    std::string out;
    out.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded.compare(i, 3, "%40") == 0) {
            out += '@';
            i += 2;
        } else {
            out += encoded[i];
        }
    }
    return out;
}

} // namespace

std::string MailtoAddress(const std::vector<std::string>& recipients, const std::string& subject, const std::string& body)
{
    std::string address = "mailto:";
    // With no recipients the address starts "mailto:?subject=", which leaves the receiver to be
    // filled in.
    for (std::size_t i = 0; i < recipients.size(); ++i) {
        if (i > 0)
            address += ',';
        address += EncodeRecipient(recipients[i]);
    }
    address += "?subject=" + UrlEncode(OneLine(subject), true);
    address += "&body=" + UrlEncode(WithCrLf(body), true);
    return address;
}

EmailSenderImp::EmailSenderImp()
    : m_program(FindProgram(kMailProgram))
{
}

bool EmailSenderImp::Send(const std::vector<std::string>& recipients, const std::string& subject, const std::string& body)
{
    if (m_program.empty())
        return false;
    // The texts are UTF-8 whatever the user's locale says.
    const std::vector<std::string> arguments { m_program, "--utf8", MailtoAddress(recipients, subject, body) };
    // A true result means only that the program was started.
    if (!StartDetached(arguments, [](int code) {
            if (code != 0) {
                std::printf("mail failed: %s ended with %d\n", kMailProgram, code);
                std::fflush(stdout);
            }
        })) {
        std::printf("mail failed: %s could not be started\n", kMailProgram);
        return false;
    }
    return true;
}
