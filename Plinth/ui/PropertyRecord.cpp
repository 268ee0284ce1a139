#include "Plinth/ui/PropertyRecord.h"

#include "Plinth/base/FilePath.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/display/TextLines.h"
#include "Plinth/ui/PackedLayoutIO.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Scanners in the manner of the C formatted input: leading white space skipped, false when no
// number starts there; the cursor moves past what was read.
void SkipSpace(const char*& p)
{
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
}

bool ScanInt(const char*& p, int& value)
{
    SkipSpace(p);
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(p, &end, 10);
    if (end == p)
        return false;
    p = end;
    value = v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
    return true;
}

bool ScanHex(const char*& p, std::uint64_t& value)
{
    SkipSpace(p);
    char* end = nullptr;
    const unsigned long long v = std::strtoull(p, &end, 16);
    if (end == p)
        return false;
    p = end;
    value = v;
    return true;
}

bool ScanHex32(const char*& p, std::uint32_t& value)
{
    std::uint64_t wide = 0;
    if (!ScanHex(p, wide))
        return false;
    value = static_cast<std::uint32_t>(wide);
    return true;
}

bool ScanFloat(const char*& p, float& value)
{
    SkipSpace(p);
    char* end = nullptr;
    const float v = std::strtof(p, &end);
    if (end == p)
        return false;
    p = end;
    value = v;
    return true;
}

// The first blank-separated word; empty when the text has none.
std::string FirstWord(const std::string& text)
{
    const char* p = text.c_str();
    SkipSpace(p);
    const char* start = p;
    while (*p && !std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return std::string(start, p);
}

// The single-precision nudge that the text forms of floats carry.
float Nudged(float value) { return value + 0.0000005f; }

std::string Printf(const char* format, double value)
{
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (n < 0)
        return {};
    if (static_cast<std::size_t>(n) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

std::string Hex(std::uint64_t value, bool eightDigits = false)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, eightDigits ? "%08llx" : "%llx", static_cast<unsigned long long>(value));
    return buffer;
}

// A component times 255, truncated toward zero, kept inside what 64 bits hold.
std::int64_t Scaled(float component)
{
    const double v = static_cast<double>(component) * 255.0;
    if (!(v == v))
        return 0;
    if (v > 1e15)
        return static_cast<std::int64_t>(1e15);
    if (v < -1e15)
        return static_cast<std::int64_t>(-1e15);
    return static_cast<std::int64_t>(v);
}

// Rotation in whole degrees (truncated, the remainder of 360 keeping its sign) in bits 18-31.
std::int32_t PackImageWord(const ImageProperty& image)
{
    std::uint32_t word = (image.stretch ? 2u : 0u) | (image.additive ? 4u : 0u);
    word |= (static_cast<std::uint32_t>(Scaled(image.color.a)) & 0xFFu) << 8;
    word |= (static_cast<std::uint32_t>(image.flip) & 3u) << 16;
    const double rotation = static_cast<double>(image.rotation);
    const int whole = std::isfinite(rotation) ? static_cast<int>(std::fmod(rotation, 360.0)) : 0;
    word |= static_cast<std::uint32_t>(whole) << 18;
    return static_cast<std::int32_t>(word);
}

void UnpackImageWord(std::int32_t word, ImageProperty& image)
{
    image.stretch = (word & 2) != 0;
    image.additive = (word & 4) != 0;
    image.color.a = static_cast<float>((word >> 8) & 0xFF) / 255.0f;
    image.flip = (word >> 16) & 3;
    image.rotation = static_cast<float>(word >> 18);
}

std::string ChildText(TreeNode& element, const char* name, bool& present)
{
    TreeNode* child = element.FindChild(name);
    present = child != nullptr;
    return child ? child->value : std::string();
}

void AddChild(TreeNode& element, const char* name, std::string value)
{
    TreeNode& child = element.children.emplace_back();
    child.name = name;
    child.value = std::move(value);
}

} // namespace

