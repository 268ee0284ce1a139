#include "ui/ScrolledDocument.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "ui/CustomUI.h"

void InstallScrolledDocument(CustomUI& screen, VC_HTMLViewer& viewer, std::function<void(const std::string&)> onLink)
{
    ControlHandlers handlers = viewer.GetHandlers();
    handlers.OnMouseDown = [&screen](VC_Control* sender, int, int x, int y) {
        screen.GetScrollCtrl().OnPointerDown(sender->GetLeft() + x, sender->GetTop() + y);
    };
    handlers.OnMouseMove = [&screen](VC_Control* sender, int x, int y) {
        if (screen.GetScrollCtrl().IsDragging())
            screen.GetScrollCtrl().OnPointerMove(sender->GetLeft() + x, sender->GetTop() + y);
    };
    handlers.OnMouseUp = [&screen](VC_Control* sender, int, int x, int y) {
        screen.GetScrollCtrl().OnPointerUp(sender->GetLeft() + x, sender->GetTop() + y);
    };
    handlers.OnLinkClick = [onLink = std::move(onLink)](VC_Control*, const std::string& link) { onLink(link); };
    viewer.SetHandlers(handlers);
    screen.AddWheelScroll(&viewer, &viewer.GetVScrollBar());
}
