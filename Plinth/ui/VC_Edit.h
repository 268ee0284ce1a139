#pragma once
// The edit box of the layouts: a single-line text input with nothing of its own.

#include "Plinth/ui/VC_TextInput.h"

class VC_Edit : public VC_TextInput {
};