int PropertyChoice::IndexOf(const std::string& text) const
{
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

std::uint32_t PackColorTruncated(const ColorF& colour)
{
    // Unsigned, so that components far out of range wrap into the low 32 bits as the packed form
    // keeps them rather than overflowing.
    const auto bits = [](float component) { return static_cast<std::uint64_t>(Scaled(component)); };
    const std::uint64_t packed = bits(colour.r) + (bits(colour.g) << 8) + (bits(colour.b) << 16) + (bits(colour.a) << 24);
    return static_cast<std::uint32_t>(packed);
}

ColorF UnpackColor(std::uint32_t packed)
{
    ColorF colour;
    colour.FromRGBA(packed);
    return colour;
}

namespace {

// With the archive mounted, a layout names an archive entry (from the layout's folder, which ".."
// may leave for another folder of the archive) or a file of the user folder, never a real file
// that an archive miss would fall through to. Before, its pictures are relative names beside it.
bool IsLayoutPictureName(const std::string& name)
{
    auto* archive = dynamic_cast<ZipFileSystem*>(GetFileSystem());
    if (!archive || archive->Entries().empty())
        return IsDocumentName(name);
    if (name.empty() || name.find('\0') != std::string::npos)
        return false;
    return archive->IsArchiveEntry(name) || archive->IsUserFolderFile(name);
}

} // namespace

Bitmap* LoadLayoutPicture(const std::string& name)
{
    if (!CurrentImageCache || !IsLayoutPictureName(name))
        return nullptr;
    return CurrentImageCache->GetImage(name);
}

std::string LayoutPictureName(const Bitmap* bitmap)
{
    if (!bitmap || bitmap->GetPath().empty())
        return {};
    return MakeRelativePath(bitmap->GetPath());
}

PropertyRecord::PropertyRecord()
{
    FormatText();
}

PropertyRecord::PropertyRecord(std::string key, int value)
    : key(std::move(key)), type(TypeInt), intValue(value)
{
    FormatText();
}

PropertyRecord::PropertyRecord(std::string key, float value)
    : key(std::move(key)), type(TypeFloat), floatValue(value)
{
    FormatText();
}

PropertyRecord::PropertyRecord(std::string key, bool value)
    : key(std::move(key)), type(TypeBool), boolValue(value)
{
    FormatText();
}

PropertyRecord::PropertyRecord(std::string key, std::string value)
    : key(std::move(key)), type(TypeString), stringValue(std::move(value))
{
    FormatText();
}

PropertyRecord::PropertyRecord(std::string key, const char* value)
    : PropertyRecord(std::move(key), std::string(value ? value : ""))
{
}

PropertyRecord::PropertyRecord(std::string key, std::vector<std::string> value)
    : key(std::move(key)), type(TypeStringList), stringList(std::move(value))
{
    FormatText();
}

PropertyRecord::PropertyRecord(std::string key, PropertyChoice value)
    : key(std::move(key)), type(TypeChoice), choice(std::move(value))
{
    FormatText();
}

PropertyRecord::PropertyRecord(std::string key, const ColorF& value)
    : key(std::move(key)), type(TypeColor), colorValue(value)
{
    FormatText();
}

PropertyRecord::PropertyRecord(std::string key, const TextStyle& value)
    : key(std::move(key)), type(TypeTextStyle), textStyle(value)
{
    FormatText();
}

PropertyRecord::PropertyRecord(std::string key, const ImageProperty& value)
    : key(std::move(key)), type(TypeImage), image(value)
{
    FormatText();
    RefreshImageBlend();
}

PropertyRecord::PropertyRecord(std::string key, std::string text, int type)
    : key(std::move(key)), text(std::move(text)), type(type)
{
    ParseText();
}

void PropertyRecord::FormatText()
{
    switch (type) {
    case -1:
        return;
    case TypeInt:
        text = std::to_string(intValue);
        return;
    case TypeFloat:
        text = Printf("%f", static_cast<double>(Nudged(floatValue)));
        return;
    case TypeBool:
        text = boolValue ? "true" : "false";
        return;
    case TypeString:
    case TypeFileName:
        text = stringValue;
        return;
    case TypeStringList:
        TextLines(stringList).Join(text, false);
        return;
    case TypeChoice:
        text = choice.selected >= 0 && static_cast<std::size_t>(choice.selected) < choice.options.size()
            ? choice.options[static_cast<std::size_t>(choice.selected)]
            : std::string();
        return;
    case TypeColor:
        text = Hex(PackColorTruncated(colorValue));
        return;
    case TypeTextStyle: {
        std::string name = textStyle.fontName;
        for (char& c : name) {
            if (c == ' ')
                c = '%';
        }
        text = name + ' ' + std::to_string(textStyle.size) + ' ' + Hex(PackColorTruncated(textStyle.textColor)) + ' '
            + Hex(PackColorTruncated(textStyle.shadowColor)) + ' ' + Hex(static_cast<std::uint32_t>(PackStyleFlags(textStyle)));
        return;
    }
    case TypeImage: {
        const int flags = (image.additive ? 4 : 0) + (image.stretch ? 2 : 0);
        text = Printf("%f", static_cast<double>(Nudged(image.u))) + ' ' + Printf("%f", static_cast<double>(Nudged(image.v)))
            + ' ' + Printf("%f", static_cast<double>(Nudged(image.width))) + ' '
            + Printf("%f", static_cast<double>(Nudged(image.height))) + ' ' + Hex(static_cast<std::uint32_t>(flags)) + ' '
            + Hex(ColorF::ToPackedRGBA(image.color)) + ' ' + Hex(reinterpret_cast<std::uintptr_t>(image.bitmap)) + ' '
            + std::to_string(image.flip & 3) + ' ' + Printf("%.2f", static_cast<double>(image.rotation));
        return;
    }
    default:
        text.clear();
        return;
    }
}

void PropertyRecord::ParseText()
{
    const char* p = text.c_str();
    switch (type) {
    case -1:
        return;
    case TypeInt:
        ScanInt(p, intValue);
        break;
    case TypeFloat:
        ScanFloat(p, floatValue);
        break;
    case TypeBool: {
        const std::string word = FirstWord(text);
        if (!word.empty())
            boolValue = word == "true";
        break;
    }
    case TypeString:
    case TypeFileName:
        stringValue = text;
        break;
    case TypeStringList: {
        TextLines lines;
        lines.Split(text, false);
        stringList = std::move(lines.Lines());
        break;
    }
    case TypeChoice: {
        const std::string word = FirstWord(text);
        if (!word.empty())
            choice.selected = choice.IndexOf(word);
        break;
    }
    case TypeColor: {
        std::uint32_t packed = 0;
        if (ScanHex32(p, packed))
            colorValue = UnpackColor(packed);
        break;
    }
    case TypeTextStyle: {
        if (text.empty())
            break;
        const std::size_t blank = text.find(' ');
        if (blank == std::string::npos)
            break;
        std::string name = text.substr(0, blank);
        const char* numbers = text.c_str() + blank + 1;
        int size = 0;
        std::uint32_t colour = 0, shadow = 0, flags = 0;
        if (!ScanInt(numbers, size) || !ScanHex32(numbers, colour) || !ScanHex32(numbers, shadow) || !ScanHex32(numbers, flags))
            break;
        for (char& c : name) {
            if (c == '%')
                c = ' ';
        }
        textStyle.fontName = std::move(name);
        textStyle.size = size;
        textStyle.textColor = UnpackColor(colour);
        textStyle.shadowColor = UnpackColor(shadow);
        UnpackStyleFlags(static_cast<int>(flags), textStyle);
        break;
    }
    case TypeImage: {
        float u = 0, v = 0, w = 0, h = 0, rotation = 0;
        std::uint32_t flags = 0, colour = 0;
        std::uint64_t address = 0;
        int flip = 0;
        if (!ScanFloat(p, u) || !ScanFloat(p, v) || !ScanFloat(p, w) || !ScanFloat(p, h) || !ScanHex32(p, flags)
            || !ScanHex32(p, colour) || !ScanHex(p, address) || !ScanInt(p, flip) || !ScanFloat(p, rotation))
            break;
        image.u = u;
        image.v = v;
        image.width = w;
        image.height = h;
        image.stretch = (flags & 2) != 0;
        image.additive = (flags & 4) != 0;
        image.color.FromRGBA(colour);
        // The address is only ever one this program formatted: files never carry image texts.
        image.bitmap = reinterpret_cast<Bitmap*>(static_cast<std::uintptr_t>(address));
        image.flip = flip & 3;
        image.rotation = rotation;
        RefreshImageBlend();
        break;
    }
    default:
        return;
    }
    FormatText();
}

void PropertyRecord::RefreshImageBlend()
{
    if (type == TypeImage && image.bitmap && image.bitmap->GetFormat() == Bitmap::FormatRGBA)
        image.bitmap->SetBlendMode(1);
}

bool PropertyRecord::ReadBinary(PackedReader& in)
{
    if (!in.ReadBinaryString(key) || !in.ReadInt32(type))
        return false;
    return ReadBinaryValue(in);
}

bool PropertyRecord::ReadBinaryValue(PackedReader& in)
{
    switch (type) {
    case TypeInt:
        if (!in.ReadInt32(intValue))
            return false;
        break;
    case TypeFloat:
        if (!in.ReadFloat(floatValue))
            return false;
        break;
    case TypeBool: {
        std::int32_t value = 0;
        if (!in.ReadInt32(value))
            return false;
        boolValue = value != 0;
        break;
    }
    case TypeString:
    case TypeFileName:
        if (!in.ReadBinaryString(stringValue))
            return false;
        break;
    case TypeStringList:
        if (!in.ReadBinaryStringList(stringList))
            return false;
        break;
    case TypeChoice:
        if (!in.ReadBinaryStringList(choice.options) || !in.ReadInt32(choice.selected))
            return false;
        break;
    case TypeColor:
        if (!in.ReadFloat(colorValue.r) || !in.ReadFloat(colorValue.g) || !in.ReadFloat(colorValue.b) || !in.ReadFloat(colorValue.a))
            return false;
        break;
    case TypeTextStyle: {
        ColorF& c = textStyle.textColor;
        ColorF& s = textStyle.shadowColor;
        std::int32_t flags = 0;
        if (!in.ReadBinaryString(textStyle.fontName) || !in.ReadInt32(textStyle.size) || !in.ReadFloat(c.r) || !in.ReadFloat(c.g)
            || !in.ReadFloat(c.b) || !in.ReadFloat(c.a) || !in.ReadFloat(s.r) || !in.ReadFloat(s.g) || !in.ReadFloat(s.b)
            || !in.ReadFloat(s.a) || !in.ReadInt32(flags))
            return false;
        UnpackStyleFlags(flags, textStyle);
        break;
    }
    case TypeImage: {
        std::int32_t word = 0;
        std::string name;
        if (!in.ReadFloat(image.u) || !in.ReadFloat(image.v) || !in.ReadFloat(image.width) || !in.ReadFloat(image.height)
            || !in.ReadInt32(word) || !in.ReadBinaryString(name))
            return false;
        UnpackImageWord(word, image);
        image.bitmap = name.empty() ? nullptr : LoadLayoutPicture(name);
        unreadPicture = image.bitmap ? std::string() : name;
        RefreshImageBlend();
        break;
    }
    default:
        break;
    }
    FormatText();
    return true;
}

void PropertyRecord::WriteBinary(PackedWriter& out) const
{
    out.WriteBinaryString(key);
    out.WriteInt32(type == TypeFileName ? TypeString : type);
    switch (type) {
    case TypeInt:
        out.WriteInt32(intValue);
        break;
    case TypeFloat:
        out.WriteFloat(floatValue);
        break;
    case TypeBool:
        out.WriteInt32(boolValue ? 1 : 0);
        break;
    case TypeString:
        out.WriteBinaryString(stringValue);
        break;
    case TypeFileName:
        out.WriteBinaryString(stringValue.empty() ? std::string() : MakeRelativePath(stringValue));
        break;
    case TypeStringList:
        out.WriteBinaryStringList(stringList);
        break;
    case TypeChoice:
        out.WriteBinaryStringList(choice.options);
        out.WriteInt32(choice.selected);
        break;
    case TypeColor:
        out.WriteFloat(colorValue.r);
        out.WriteFloat(colorValue.g);
        out.WriteFloat(colorValue.b);
        out.WriteFloat(colorValue.a);
        break;
    case TypeTextStyle: {
        const ColorF& c = textStyle.textColor;
        const ColorF& s = textStyle.shadowColor;
        out.WriteBinaryString(textStyle.fontName);
        out.WriteInt32(textStyle.size);
        for (float f : { c.r, c.g, c.b, c.a, s.r, s.g, s.b, s.a })
            out.WriteFloat(f);
        out.WriteInt32(PackStyleFlags(textStyle));
        break;
    }
    case TypeImage:
        out.WriteFloat(image.u);
        out.WriteFloat(image.v);
        out.WriteFloat(image.width);
        out.WriteFloat(image.height);
        out.WriteInt32(PackImageWord(image));
        out.WriteBinaryString(LayoutPictureName(image.bitmap));
        break;
    default:
        break;
    }
}

void PropertyRecord::ReadXml(TreeNode& element, std::string* missingPicture)
{
    bool present = false;
    if (type == TypeImage) {
        ImageProperty read;
        const std::string name = ChildText(element, "Bitmap", present);
        if (!name.empty()) {
            read.bitmap = LoadLayoutPicture(name);
            if (!read.bitmap && CurrentImageCache && missingPicture)
                *missingPicture = name;
        }
        unreadPicture = read.bitmap ? std::string() : name;
        std::string uv = ChildText(element, "UV", present);
        if (present) {
            uv = ExtractFloat(uv, read.u);
            uv = ExtractFloat(uv, read.v);
            uv = ExtractFloat(uv, read.width);
            ExtractFloat(uv, read.height);
        }
        ParseLeadingBool(ChildText(element, "Stretch", present), read.stretch);
        ParseLeadingBool(ChildText(element, "Brightness", present), read.additive);
        int transparency = 0;
        ExtractInt(ChildText(element, "Transparency", present), transparency);
        read.color.a = 1.0f - static_cast<float>(transparency) / 255.0f;
        const std::string colour = ChildText(element, "Color", present);
        if (present) {
            unsigned packed = 0;
            ParseLeadingUInt(colour, packed);
            read.color.FromRGBA(packed);
        }
        ExtractInt(ChildText(element, "Flip", present), read.flip);
        ExtractFloat(ChildText(element, "Rotation", present), read.rotation);
        image = read;
        RefreshImageBlend();
        FormatText();
        return;
    }
    if (type == TypeTextStyle) {
        TextStyle read;
        read.fontName = ChildText(element, "Name", present);
        read.size = 12;
        ExtractInt(ChildText(element, "Size", present), read.size);
        std::uint32_t packed = 0xFFFFFFFF;
        std::string hex = ChildText(element, "Color", present);
        const char* p = hex.c_str();
        ScanHex32(p, packed);
        read.textColor = UnpackColor(packed);
        packed = 0xFF000000;
        hex = ChildText(element, "ShadowColor", present);
        p = hex.c_str();
        ScanHex32(p, packed);
        read.shadowColor = UnpackColor(packed);
        packed = 0;
        hex = ChildText(element, "Flags", present);
        p = hex.c_str();
        ScanHex32(p, packed);
        UnpackStyleFlags(static_cast<int>(packed), read);
        textStyle = read;
        FormatText();
        return;
    }
    text = element.value;
    ParseText();
}

void PropertyRecord::WriteXml(TreeNode& element) const
{
    if (type == TypeImage) {
        AddChild(element, "Bitmap", LayoutPictureName(image.bitmap));
        std::string uv;
        AppendFloatWithSpace(uv, image.u);
        AppendFloatWithSpace(uv, image.v);
        AppendFloatWithSpace(uv, image.width);
        AppendFloatWithSpace(uv, image.height);
        AddChild(element, "UV", uv);
        std::string value;
        AppendBoolText(value, image.stretch);
        AddChild(element, "Stretch", value);
        value.clear();
        AppendBoolText(value, image.additive);
        AddChild(element, "Brightness", value);
        value.clear();
        AppendUIntWithSpace(value, ColorF::ToPackedRGBA(image.color));
        AddChild(element, "Color", value);
        value.clear();
        AppendSignedIntWithSpace(value, image.flip);
        AddChild(element, "Flip", value);
        value.clear();
        AppendFloatWithSpace(value, image.rotation);
        AddChild(element, "Rotation", value);
        return;
    }
    if (type == TypeTextStyle) {
        AddChild(element, "Name", textStyle.fontName);
        AddChild(element, "Size", std::to_string(textStyle.size));
        AddChild(element, "Color", Hex(PackColorTruncated(textStyle.textColor), true));
        AddChild(element, "ShadowColor", Hex(PackColorTruncated(textStyle.shadowColor), true));
        AddChild(element, "Flags", Hex(static_cast<std::uint32_t>(PackStyleFlags(textStyle))));
        return;
    }
    element.value = text;
}
