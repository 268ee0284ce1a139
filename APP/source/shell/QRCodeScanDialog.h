#pragma once
// A QR-code scanner. The desktop has no camera scanner: showing it does nothing, and no result
// ever reaches the callback.
#include <functional>
#include <string>

class QRCodeScanDialog {
public:
    using Callback = std::function<void(const std::string& text)>;

    virtual ~QRCodeScanDialog() = default;

    virtual void Show() = 0;
    virtual void Close() = 0;

    void SetCallback(Callback callback) { m_callback = std::move(callback); }
    void OnScanned(const std::string& text)
    {
        if (m_callback)
            m_callback(text);
    }

private:
    Callback m_callback;
};

QRCodeScanDialog* GetQRCodeScanDialog();
