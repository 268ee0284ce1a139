#pragma once
// A QR-code scanner. The desktop has no camera scanner: showing it does nothing, and no result
// ever reaches the callback. A scanner that has one hands it to the callback as a code and the
// scanned text; the callback's answer goes back to the scanner.
#include <functional>
#include <string>

class QRCodeScanDialog {
public:
    using Callback = std::function<int(int code, const std::string& text)>;

    virtual ~QRCodeScanDialog() = default;

    virtual void Show() = 0;
    virtual void Close() = 0;

    void SetCallback(Callback callback) { m_callback = std::move(callback); }
    // The callback's answer to the result, or 0 when none is set.
    int OnResult(int code, const std::string& text) const { return m_callback ? m_callback(code, text) : 0; }

private:
    Callback m_callback;
};

QRCodeScanDialog* GetQRCodeScanDialog();
