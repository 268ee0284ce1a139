#pragma once
// What the main frame hands the rise/fall distribution page before it shows it: the key of the
// change band to select ("up8", "down2", ...; empty for the strongest rising band).
#include <string>

class RiseFallPage {
public:
    virtual ~RiseFallPage() = default;

    virtual void SetPendingSelection(const std::string& bandKey) = 0;
};
