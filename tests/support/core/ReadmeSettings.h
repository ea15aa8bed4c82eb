#pragma once
#include <QStringList>

namespace testing {

// The settings blocks README.md shows from "Where the databases live" on, as the README writes
// them (its indented blocks that start with a [section]), in order. Empty when the README cannot
// be read (VELMOR_SOURCE_DIR names the source folder).
QStringList readmeSettingsBlocks();

} // namespace testing
