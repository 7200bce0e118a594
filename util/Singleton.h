// A plain object with one instance for the process, created on first use under a lock.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>

template <class T>
class Singleton {
public:
    static T& Instance() {
        // The instance pointer is read without the lock once set; creation takes it.
        T* p = instance_.load(std::memory_order_acquire);
        if (!p) {
            std::lock_guard lock(lock_);
            p = instance_.load(std::memory_order_relaxed);
            if (!p) {
                holder_ = std::make_unique<T>();
                p = holder_.get();
                instance_.store(p, std::memory_order_release);
            }
        }
        return *p;
    }

protected:
    Singleton() = default;

private:
    static inline std::atomic<T*> instance_{nullptr};
    static inline std::unique_ptr<T> holder_;
    static inline std::mutex lock_;
};
