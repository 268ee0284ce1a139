#pragma once
// Comparison of dotted version texts with the running application's version ("6.29.1.1").
#include <string_view>

// True when the dotted version is newer than the running application's. Each text is read as a
// number in base 100, one component per digit, the shorter one padded at its end ("6.30.0" is
// 6300000 against 6290101), so a component of 100 or more carries into the one before.
bool IsVersionNewer(std::string_view version);

// The same comparison against a given running version.
bool IsVersionNewer(std::string_view version, std::string_view running);
