// Texts a service may send that read as markup when they reach an HTML viewer unescaped, and what a
// viewer draws of its document, to check that such a text is shown as it came.
#pragma once

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/HtmlItem.h"
#include "Plinth/html/VC_HTMLViewer.h"

#include <string>
#include <vector>

namespace servicemarkup {

// A tag that would vanish or restyle the rest, an entity that would turn into its character, and a
// bare "<" that would cut the line there.
inline const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts { "<b>Bold</b> news", "R&amp;D", "S&P 500", "<script>x()</script>",
        "a<b & c>d", "&lt;br&gt; it's" };
    return texts;
}

// The text of the viewer's laid-out runs, in order, joined.
inline std::string DrawnText(const VC_HTMLViewer& viewer)
{
    std::string text;
    if (HtmlDocument* document = viewer.GetDocument()) {
        for (const HtmlItem* item : document->CollectItems()) {
            if (item->IsText())
                text += item->text;
        }
    }
    return text;
}

} // namespace servicemarkup
