#pragma once
// A time-ordered list of keys (a time and a value each) that yields an interpolated value for any
// time: stepped (mode 0), linear (mode 1, a new track's) or Catmull-Rom (any other mode). Keys have
// strictly increasing times; a key at a time already present replaces that key. Made for
// Vector2<float> (the unlisted-stock intraday chart's track); not thread-safe.
#include "shell/BaseKeyFrameSet.h"
#include "shell/Vector2.h"

#include <cstddef>
#include <vector>

template <typename T>
class KeyFrameSet : public BaseKeyFrameSet {
public:
    struct Key {
        float time { 0 };
        T value {};
    };

    void AddKey(const Key& key);
    // The value at time t. Repeated calls at non-decreasing times resume the search where the last
    // one ended; the result never depends on that.
    T Evaluate(float t);

    int GetInterpolationMode() const { return m_interpolationMode; }
    void SetInterpolationMode(int mode) { m_interpolationMode = mode; }

    std::unique_ptr<BaseKeyFrameSet> Clone() const override;
    void Clear() override;
    void SetKeyFromText(float time, const std::string& text) override;
    bool RemoveKey(float time) override;
    std::string GetValueText(float time) override;
    std::string GetKeyText(int index, float& time) const override;
    int GetKeyCount() const override { return static_cast<int>(m_keys.size()); }
    float GetLastTime() const override { return m_keys.empty() ? 0.0f : m_keys.back().time; }

private:
    int m_interpolationMode { 1 };
    std::vector<Key> m_keys;
    size_t m_cursor { 0 }; // the key before the interval last found: where the next search starts
};

extern template class KeyFrameSet<Vector2<float>>;
