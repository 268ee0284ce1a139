#include "ui/LayoutRescale.h"

#include "Plinth/base/TreeNode.h"
#include "Plinth/display/ShapeDisplay.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_BitLabel.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Memo.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/VC_ScrollbarButton.h"
#include "Plinth/ui/VC_ScrollbarDragBar.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string_view>

Rect GetLetterboxRect(int width, int height, bool fullWidth)
{
    const int fitWidth = height * kDesignWidth / kDesignHeight;
    Rect r;
    if (!fullWidth && fitWidth <= width) {
        r.top = 0;
        r.bottom = height;
        r.left = fitWidth < width ? (width - fitWidth) / 2 : 0;
        r.right = width - r.left;
        return r;
    }
    r.left = 0;
    r.right = width;
    r.top = (height - width * kDesignHeight / kDesignWidth) / 2;
    r.bottom = height - r.top;
    return r;
}

Rect GetDesignViewport(int width, int height)
{
    const int fitWidth = height * kDesignWidth / kDesignHeight;
    const int fitHeight = width * kDesignHeight / kDesignWidth;
    Rect r { 0, 0, width, height };
    if (width < fitWidth) {
        r.left = (width - fitWidth) / 2;
        r.right = width - r.left;
    } else if (height < fitHeight) {
        r.top = (height - fitHeight) / 2;
        r.bottom = height - r.top;
    }
    return r;
}

Rect GetDesignViewport()
{
    int width = 0;
    int height = 0;
    if (CurrentDisplay)
        CurrentDisplay->GetScreenSize(width, height);
    return GetDesignViewport(width, height);
}

Rect CoverFit(const Rect& viewport, int width, int height)
{
    if (width <= 0 || height <= 0)
        return { viewport.left, viewport.top, viewport.left, viewport.top };
    const float scale = std::max(static_cast<float>(viewport.Width()) / static_cast<float>(width),
        static_cast<float>(viewport.Height()) / static_cast<float>(height));
    const int w = static_cast<int>(static_cast<float>(width) * scale + 0.5f);
    const int h = static_cast<int>(static_cast<float>(height) * scale + 0.5f);
    const int left = viewport.left + (viewport.Width() - w) / 2;
    const int top = viewport.top + (viewport.Height() - h) / 2;
    return { left, top, left + w, top + h };
}

int RoundAwayFromZero(float value)
{
    return static_cast<int>(value > 0.0f ? value + 0.5f : value - 0.5f);
}

Rect GetLetterboxRect(bool fullWidth)
{
    int width = 0;
    int height = 0;
    if (UIManager* manager = UIManager::GetCurrent())
        manager->GetClientSize(width, height);
    return GetLetterboxRect(width, height, fullWidth);
}

void CoverFitRect(VC_Control& control)
{
    const Rect r = CoverFit(GetDesignViewport(), control.GetWidth(), control.GetHeight());
    control.SetBounds(r.left, r.top, r.Width(), r.Height());
}

DesignScale DesignScale::Letterbox(int layoutWidth, int layoutHeight)
{
    DesignScale scale;
    scale.m_layoutWidth = layoutWidth;
    scale.m_layoutHeight = layoutHeight;
    return scale;
}

DesignScale DesignScale::Uniform(float factor)
{
    return Uniform(factor, factor);
}

DesignScale DesignScale::Uniform(float horizontal, float vertical)
{
    DesignScale scale;
    scale.m_uniform = true;
    scale.m_factorX = horizontal;
    scale.m_factorY = vertical;
    return scale;
}

int DesignScale::Position(int design, bool horizontal) const
{
    if (m_uniform)
        return RoundAwayFromZero(static_cast<float>(design) * (horizontal ? m_factorX : m_factorY));
    const int layout = horizontal ? m_layoutWidth : m_layoutHeight;
    const int designSize = horizontal ? kDesignWidth : kDesignHeight;
    return RoundAwayFromZero(static_cast<float>(design) * static_cast<float>(layout) / static_cast<float>(designSize));
}

