#pragma once

#include "Plinth/base/IFileSystem.h"

#include <string>

// Reads a whole text file (the handle opened "rb"), honouring a UTF-8 or UTF-16LE byte-order
// mark: with wantUtf8 the text comes out as UTF-8, otherwise in TextCodePage. False for a
// non-empty file whose text fails to decode or decodes to nothing; out is then untouched.
bool ReadTextFile(FileHandle file, std::string& out, bool wantUtf8);

// Writes the text as it is, or with withBom the UTF-8 mark and the text in UTF-8. False when
// not all of it could be written.
bool WriteTextFile(FileHandle file, const std::string& text, bool withBom);
