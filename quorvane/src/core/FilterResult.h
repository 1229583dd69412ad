#pragma once

#include <memory>

class AbstractFilter;
class FilterUiInterface;

// What a stage chain returns for a page; it can install itself in the host's user interface.
class FilterResult {
 public:
  using Ptr = std::shared_ptr<FilterResult>;

  virtual ~FilterResult() = default;
  virtual void updateUI(FilterUiInterface* ui) = 0;
  // The stage that produced the result; empty when none did (a file that failed to load).
  virtual std::shared_ptr<AbstractFilter> filter() = 0;
};
