#pragma once

// Reference counting for the engine's objects and an owning handle for the caller's side.

#include <atomic>
#include <cstdint>
#include <utility>

namespace ocr_engine {

template <class Interface>
class RefObject : public Interface {
 public:
  int32_t addRef() override { return ++count_; }
  int32_t release() override {
    const int32_t left = --count_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~RefObject() = default;

 private:
  std::atomic<int32_t> count_{1};
};

// Holds one reference; `out()` receives an object handed out through an out pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* adopted) : object_(adopted) {}
  Ref(const Ref& other) : object_(other.object_) {
    if (object_ != nullptr) object_->addRef();
  }
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() { reset(); }

  void reset() {
    if (object_ != nullptr) std::exchange(object_, nullptr)->release();
  }
  T** out() {
    reset();
    return &object_;
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Hands the reference to an out pointer.
  void giveTo(T** target) {
    *target = object_;
    if (object_ != nullptr) object_->addRef();
  }

 private:
  T* object_ = nullptr;
};

}  // namespace ocr_engine
