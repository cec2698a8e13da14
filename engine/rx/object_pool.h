// ObjectPool<T>: a reuse queue for instances that are costly to make. Returned
// instances wait in FIFO order; Rent takes the oldest or makes a new one. T is
// usually a non-owning pointer or handle: the pool never destroys instances by
// itself, OnClear is where a subclass does.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace engine::rx {

template <class T>
class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // A subclass whose OnClear releases instances calls Dispose in its own
    // destructor; the base cannot reach the hooks from here.
    virtual ~ObjectPool() = default;

    // The oldest returned instance, else CreateInstance(); OnBeforeRent runs on
    // it. A disposed pool rents nothing and returns T{}.
    T Rent() {
        if (_disposed) return T{};
        T instance = _queue.empty() ? CreateInstance() : PopFront();
        OnBeforeRent(instance);
        return instance;
    }

    // Queues the instance for reuse after OnBeforeReturn. False on a disposed
    // pool: the instance was not taken, and the caller should destroy it.
    bool Return(T instance) {
        if (_disposed) return false;
        OnBeforeReturn(instance);
        _queue.push_back(std::move(instance));
        return true;
    }

    // Hands every waiting instance to OnClear, oldest first, and empties the queue.
    void Clear() {
        while (!_queue.empty()) {
            T instance = PopFront();
            OnClear(instance);
        }
    }

    // Clears and refuses all later rents and returns.
    void Dispose() {
        if (_disposed) return;
        Clear();
        _disposed = true;
    }

    bool isDisposed() const { return _disposed; }
    // Instances waiting in the pool.
    std::size_t count() const { return _queue.size(); }

protected:
    virtual T CreateInstance() = 0;
    virtual void OnBeforeRent(T& /*instance*/) {}
    virtual void OnBeforeReturn(T& /*instance*/) {}
    virtual void OnClear(T& /*instance*/) {}

private:
    T PopFront() {
        T instance = std::move(_queue.front());
        _queue.pop_front();
        return instance;
    }

    std::deque<T> _queue;
    bool _disposed = false;
};

}  // namespace engine::rx
