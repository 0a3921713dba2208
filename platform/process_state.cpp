#include "platform/process_state.h"

#include <vector>

namespace platform {
namespace {

// Filled while static objects are constructed, so it must exist before the first of them.
std::vector<StateReset>& resets()
{
    static std::vector<StateReset> list;
    return list;
}

}  // namespace

ProcessStateReset::ProcessStateReset(StateReset reset)
{
    resets().push_back(reset);
}

void resetProcessState()
{
    for (const StateReset reset : resets())
        reset();
}

}  // namespace platform
