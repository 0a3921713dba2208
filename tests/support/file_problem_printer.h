#pragma once

// Lets GoogleTest show a platform::FileProblem readably in failures: its kind, and what
// goes with it ("NotRegular Fifo", "TooLarge 1048576", "System \"Permission denied\"").

#include "platform/file_problem.h"

#include <ostream>

namespace platform {

inline void PrintTo(const FileProblem& problem, std::ostream* os)
{
    static const char* const kinds[] = {"None",     "Missing",              "Folder", "NotRegular",
                                        "TooLarge", "LinkOfAnotherAccount", "System"};
    static const char* const types[] = {"Untold", "Folder", "Fifo", "Device", "Socket"};
    *os << kinds[static_cast<int>(problem.kind)];
    if (problem.kind == FileProblem::Kind::NotRegular)
        *os << ' ' << types[static_cast<int>(problem.type)];
    if (problem.kind == FileProblem::Kind::TooLarge)
        *os << ' ' << problem.limit;
    if (problem.kind == FileProblem::Kind::System)
        *os << " \"" << problem.systemText.toStdString() << '"';
}

}  // namespace platform