int DesignScale::Size(int design, bool horizontal) const
{
    if (m_uniform)
        return static_cast<int>(static_cast<float>(design) * (horizontal ? m_factorX : m_factorY) + 0.5f);
    const int layout = horizontal ? m_layoutWidth : m_layoutHeight;
    const int designSize = horizontal ? kDesignWidth : kDesignHeight;
    return static_cast<int>(static_cast<float>(design) * static_cast<float>(layout) / static_cast<float>(designSize) + 0.5f);
}

int DesignScale::Metric(int value, bool horizontal) const
{
    if (m_uniform)
        return static_cast<int>(static_cast<float>(value) * (horizontal ? m_factorX : m_factorY) + 0.5f);
    return horizontal ? value * m_layoutWidth / kDesignWidth : value * m_layoutHeight / kDesignHeight;
}

float DesignScale::Metric(float value, bool horizontal) const
{
    if (m_uniform)
        return value * (horizontal ? m_factorX : m_factorY);
    return horizontal ? value * static_cast<float>(m_layoutWidth) / static_cast<float>(kDesignWidth)
                      : value * static_cast<float>(m_layoutHeight) / static_cast<float>(kDesignHeight);
}

namespace {

const TreeNode* DesignValue(const TreeNode* properties, std::string_view key)
{
    if (!properties)
        return nullptr;
    for (const TreeNode& child : properties->children) {
        if (child.name == key)
            return &child;
    }
    return nullptr;
}

// The design value of the key when the layout gives one, else the control's current value.
int DesignOr(const TreeNode* properties, std::string_view key, int current)
{
    const TreeNode* value = DesignValue(properties, key);
    return value ? std::atoi(value->value.c_str()) : current;
}

float DesignOrFloat(const TreeNode* properties, std::string_view key, float current)
{
    const TreeNode* value = DesignValue(properties, key);
    return value ? std::strtof(value->value.c_str(), nullptr) : current;
}

void RescaleLabel(VC_Label& label, const TreeNode* properties, const DesignScale& scale)
{
    const int follow = DesignOr(properties, "FollowPadding", label.GetFollowPadding());
    if (follow > 0)
        label.SetFollowPadding(scale.Metric(follow, true));
    const int fit = DesignOr(properties, "FitCaptionPadding", label.GetFitCaptionPadding());
    if (fit >= 1)
        label.SetFitCaptionPadding(scale.Metric(fit, true));
}

// A part without a design value keeps its size: scaling what it has now would scale it again at
// every relayout, and a few dozen resizes would grow it past any int.
void ScaleWidth(VC_Control& part, const TreeNode* properties, const std::string& key, const DesignScale& scale)
{
    if (DesignValue(properties, key))
        part.SetWidth(scale.Metric(DesignOr(properties, key, 0), true));
}

void ScaleHeight(VC_Control& part, const TreeNode* properties, const std::string& key, const DesignScale& scale)
{
    if (DesignValue(properties, key))
        part.SetHeight(scale.Metric(DesignOr(properties, key, 0), false));
}

// The arrow buttons of a bar, its keys under the prefix.
void RescaleArrows(VC_Scrollbar& bar, const TreeNode* properties, const std::string& prefix, const DesignScale& scale)
{
    ScaleWidth(bar.GetMinusButton(), properties, prefix + "MinusButton.Width", scale);
    ScaleWidth(bar.GetPlusButton(), properties, prefix + "PlusButton.Width", scale);
    ScaleHeight(bar.GetMinusButton(), properties, prefix + "MinusButton.Height", scale);
    ScaleHeight(bar.GetPlusButton(), properties, prefix + "PlusButton.Height", scale);
}

void RescaleScrollbar(VC_Scrollbar& bar, const TreeNode* properties, const DesignScale& scale)
{
    RescaleArrows(bar, properties, "", scale);
    if (scale.IsUniform())
        return;
    if (bar.GetOrientation() == VC_Scrollbar::Horizontal) {
        ScaleHeight(bar.GetDragBar(), properties, "DragBar.Height", scale);
        bar.SetPageSize(bar.GetWidth() / 10);
    } else {
        ScaleWidth(bar.GetDragBar(), properties, "DragBar.Width", scale);
        bar.SetPageSize(bar.GetHeight() / 10);
    }
}

void RescaleListbox(VC_Listbox& list, const TreeNode* properties, const DesignScale& scale)
{
    list.SetItemHeight(scale.Metric(DesignOr(properties, "ItemHeight", list.GetItemHeight()), false));
    list.SetHeaderHeight(scale.Metric(DesignOr(properties, "HeaderHeight", list.GetHeaderHeight()), true));
    list.SetTextPadding(scale.Metric(DesignOr(properties, "TextPadding", list.GetTextPadding()), true));
    VC_Scrollbar& bar = list.GetVScrollBar();
    ScaleWidth(bar, properties, "VScrollBar.Width", scale);
    bar.SetPageSize(list.GetItemHeight());
    if (scale.IsUniform())
        RescaleArrows(bar, properties, "VScrollBar.", scale);
    // The hint lists the columns' shares of the list's width.
    if (list.GetHint().empty())
        return;
    std::istringstream shares(list.GetHint());
    float share = 0.0f;
    for (int column = 0; shares >> share; ++column)
        list.SetColumnWidth(column, static_cast<int>(share * static_cast<float>(list.GetWidth())));
}

} // namespace

