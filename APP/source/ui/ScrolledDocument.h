#pragma once
// A long HTML document a dialog shows in one viewer (terms of use, service and privacy texts):
// dragging the text or turning the wheel over it scrolls it through the screen's scroll control,
// and a clicked link goes to the handler.
#include <functional>
#include <string>

class CustomUI;
class VC_HTMLViewer;

void InstallScrolledDocument(CustomUI& screen, VC_HTMLViewer& viewer, std::function<void(const std::string&)> onLink);
