// A one-instance plain object, made with its default constructor on first use and
// kept for the whole run.
#pragma once

#include <memory>

template <class T>
class Singleton {
public:
    static T* Instance() {
        if (!_Instance) CreateInstance();
        return _Instance.get();
    }
    static void CreateInstance() {
        if (!_Instance) _Instance = std::make_unique<T>();
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> _Instance;
};
