#pragma once

// Whether two paths name one file on disk. A path can reach a file through symbolic links
// or as another hard link of it, so equal names are not needed for the same file; only
// the device and inode numbers tell.

#include <QString>

namespace platform {

// True when both paths exist and lead to the same file (the same device and inode once
// symbolic links are followed).
bool isSameFile(const QString& first, const QString& second);

}  // namespace platform
