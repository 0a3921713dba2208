#pragma once

// Process-wide state kept by the modules above (the account registry, the date orders, the
// writer settings, the column captions, the settings stores, the translator, texts that a
// translation changes...): each module registers, beside its state, how to put it back as
// a fresh process has it, and resetProcessState() runs every registered reset. Tests call
// it in their set-up, so each starts clean whatever ran before it.
//
// A module registers with a ProcessStateReset object at namespace scope in the source file
// that holds the state. Whenever that file is linked into a program its reset is
// registered, so the list always covers the state the program really has, and this layer
// needs to know nothing of the layers above it.
//
// Injectable services and value overrides (service_slot.h, scoped_override.h) are not
// reset here: their guards put the previous value back themselves, and a fixture installs
// its fakes before its set-up runs.

namespace platform {

using StateReset = void (*)();

// Registers a reset during static initialisation.
class ProcessStateReset {
public:
    explicit ProcessStateReset(StateReset reset);
};

// Runs every registered reset, in the order they were registered.
void resetProcessState();

}  // namespace platform
