#include "linux/WebViewDialogImp.h"

#include "linux/FormRegistry.h"
#include "linux/GameForm.h"
#include "linux/WebViewForm.h"
#include "shell/AppFolders.h"
#include "shell/MainWindow.h"

#include <cstdio>

WebViewDialogImp::WebViewDialogImp() = default;

WebViewDialogImp::~WebViewDialogImp()
{
    Close();
}

bool WebViewDialogImp::OpenUrl(const std::string& url, bool topLevel)
{
    return Open(url, {}, topLevel);
}

bool WebViewDialogImp::OpenHtml(const std::string& html, bool topLevel)
{
    return Open({}, html, topLevel);
}

bool WebViewDialogImp::Open(const std::string& url, const std::string& html, bool topLevel)
{
    if (m_form)
        return true;
    GameForm* parent = CurrentForm();
    m_form = WebViewForm::Create(*this, topLevel, parent);
    if (m_form) {
        m_form->Navigate(url, html);
        // Building the page's window may bind the toolkit's own GL context.
        if (parent)
            parent->TakeBackContext();
        return true;
    }
    // No browser of our own: an address goes to the user's browser; an HTML text has no address
    // to hand over and is not shown.
    if (!url.empty())
        return OpenInShell(url);
    std::printf("web view: no browser to show the page in\n");
    return false;
}

bool WebViewDialogImp::IsShown() const
{
    return m_form && m_form->IsShown();
}

bool WebViewDialogImp::Close()
{
    if (!m_form)
        return true;
    m_form.reset();
    if (GameForm* form = CurrentForm())
        form->TakeBackContext();
    return true;
}

bool WebViewDialogImp::PostForm(const std::string&, const std::vector<std::string>&, const std::string&, const std::string&)
{
    return false;
}

void WebViewDialogImp::SetBounds(int x, int y, int width, int height)
{
    m_bounds = { x, y, x + width, y + height };
    if (m_form)
        m_form->Place(m_bounds);
}

bool WebViewDialogImp::OpenInShell(const std::string& url)
{
    // Through the main window, which tells the user when nothing opens it.
    return ::OpenDocument(url);
}

void WebViewDialogImp::OnFormDestroyed()
{
    m_form.reset();
}
