#pragma once
// A keyframe track seen through text: keys of a time and a value, read and written as text, and the
// value interpolated at any time. KeyFrameSet implements it for one value type.
#include <memory>
#include <string>

class BaseKeyFrameSet {
public:
    virtual ~BaseKeyFrameSet() = default;

    // A new track with the same interpolation mode and a copy of every key.
    virtual std::unique_ptr<BaseKeyFrameSet> Clone() const = 0;
    virtual void Clear() = 0;
    // Stores a key whose value is read from the front of the text (unreadable components are 0).
    virtual void SetKeyFromText(float time, const std::string& text) = 0;
    // Removes the key of exactly that time; false when there is none.
    virtual bool RemoveKey(float time) = 0;
    // The value at the time, as text.
    virtual std::string GetValueText(float time) = 0;
    // The time and value text of key number index; an index outside the keys gives time 0 and an
    // empty text.
    virtual std::string GetKeyText(int index, float& time) const = 0;
    virtual int GetKeyCount() const = 0;
    // The time of the last key; 0 for an empty track.
    virtual float GetLastTime() const = 0;
};
