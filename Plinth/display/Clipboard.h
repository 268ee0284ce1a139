#pragma once
// The system clipboard for UTF-8 text. One clipboard exists at a time (the newest one made),
// found with GetClipboard; the platform layer's CreateClipboard makes it. Text inputs call the
// edit-menu hook to open their Paste / Select / Copy / Cut menu.

#include <string>

class VC_Control;

class Clipboard {
public:
    using EditMenuHook = void (*)(VC_Control* control);

    Clipboard();
    virtual ~Clipboard();

    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    // False when the clipboard holds no text; out is then unchanged.
    virtual bool GetText(std::string& out) = 0;
    virtual bool SetText(const std::string& text) = 0;
    virtual bool GetImage(std::string&) { return false; }
    virtual bool SetImage(const std::string&) { return false; }

    void SetEditMenuHook(EditMenuHook hook) { m_editMenuHook = hook; }
    EditMenuHook GetEditMenuHook() const { return m_editMenuHook; }

private:
    EditMenuHook m_editMenuHook { nullptr };
};

Clipboard* GetClipboard();
