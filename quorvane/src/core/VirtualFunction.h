#pragma once

#include <utility>

// A callable interface that can cross a non-template boundary (a virtual sampling sink, say)
// without a heap-allocated std::function per call site.
template <typename R, typename... Args>
class VirtualFunction {
 public:
  virtual ~VirtualFunction() = default;
  virtual R operator()(Args... args) const = 0;
};

// Forwards every call to the callable it holds.
template <typename F, typename R, typename... Args>
class ProxyFunction final : public VirtualFunction<R, Args...> {
 public:
  explicit ProxyFunction(F function) : m_function(std::move(function)) {}

  R operator()(Args... args) const override { return m_function(std::forward<Args>(args)...); }

 private:
  F m_function;
};
