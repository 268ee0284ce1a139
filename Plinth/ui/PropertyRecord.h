#pragma once
// A typed, named setting of a control as it travels between the control, its layout file and the
// program. The value is held twice: in the field of its type and as a text form, which the XML
// layout stores for the simple types and which every conversion between types goes through.

#include "Plinth/display/ColorF.h"
#include "Plinth/display/ImageProperty.h"
#include "Plinth/display/TextStyle.h"

#include <cstdint>
#include <string>
#include <vector>

class PackedReader;
class PackedWriter;
class TreeNode;

// A choice among named options, written as the name of the selected one.
struct PropertyChoice {
    // Position of the first option equal to the text (byte for byte), or -1.
    int IndexOf(const std::string& text) const;

    int selected { -1 };
    std::vector<std::string> options;
};

class PropertyRecord {
public:
    enum : int {
        TypeInt = 0,
        TypeFloat = 1,
        TypeBool = 2,
        TypeString = 3,
        TypeStringList = 4,
        TypeChoice = 5,
        TypeColor = 6,
        TypeTextStyle = 7,
        TypeImage = 8,
        // A string everywhere but in the packed form, where it is stored relative to the layout.
        TypeFileName = 9,
    };

    // An int record with an empty key and the value 0.
    PropertyRecord();
    PropertyRecord(std::string key, int value);
    PropertyRecord(std::string key, float value);
    PropertyRecord(std::string key, bool value);
    PropertyRecord(std::string key, std::string value);
    PropertyRecord(std::string key, const char* value);
    PropertyRecord(std::string key, std::vector<std::string> value);
    PropertyRecord(std::string key, PropertyChoice value);
    PropertyRecord(std::string key, const ColorF& value);
    PropertyRecord(std::string key, const TextStyle& value);
    PropertyRecord(std::string key, const ImageProperty& value);
    // Stores the text under the given type and parses it.
    PropertyRecord(std::string key, std::string text, int type);

    PropertyRecord(const PropertyRecord&) = default;
    PropertyRecord(PropertyRecord&&) noexcept = default;
    PropertyRecord& operator=(const PropertyRecord&) = default;
    PropertyRecord& operator=(PropertyRecord&&) noexcept = default;

    // Rewrites the text from the value.
    void FormatText();
    // Rewrites the value from the text (text that does not fit leaves the value), then the text
    // from the value.
    void ParseText();
    // Gives an image whose picture has an alpha channel alpha blending.
    void RefreshImageBlend();

    // The packed form: key, type, value. False when the bytes end inside the record.
    bool ReadBinary(PackedReader& in);
    // The value alone, of the record's type, and the text formatted from it.
    bool ReadBinaryValue(PackedReader& in);
    void WriteBinary(PackedWriter& out) const;

    // The XML form, read by this record's own type: child elements for text styles and images,
    // the element's text for every other type. A picture named by the element that cannot be
    // loaded (or whose name a layout may not give) is left out and its name put in missingPicture.
    void ReadXml(TreeNode& element, std::string* missingPicture = nullptr);
    void WriteXml(TreeNode& element) const;

    std::string key;
    std::string text;
    int type { TypeInt };
    float floatValue { 0.0f };
    int intValue { 0 };
    bool boolValue { false };
    ColorF colorValue { 0.0f, 0.0f, 0.0f, 1.0f };
    std::string stringValue;
    std::vector<std::string> stringList;
    PropertyChoice choice;
    TextStyle textStyle;
    ImageProperty image;
    // The picture a layout file named for the image that could not be read (the image then has no
    // bitmap); empty otherwise. The screen check reports it as a picture not drawn.
    std::string unreadPicture;
};

// 0xAABBGGRR with each component times 255 truncated and not clamped, so that a component above 1
// spills into the next byte: the text and XML forms of colours.
std::uint32_t PackColorTruncated(const ColorF& colour);
ColorF UnpackColor(std::uint32_t packed);

// The picture of a layout's file name through the current image cache; null when the name is not
// one a layout may give (with the archive mounted, an archive entry or a user-folder file) or the
// picture cannot be read.
class Bitmap;
Bitmap* LoadLayoutPicture(const std::string& name);
// The name a layout stores for a picture: its path relative to the current folder.
std::string LayoutPictureName(const Bitmap* bitmap);
