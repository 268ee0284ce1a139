#pragma once
// A stored match reply element (one symbol's quote as XML text) read into a stock record of its own:
// the reply never touches the stream's live record of the symbol.
#include <string>

class DravelStock;

// Fills the record from the text; false for an empty or unreadable text or one without a match.
bool ReadMatchReply(const std::string& text, DravelStock& record);
