#pragma once
// The account and password texts of the registration and password-reset dialogs, made fit to send:
// an account loses every blank and must hold an at sign and at most kMaxAccountBytes; a password
// loses the blanks around it and must be 8 to kMaxPasswordBytes ASCII letters and digits. The
// member service stays the judge of what it accepts.
#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t kMaxAccountBytes = 100;
constexpr std::size_t kMinPasswordBytes = 8;
constexpr std::size_t kMaxPasswordBytes = 32;

// Without ASCII white space and ideographic spaces (U+3000), wherever they stand.
std::string WithoutBlanks(std::string_view text);
// Without ASCII white space at either end.
std::string TrimBlanks(std::string_view text);

// The string-table text refusing the account (already without blanks), or 0.
int AccountRefusal(const std::string& account);
// The refusal of the first password, then of the repeated one, in the order the user reads them;
// 0 when both pass.
int PasswordRefusal(const std::string& password, const std::string& repeated);
