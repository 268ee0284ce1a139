#pragma once
// Asks the user where to save a picture. The chosen path reaches the callback; a cancelled dialog
// calls nothing, and so does a desktop where no dialog can be shown (Show says so, and the caller
// tells the user: a picture is never saved anywhere the user did not choose).
#include <functional>
#include <string>

class ImageFileDialog {
public:
    using Callback = std::function<void(const std::string& path)>;

    virtual ~ImageFileDialog() = default;

    // Blocks until the user has chosen or cancelled; false when no dialog could be shown.
    virtual bool Show(const std::string& title) = 0;

    void SetCallback(Callback callback) { m_callback = std::move(callback); }
    void OnFileChosen(const std::string& path)
    {
        if (m_callback)
            m_callback(path);
    }

private:
    Callback m_callback;
};

ImageFileDialog* GetImageFileDialog();
