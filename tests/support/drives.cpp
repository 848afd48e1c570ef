/*
 * Members initialise in declaration order, so the three temporary directories exist before the
 * file system that takes their paths.
 */
#include "tests/support/drives.h"

namespace test {

TestDrives::TestDrives()
    : files_(std::make_unique<dos::FileSystem>(dos::DriveMap{.roots = {{'C', c_.path()}, {'D', d_.path()}},
                                                             .dataDirectory = data_.path(),
                                                             .workingDirectory = c_.path()})) {}

}  // namespace test
