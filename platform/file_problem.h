#pragma once

// Why a file was not read or not written. The platform tells what it found; the layer that
// shows it to the user words it there, in the user's language (ui/file_problem_text.h). A
// refusal of the system keeps the system's own words ("Permission denied", "No space left
// on device"), which are shown as the system gives them.

#include <QString>
#include <QtGlobal>

namespace platform {

struct FileProblem {
    enum class Kind {
        None,
        Missing,     // nothing of that name (or a name whose folder is a file)
        Folder,      // a folder where a file was to be read
        NotRegular,  // no regular file; type tells what it is where the caller was told
        TooLarge,    // more than limit bytes
        // A save's link that lies in a sticky folder anyone may write and belongs neither
        // to this user nor to the folder's owner (platform/whole_file.h).
        LinkOfAnotherAccount,
        System,  // the system refused; systemText is its reason
    };
    // What stands where a save wanted a regular file.
    enum class Type { Untold, Folder, Fifo, Device, Socket };

    Kind kind = Kind::None;
    Type type = Type::Untold;
    qint64 limit = 0;
    QString systemText;

    static FileProblem of(Kind kind) { return {kind, Type::Untold, 0, {}}; }
    static FileProblem notRegular(Type type) { return {Kind::NotRegular, type, 0, {}}; }
    static FileProblem tooLarge(qint64 limit) { return {Kind::TooLarge, Type::Untold, limit, {}}; }
    // The system's reason for the error number (strerror).
    static FileProblem system(int error);

    bool isNone() const { return kind == Kind::None; }
    friend bool operator==(const FileProblem&, const FileProblem&) = default;
};

}  // namespace platform
