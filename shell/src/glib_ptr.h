#pragma once

#include <glib-object.h>

#include <memory>
#include <utility>

namespace kelpmill {

/// Owns one reference to a GObject. `adopt` takes a reference the caller already holds
/// (a constructor's floating-free return value); `retain` adds one of its own.
template <typename T> class GRef {
public:
  GRef() = default;
  static GRef adopt(T* object) { return GRef(object); }
  static GRef retain(T* object) {
    if (object != nullptr)
      g_object_ref(object);
    return GRef(object);
  }

  GRef(const GRef& other) : object_(other.object_) {
    if (object_ != nullptr)
      g_object_ref(object_);
  }
  GRef(GRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GRef& operator=(GRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~GRef() {
    if (object_ != nullptr)
      g_object_unref(object_);
  }

  [[nodiscard]] T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

private:
  explicit GRef(T* object) : object_(object) {}
  T* object_ = nullptr;
};

namespace detail {
struct GFreeDeleter {
  void operator()(void* pointer) const { g_free(pointer); }
};
struct GBytesDeleter {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
struct GErrorDeleter {
  void operator()(GError* error) const { g_error_free(error); }
};
} // namespace detail

/// A string or block allocated by GLib and released with g_free.
using GCharPtr = std::unique_ptr<char, detail::GFreeDeleter>;
/// A GBytes buffer released with g_bytes_unref.
using GBytesPtr = std::unique_ptr<GBytes, detail::GBytesDeleter>;
/// A GError released with g_error_free.
using GErrorPtr = std::unique_ptr<GError, detail::GErrorDeleter>;

} // namespace kelpmill
