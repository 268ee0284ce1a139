#pragma once
// The base of the HTML reader's tag handlers. The document keeps one prototype handler per kind
// of element; an opening tag that a prototype matches reads its attributes into the prototype and
// does the element's opening action, and a container element is then kept open as a clone of
// the prototype, which styles every text run read while it is open.

#include <memory>
#include <string_view>

class HtmlDocument;
struct HtmlItem;

class HtmlTag {
public:
    explicit HtmlTag(HtmlDocument& document)
        : m_document(&document)
    {
    }
    virtual ~HtmlTag() = default;

    // True when the tag text names one of the handler's elements; an opening tag's attributes
    // have then been read and its opening action done, a closing tag's closing action.
    bool Match(std::string_view tag);
    // A copy carrying the attributes just read: the element kept open.
    virtual std::unique_ptr<HtmlTag> Clone() const = 0;
    // The element's effect on a text run read inside it.
    virtual void ApplyStyle(HtmlItem&) { }
    // Empty elements (br, img, input, pf) are never kept open.
    virtual bool IsContainer() const { return true; }
    // Runs when an open element leaves the document's stack of open elements.
    virtual void Discard() { }

protected:
    virtual bool MatchesName(std::string_view tag, bool& closing) = 0;
    virtual void Open(std::string_view) { }
    virtual void Close() { }

    HtmlDocument& Document() const { return *m_document; }

private:
    HtmlDocument* m_document { nullptr };
};

// Clone for each handler kind.
template <typename Derived>
class HtmlTagOf : public HtmlTag {
public:
    using HtmlTag::HtmlTag;
    std::unique_ptr<HtmlTag> Clone() const override { return std::make_unique<Derived>(static_cast<const Derived&>(*this)); }
};
