// The data folder of this test program (see support/data_folder.hpp).
#include "support/data_folder.hpp"

namespace {
const auto* const environment = ::testing::AddGlobalTestEnvironment(new DataFolder("story"));
}  // namespace
