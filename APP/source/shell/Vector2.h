#pragma once
// A pair of values, x then y: the value type of the keyframe track (Vector2<float>).

template <typename T>
struct Vector2 {
    T x {};
    T y {};

    friend bool operator==(const Vector2&, const Vector2&) = default;
    friend Vector2 operator+(const Vector2& a, const Vector2& b) { return { a.x + b.x, a.y + b.y }; }
    friend Vector2 operator-(const Vector2& a, const Vector2& b) { return { a.x - b.x, a.y - b.y }; }
    friend Vector2 operator*(const Vector2& a, T factor) { return { a.x * factor, a.y * factor }; }
};
