/*
 * Fills media, category and daily-research records from JSON nodes, finding members by name
 * through the RecordFields readers. A member without a single value leaves its field unchanged, so
 * a record can be read again in place. A category also owns a list of views and two page counters,
 * which are reset together.
 */
#include "data/MediaRecords.h"

#include "data/RecordFields.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

#include <string>

void GameCenter::Media::ReadJson(TreeNode& node)
{
    ReadMember(node, "id", id);
    ReadMember(node, "title", title);
    ReadMember(node, "releaseTime", releaseTime);
    ReadMember(node, "mediaLink", mediaLink);
    ReadMember(node, "originalLink", originalLink);
    ReadMember(node, "point", point);
    ReadMember(node, "isBuy", isBuy);
    ReadMember(node, "type", type);
}

void GameCenter::InformationView::ReadJson(TreeNode& node)
{
    ReadMember(node, "id", id);
    ReadMember(node, "categoryId", categoryId);
    ReadMember(node, "title", title);
    ReadMember(node, "content", content);
    ReadMember(node, "lecturer", lecturer);
    ReadMember(node, "headshotImage", headshotImage);
    ReadMember(node, "videoThumbnail", videoThumbnail);
    ReadMember(node, "image", images[0]);
    // The first picture has no number in its name, so the loop starts at 1 and asks for "image1"
    // up to "image5".
    for (size_t i = 1; i < images.size(); ++i)
        ReadMember(node, "image" + std::to_string(i), images[i]);
    ReadMember(node, "mediaLink", mediaLink);
    ReadMember(node, "originalLink", originalLink);
    ReadMember(node, "startTime", startTime);
    ReadMember(node, "stocks", stocks);
    ReadMember(node, "type", type);
    ReadMember(node, "mediaType", mediaType);
    ReadMember(node, "point", point);
    // ReadMember has no overload for bool, so the text is fetched and parsed here; an absent
    // member keeps the earlier permission.
    if (const std::string* permission = MemberText(node, "isPermission"))
        ParseLeadingBool(*permission, isPermission);
}

GameCenter::InformationCategory::~InformationCategory()
{
    ClearViews();
}

void GameCenter::InformationCategory::ReadJson(TreeNode& node)
{
    ReadMember(node, "id", id);
    ReadMember(node, "name", name);
    // Any other text, even "true", gives false; an absent member keeps the initial true.
    ReadFlagMember(node, "commonFlag", "1", commonFlag);
}

void GameCenter::InformationCategory::ClearViews()
{
    views.Clear();
    // The counters go back to 0 with the items, because a page count left over from the old
    // listing would no longer match the empty list.
    loadedPage = 0;
    totalPage = 0;
}

void GameCenter::NorvaneDaily::ReadJson(TreeNode& node)
{
    ReadMember(node, "id", id);
    ReadMember(node, "researchTime", researchTime);
    ReadMember(node, "title", title);
    ReadMember(node, "link", link);
    ReadMember(node, "image", image);
    ReadMember(node, "tags", tags);
    ReadMember(node, "stocks", stocks);
}
