#include "core/platform/InstallerRecord.h"

namespace orv {

QString InstallerRecord::sourceFolder()
{
    // A package is installed by the package manager from its archive: no folder of the shop's to remember.
    return {};
}

} // namespace orv
