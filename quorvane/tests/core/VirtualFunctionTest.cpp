#include <gtest/gtest.h>

#include <memory>

#include "core/VirtualFunction.h"

namespace {

int callTwice(const VirtualFunction<int, int>& f, int x) { return f(f(x)); }

TEST(VirtualFunction, ProxyForwardsCallsAndOwnsItsCallable) {
  auto counter = std::make_shared<int>(0);
  {
    auto lambda = [counter](int x) {
      ++*counter;
      return x * 3;
    };
    ProxyFunction<decltype(lambda), int, int> proxy(lambda);
    EXPECT_EQ(callTwice(proxy, 2), 18);
    EXPECT_EQ(*counter, 2);
    EXPECT_EQ(counter.use_count(), 3);
  }
  // Both the lambda and its copy inside the proxy are gone.
  EXPECT_EQ(counter.use_count(), 1);
}

}  // namespace
