#pragma once
// Fingerprint login. The desktop has no fingerprint reader: the one instance says none is
// available and does nothing when asked to enrol, verify or forget an account. No screen uses it
// yet; a platform with a reader would answer here.
#include <string>

class FingerPrintAuth {
public:
    bool IsAvailable() const { return false; }
    void Verify() { }
    void Enrol(const std::string& account) { (void)account; }
    void Forget() { }
};

// The process's one instance.
FingerPrintAuth& GetFingerPrintAuth();
