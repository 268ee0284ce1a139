#include "linux/VideoPlayDialogImp.h"

#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "shell/WebViewDialog.h"

namespace {

constexpr int kVideoErrorEvent = 366;
constexpr int kCannotPlayText = 1054;

} // namespace

void VideoPlayDialogImp::Play(const std::string& url, bool)
{
    Close();
    WebViewDialog* view = GetCurrentWebViewDialog();
    if (!view || url.compare(0, 8, "https://") != 0 || !view->OpenUrl(url, false)) {
        BroadcastUiTextMessage(kVideoErrorEvent, GetString(kCannotPlayText), 0, CurrentUiWindowId());
        return;
    }
    m_view = view;
}

void VideoPlayDialogImp::Close()
{
    if (m_view)
        m_view->Close();
    m_view = nullptr;
}

bool VideoPlayDialogImp::IsOpen() const
{
    return m_view && m_view->IsOpen();
}
