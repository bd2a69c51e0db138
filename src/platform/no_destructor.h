#pragma once
// NoDestructor<T>: a T that is constructed in place and never destroyed.
//
// For the function-local statics that other static objects still use while
// the process ends: a static is destroyed in the reverse order of its
// construction, so one built on first use (after the program's own statics)
// would be gone before they are. A NoDestructor stays usable until the
// process is gone; its memory is reclaimed with the process.
//
//   Storage& diskStorage() {
//     static NoDestructor<DiskStorage> storage;
//     return *storage;
//   }

#include <new>
#include <utility>

namespace quillon {

template <typename T>
class NoDestructor {
 public:
  template <typename... Args>
  explicit NoDestructor(Args&&... args) {
    ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
  }
  ~NoDestructor() = default;
  NoDestructor(const NoDestructor&) = delete;
  NoDestructor& operator=(const NoDestructor&) = delete;

  T* get() { return std::launder(reinterpret_cast<T*>(storage_)); }
  T& operator*() { return *get(); }
  T* operator->() { return get(); }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace quillon
