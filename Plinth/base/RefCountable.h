#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

// Base of every object that several owners or threads share. The creator holds the first
// reference; the object deletes itself when the last one is released.
class RefCountable {
public:
    RefCountable() = default;
    // A copy is a new object with its own single reference.
    RefCountable(const RefCountable&) { }
    RefCountable& operator=(const RefCountable&) { return *this; }
    virtual ~RefCountable() = default;

    // Takes a reference unless the object is already on its way out (count 0); false then.
    bool TryAddRef()
    {
        int count = m_refCount.load(std::memory_order_relaxed);
        while (count > 0) {
            if (m_refCount.compare_exchange_weak(count, count + 1, std::memory_order_acquire, std::memory_order_relaxed))
                return true;
        }
        return false;
    }

    // Gives one reference back; the last one deletes the object on the calling thread.
    void Release()
    {
        if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

    int GetRefCount() const { return m_refCount.load(std::memory_order_relaxed); }

private:
    std::atomic<int> m_refCount { 1 };
};

// Holds one counted reference of a RefCountable. References are taken only while the object's
// count is above 0, so a holder built from a dying object stays empty.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) { }
    explicit RefPtr(T* object) { Take(object); }
    RefPtr(const RefPtr& other) { Take(other.m_object); }
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) { }
    template <typename U>
    RefPtr(const RefPtr<U>& other) { Take(other.Get()); }
    ~RefPtr() { Reset(); }

    // Takes over the creator's reference instead of adding one.
    static RefPtr Adopt(T* object)
    {
        RefPtr holder;
        holder.m_object = object;
        return holder;
    }

    RefPtr& operator=(const RefPtr& other)
    {
        Assign(other.m_object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(std::nullptr_t)
    {
        Reset();
        return *this;
    }

    // Holding the same object again changes nothing; otherwise the old reference goes first.
    void Assign(T* object)
    {
        if (object == m_object)
            return;
        Reset();
        Take(object);
    }

    void Reset()
    {
        if (T* object = std::exchange(m_object, nullptr))
            object->Release();
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& other) const { return m_object == other.m_object; }
    bool operator==(std::nullptr_t) const { return m_object == nullptr; }

private:
    void Take(T* object)
    {
        if (object && object->TryAddRef())
            m_object = object;
    }

    T* m_object { nullptr };
};
