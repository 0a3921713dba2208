#pragma once

// The file a save reaches through a name, found as the kernel finds it: name by name from
// the root (or the working folder), each link on the way followed where it stands, a ".."
// taken from the folder reached so far, never from the name's text (so "x/../l" after a
// link x to /tmp/sub looks for l in /tmp, not beside x).
//
// Linux's protected links decide, for every link on the way (the folders' included, not
// only the last name's), whether it may be followed: in a folder that is sticky and that
// anyone may write (/tmp, a shared folder), only a link of this user or of the folder's
// owner is. Another account's link there, followed by root's save, could otherwise send it
// into any folder and over any file. The kernel's own check may be switched off
// (fs.protected_symlinks = 0), so the save applies it itself.

#include <QByteArray>

namespace platform {

struct LinkPath {
    // The name with every link that may be followed resolved: it leads through no link
    // that the walk met. Where a name on the way is missing or no folder, the rest follows
    // it as given, for the call that uses it to fail with the system's reason.
    QByteArray name;
    // The walk met a link it may not follow; name is the link's own name then.
    bool linkRefused = false;
    // The error number that ended the walk (ELOOP for too many links); 0 when none did.
    int error = 0;
};

// The walk for the encoded name path.
LinkPath followLinksOnThePath(const QByteArray& path);

}  // namespace platform
