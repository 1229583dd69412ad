#pragma once

#include <memory>

// A call packaged as an object, for work handed between threads.
template <typename Result, typename... Args>
class AbstractCommand {
 public:
  using Ptr = std::shared_ptr<AbstractCommand>;

  virtual ~AbstractCommand() = default;
  virtual Result operator()(Args... args) = 0;
};
