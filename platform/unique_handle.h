#pragma once

#include <utility>

namespace vardeno {

// Owns one handle of the system and closes it when it goes. `Traits` gives the value that holds
// no handle, Invalid(), and Close(handle), which tells whether the close succeeded.
template <typename Traits>
class UniqueHandle {
 public:
  using Handle = decltype(Traits::Invalid());

  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() {
    if (Valid()) {
      Traits::Close(handle_);
    }
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle Get() const { return handle_; }
  bool Valid() const { return handle_ != Traits::Invalid(); }
  // Closes now, so that a failure to close (a delayed write error) can be seen.
  bool Close() { return Traits::Close(std::exchange(handle_, Traits::Invalid())); }
  // Hands the handle over, no longer closed here.
  Handle Release() { return std::exchange(handle_, Traits::Invalid()); }

 private:
  Handle handle_;
};

}  // namespace vardeno
