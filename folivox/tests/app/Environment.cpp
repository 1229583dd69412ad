#include "app/Application.h"
#include "app/ModuleManager.h"
#include "support/QtTestEnvironment.h"

namespace {

// Ends as main() does: the modules (and their background tasks) go before the application.
class ApplicationTestEnvironment : public folivox::testing::QtTestEnvironment<Application> {
 public:
  void TearDown() override {
    ModuleManager::shutdown();
    QtTestEnvironment::TearDown();
  }
};

[[maybe_unused]] ::testing::Environment* const applicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationTestEnvironment);

}  // namespace
