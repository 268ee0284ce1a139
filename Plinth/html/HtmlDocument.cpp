/*
 * Reads HTML text in one pass and feeds it to the line builder. Parse hands each tag to OpenTag or
 * CloseTag, which keep the stack of open elements, and turns the remaining text into one-character
 * runs that StyleRun styles from that stack before AddItem takes them. The root style exists only
 * during a parse, but elements left open stay on the stack afterwards, so a further Parse
 * continues inside them unless ClearOpenTags is called first.
 */
#include "Plinth/html/HtmlDocument.h"

#include "Plinth/base/TextEncoding.h"
#include "Plinth/display/ShapeDisplay.h"
#include "Plinth/html/HtmlTags.h"
#include "Plinth/html/HtmlText.h"

#include <algorithm>

namespace {

bool IsEntityByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#';
}

} // namespace

HtmlDocument::HtmlDocument()
    : m_handlers(CreateHtmlTagHandlers(*this))
{
}

HtmlDocument::~HtmlDocument() = default;

void HtmlDocument::Parse(std::string_view text, int maxLines)
{
    // Set anew because an earlier parse may have ended with it off, as in an unclosed head.
    emitText = true;
    m_rootStyle = std::make_unique<HtmlFontTag>(*this, defaultFontName, defaultFontSize, defaultTextColor);
    if (CurrentDisplay)
        CurrentDisplay->SetFont(defaultFontName, defaultFontSize, 0);
    NewLine(1, false);

    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '<') {
            // The tag text runs to the next '>' outside quotes; a '<' outside quotes abandons it.
            bool quoted = false;
            // In "a <b <i>" the first '<' is abandoned and shown as text, and reading resumes
            // right after it, so the second still opens a tag. An empty "<>" is text as well. A
            // tag that is never closed takes the rest of the input as its text and ends the loop.
            bool abandoned = false;
            std::size_t end = pos + 1;
            for (; end < text.size(); ++end) {
                const char t = text[end];
                if (t == '"') {
                    quoted = !quoted;
                } else if (!quoted && (t == '>' || t == '<')) {
                    abandoned = t == '<';
                    break;
                }
            }
            const std::string_view tag = abandoned ? std::string_view() : text.substr(pos + 1, end - pos - 1);
            if (!tag.empty()) {
                if (tag.front() == '/')
                    CloseTag(tag);
                else
                    OpenTag(tag);
                pos = end + 1;
                continue;
            }
        } else if (c == '\r' || c == '\n' || c == '\t') {
            // Dropped without leaving a space: two words parted only by a line break run together.
            ++pos;
            continue;
        }

        HtmlItem run;
        std::string_view entity;
        std::size_t end = pos + 1;
        if (c == '&') {
            while (end < text.size() && IsEntityByte(text[end]))
                ++end;
            // The name is the whole run of letters, digits and '#': "&ltb" is looked up as "ltb",
            // not as "lt".
            entity = text.substr(pos + 1, end - pos - 1);
        }
        // A name closed by ";" is an entity even when it is none of ours (it then shows nothing).
        const bool closed = !entity.empty() && end < text.size() && text[end] == ';';
        if (c == '&' && (IsEntityName(entity) || closed)) {
            run.text = DecodeEntity(entity);
            if (end < text.size() && text[end] == ';')
                ++end;
            pos = end;
        } else {
            // Also an ampersand that starts no entity: it is text, as in "S&P 500" or "AT&T".
            const std::size_t length = std::max<std::size_t>(CharLengthAt(text, pos), 1);
            run.text.assign(text.substr(pos, length));
            pos += length;
        }
        StyleRun(run);
        if (emitText)
            AddItem(std::move(run));
        // With maxLines 2 the reading stops at the run after which a third line exists. Lines kept
        // from an earlier parse count too.
        if (maxLines > 0 && lines.size() > static_cast<std::size_t>(maxLines))
            break;
    }

    m_rootStyle.reset();
    if (HtmlLine* last = LastLine())
        last->Measure(false);
    LayoutLines(false);
}

void HtmlDocument::ClearOpenTags()
{
    while (!m_openTags.empty()) {
        std::unique_ptr<HtmlTag> tag = std::move(m_openTags.back());
        m_openTags.pop_back();
        tag->Discard();
    }
}

void HtmlDocument::StyleRun(HtmlItem& run)
{
    if (m_rootStyle)
        m_rootStyle->ApplyStyle(run);
    // Outermost first, so that what an inner element sets replaces what the outer ones set.
    for (const auto& tag : m_openTags)
        tag->ApplyStyle(run);
}

void HtmlDocument::MeasureDefault(const std::string& text, int& width, int& height)
{
    if (CurrentDisplay) {
        CurrentDisplay->SetFont(defaultFontName, defaultFontSize, 0);
        if (CurrentDisplay->MeasureText(text, width, height))
            return;
    }
    // No font to ask: the estimate the line builder uses.
    HtmlLine line(0, 0);
    HtmlItem run;
    run.text = text;
    run.size = defaultFontSize;
    line.items.push_back(run);
    line.Measure(true);
    width = line.items.front().width;
    height = line.items.front().height;
}

int HtmlDocument::RootFontSize() const { return m_rootStyle ? m_rootStyle->GetSize() : defaultFontSize; }

void HtmlDocument::OpenTag(std::string_view tag)
{
    for (const auto& handler : m_handlers) {
        if (!handler->Match(tag))
            continue;
        // The handler itself stays in the list for later tags; the stack gets a clone. An element
        // beyond the depth limit is not kept, so its closing tag can close a matching element
        // further out.
        if (handler->IsContainer() && m_openTags.size() < static_cast<std::size_t>(kMaxOpenTags))
            m_openTags.push_back(handler->Clone());
        return;
    }
}

void HtmlDocument::CloseTag(std::string_view tag)
{
    // Searches from the innermost element and removes only the match: elements opened inside it
    // stay open. A closing tag without a match is ignored.
    for (std::size_t i = m_openTags.size(); i-- > 0;) {
        if (!m_openTags[i]->Match(tag))
            continue;
        std::unique_ptr<HtmlTag> closed = std::move(m_openTags[i]);
        m_openTags.erase(m_openTags.begin() + static_cast<std::ptrdiff_t>(i));
        closed->Discard();
        return;
    }
}
