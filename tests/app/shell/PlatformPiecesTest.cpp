// The desktop's stand-ins for platform pieces it has no hardware for: the QR-code scanner's result
// callback and the fingerprint login.
#include "shell/FingerPrintAuth.h"
#include "shell/QRCodeScanDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TestScanner : public QRCodeScanDialog {
public:
    void Show() override { }
    void Close() override { }
};

} // namespace

TEST(QRCodeScanDialog, AResultReachesTheCallbackWithBothValuesAndItsAnswerComesBackZeroWithoutOne)
{
    TestScanner scanner;
    EXPECT_EQ(scanner.OnResult(1, "https://example.test/a"), 0) << "no callback";
    std::vector<std::pair<int, std::string>> heard;
    scanner.SetCallback([&heard](int code, const std::string& text) {
        heard.push_back({ code, text });
        return code == 1 ? 7 : -1;
    });
    EXPECT_EQ(scanner.OnResult(1, "TW2330"), 7);
    EXPECT_EQ(scanner.OnResult(0, ""), -1);
    EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>> { { 1, "TW2330" }, { 0, "" } }));
    scanner.SetCallback(nullptr);
    EXPECT_EQ(scanner.OnResult(1, "TW2330"), 0);
    // The desktop's scanner has no camera and never calls back by itself.
    QRCodeScanDialog* desktop = GetQRCodeScanDialog();
    ASSERT_NE(desktop, nullptr);
    desktop->Show();
    desktop->Close();
    EXPECT_EQ(desktop->OnResult(1, "x"), 0);
}

TEST(FingerPrintAuth, TheOneInstanceHasNoReaderAndAsksForNothing)
{
    FingerPrintAuth& auth = GetFingerPrintAuth();
    EXPECT_EQ(&auth, &GetFingerPrintAuth());
    EXPECT_FALSE(auth.IsAvailable());
    auth.Enrol("A123456789");
    auth.Verify();
    auth.Forget();
    EXPECT_FALSE(auth.IsAvailable());
}
