#include "shell/FingerPrintAuth.h"

namespace {

// Without state, so nothing is left to destroy at exit.
FingerPrintAuth g_fingerPrintAuth;

} // namespace

FingerPrintAuth& GetFingerPrintAuth()
{
    return g_fingerPrintAuth;
}
