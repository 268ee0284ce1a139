/*
 * Keeps keys sorted by time and interpolates between the two around a requested time. AddKey is
 * the one way in, also for keys given as text, so the strict order that Evaluate's search and
 * division rely on holds. Evaluate remembers its place in a cursor, which changes to the key
 * positions set back to 0.
 */
#include "shell/KeyFrameSet.h"

#include "shell/Vector2Text.h"

template <typename T>
void KeyFrameSet<T>::AddKey(const Key& key)
{
    for (size_t i = 0; i < m_keys.size(); ++i) {
        // Replacing a key moves no positions, so the cursor stays valid.
        if (m_keys[i].time == key.time) {
            m_keys[i] = key;
            return;
        }
        if (m_keys[i].time > key.time) {
            m_keys.insert(m_keys.begin() + static_cast<std::ptrdiff_t>(i), key);
            m_cursor = 0;
            return;
        }
    }
    m_keys.push_back(key);
    m_cursor = 0;
}

template <typename T>
T KeyFrameSet<T>::Evaluate(float t)
{
    if (m_keys.empty())
        return T {};
    // From the last key on its value holds; below this point some key is later than t, so the
    // search finds one.
    if (t >= m_keys.back().time)
        return m_keys.back().value;
    size_t next = m_cursor < m_keys.size() ? m_cursor : 0;
    // Time went backwards past the cursor, so the search starts over.
    if (m_keys[next].time > t)
        next = m_cursor = 0;
    while (next + 1 < m_keys.size() && t > m_keys[next].time)
        ++next;
    // The first key is already at or after t: its value holds before the track begins.
    if (next == 0)
        return m_keys.front().value;
    const size_t previous = next - 1;
    m_cursor = previous;
    const Key& k1 = m_keys[previous];
    const Key& k2 = m_keys[next];
    if (m_interpolationMode == 0)
        return k1.value;
    // Strictly increasing times keep the divisor above zero; keys at 2 and 4 with t at 3 give 0.5.
    const float u = (t - k1.time) / (k2.time - k1.time);
    if (m_interpolationMode == 1)
        return k1.value + (k2.value - k1.value) * u;
    // Uniform Catmull-Rom through k1 and k2; the end keys stand in for missing neighbours.
    const T& v0 = previous > 0 ? m_keys[previous - 1].value : k1.value;
    const T& v3 = next + 1 < m_keys.size() ? m_keys[next + 1].value : k2.value;
    // The weights sum to 1: at u = 0.5 they are -0.0625, 0.5625, 0.5625 and -0.0625.
    const float w0 = ((1.0f - 0.5f * u) * u - 0.5f) * u;
    const float w1 = (1.5f * u - 2.5f) * u * u + 1.0f;
    const float w2 = ((2.0f - 1.5f * u) * u + 0.5f) * u;
    const float w3 = (0.5f * u - 0.5f) * u * u;
    return v0 * w0 + k1.value * w1 + k2.value * w2 + v3 * w3;
}

template <typename T>
std::unique_ptr<BaseKeyFrameSet> KeyFrameSet<T>::Clone() const
{
    auto copy = std::make_unique<KeyFrameSet<T>>();
    copy->m_interpolationMode = m_interpolationMode;
    copy->m_keys.reserve(m_keys.size());
    copy->m_keys.assign(m_keys.begin(), m_keys.end());
    return copy;
}

template <typename T>
void KeyFrameSet<T>::Clear()
{
    m_keys.clear();
    m_cursor = 0;
}

template <typename T>
void KeyFrameSet<T>::SetKeyFromText(float time, const std::string& text)
{
    Key key { time, T {} };
    ExtractVector2f(text, key.value);
    AddKey(key);
}

template <typename T>
bool KeyFrameSet<T>::RemoveKey(float time)
{
    for (size_t i = 0; i < m_keys.size(); ++i) {
        // The match is exact, so a time that differs by rounding removes nothing.
        if (m_keys[i].time == time) {
            m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(i));
            m_cursor = 0;
            return true;
        }
    }
    return false;
}

template <typename T>
std::string KeyFrameSet<T>::GetValueText(float time)
{
    return AppendVector2fWithSpace({}, Evaluate(time));
}

template <typename T>
std::string KeyFrameSet<T>::GetKeyText(int index, float& time) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_keys.size()) {
        time = 0;
        return {};
    }
    time = m_keys[static_cast<size_t>(index)].time;
    return AppendVector2fWithSpace({}, m_keys[static_cast<size_t>(index)].value);
}

// The member bodies are visible only here, so another value type needs its own instantiation in
// this place.
template class KeyFrameSet<Vector2<float>>;
