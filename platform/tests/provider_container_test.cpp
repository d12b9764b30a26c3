/*
 * Exercises a container's handling of shared values: the first read builds one, later reads return
 * the same pointer, dispose runs its callbacks and forces a rebuild, and an override replaces a
 * factory that throws.
 */
#include "platform/provider_container.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

struct Counter {
  int value = 0;
};

int builds = 0;
const Provider<Counter> counterProvider{"counter", [](ProviderRef&) {
                                          ++builds;
                                          return std::make_shared<Counter>();
                                        }};
// The return type is spelled out because a lambda that only throws would deduce void.
const Provider<Counter> bootstrapProvider{"bootstrap",
                                          [](ProviderRef&) -> std::shared_ptr<Counter> {
                                            throw UnimplementedError("Override at bootstrap");
                                          }};

TEST(ProviderContainerTest, BuildsOnceAndRebuildsAfterDispose) {
  // The count is global to the process, so it starts afresh here.
  builds = 0;
  ProviderContainer container;
  auto first = container.read(counterProvider);
  EXPECT_EQ(container.read(counterProvider), first);
  EXPECT_EQ(builds, 1);

  container.dispose(counterProvider);
  auto second = container.read(counterProvider);
  // The old Counter is still held by `first`, so the new one cannot reuse its address.
  EXPECT_NE(second, first);
  EXPECT_EQ(builds, 2);
}

TEST(ProviderContainerTest, DisposeRunsTheRegisteredCallbacksOnce) {
  // Declared outside the container's block, since the callback still writes to it while the
  // container is destroyed.
  int disposed = 0;
  const Provider<Counter> tracked{"tracked", [&](ProviderRef& ref) {
                                    ref.onDispose([&] { ++disposed; });
                                    return std::make_shared<Counter>();
                                  }};
  {
    ProviderContainer container;
    container.read(tracked);
    container.dispose(tracked);
    // Nothing is built at this point, so the count stays at 1.
    container.dispose(tracked);
    EXPECT_EQ(disposed, 1);
    container.read(tracked);
  }
  EXPECT_EQ(disposed, 2);  // the container's end disposes what it still holds
}

TEST(ProviderContainerTest, OverrideReplacesAFailingFactory) {
  ProviderContainer container;
  EXPECT_THROW(container.read(bootstrapProvider), UnimplementedError);

  auto bound = std::make_shared<Counter>();
  container.override(bootstrapProvider, bound);
  EXPECT_EQ(container.read(bootstrapProvider), bound);
  container.dispose(bootstrapProvider);
  // Dispose leaves the override in place; the throwing factory does not come back.
  EXPECT_EQ(container.read(bootstrapProvider), bound);
}

}  // namespace
}  // namespace ludo
