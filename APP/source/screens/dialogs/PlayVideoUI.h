#pragma once
// The video player of the information pages: the platform's video player (VideoPlayDialog.h) plays
// the item in the window's web view, placed over the screen's "BgPanel". Give it the item with
// SetMedia before showing it; the first frame after the show starts playback, hiding closes it.
// A player error (UI message 366, its text) is shown in the screen's box and closing the box hides
// the screen; Escape returns to the information page when that opened it, else hides the screen.
// Any other message box, or the main frame's product list, closes the player while it is open, and
// the same item plays again once it has closed.
#include "ui/CustomUI.h"

#include <string>

class PlayVideoUI : public CustomUI {
public:
    std::string GetClassName() const override { return "PlayVideoUI"; }
    UI* CreateInstance() const override { return new PlayVideoUI(); }
    std::string GetLayoutFileName() const override { return "ui/playvideoui.xml"; }

    void SetMedia(const std::string& address) { m_address = address; }
    const std::string& GetAddress() const { return m_address; }
    bool IsStarted() const { return m_started; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnActivate(bool active) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void PlaceVideo();

    VC_Control* m_bgPanel { nullptr };
    std::string m_address;
    bool m_started { false };
    // The player was closed for a message box or the product list (message 19) and plays again
    // when that closes (message 18).
    bool m_closedForBox { false };
};