void RescaleControlMetrics(VC_Control& control, int type, const TreeNode* properties, const DesignScale& scale)
{
    switch (type) {
    case ControlButton:
    case ControlBitButton:
    case ControlLabel:
        if (auto* label = dynamic_cast<VC_Label*>(&control))
            RescaleLabel(*label, properties, scale);
        break;
    case ControlCheckBox:
    case ControlBitCheckBox:
        if (auto* box = dynamic_cast<VC_CheckBox*>(&control))
            box->SetCaptionPadding(scale.Metric(DesignOr(properties, "CaptionPadding", box->GetCaptionPadding()), true));
        break;
    case ControlScrollBar:
        if (auto* bar = dynamic_cast<VC_Scrollbar*>(&control))
            RescaleScrollbar(*bar, properties, scale);
        break;
    case ControlListBox:
        if (auto* list = dynamic_cast<VC_Listbox*>(&control))
            RescaleListbox(*list, properties, scale);
        break;
    case ControlMemo:
    case ControlRichEdit:
        if (auto* memo = dynamic_cast<VC_Memo*>(&control); memo && !scale.IsUniform())
            memo->SetLineHeight(scale.Metric(DesignOr(properties, "LineHeight", memo->GetLineHeight()), false));
        break;
    case ControlHTMLViewer:
        if (auto* viewer = dynamic_cast<VC_HTMLViewer*>(&control)) {
            viewer->SetClientMargin(scale.Metric(DesignOr(properties, "ClientMargin", viewer->GetClientMargin()), true));
            viewer->SetLineSpacing(scale.Metric(DesignOr(properties, "LineSpacing", viewer->GetLineSpacing()), true));
        }
        break;
    case ControlBitLabel:
        if (scale.IsUniform())
            break;
        if (auto* label = dynamic_cast<VC_BitLabel*>(&control)) {
            const float padding = DesignOrFloat(properties, "IndexTextPadding", label->GetIndexTextPadding());
            label->SetIndexTextPadding(scale.Metric(padding, label->GetOrientation() != VC_BitLabel::Vertical));
            const int follow = DesignOr(properties, "FollowPadding", label->GetFollowPadding());
            if (follow > 0)
                label->SetFollowPadding(scale.Metric(follow, true));
        }
        break;
    default:
        break;
    }
}
