#pragma once

// The services the program reaches through an interface so that a test can answer instead
// of a person, the desktop, the network or the clock (Prompter, Shell, FileDialogs,
// HttpClient, Clock). Each interface has one process-wide slot, empty until an
// implementation is installed; the code that owns the real implementation falls back to it
// while the slot is empty. The program and the tests install theirs with ScopedService,
// which puts the previous one back when it ends, so nothing leaks from one test into the
// next.

#include "platform/scoped_override.h"

namespace platform {

// The slot of one interface.
template <class Service>
Service*& serviceSlot()
{
    static Service* installed = nullptr;
    return installed;
}

// The installed implementation, else the fallback.
template <class Service>
Service& installedOr(Service& fallback)
{
    Service* installed = serviceSlot<Service>();
    return installed ? *installed : fallback;
}

// Installs an implementation for the lifetime of the guard.
template <class Service>
class ScopedService : public ScopedOverride<Service*> {
public:
    explicit ScopedService(Service& replacement) : ScopedOverride<Service*>(serviceSlot<Service>(), &replacement) {}
};

}  // namespace platform
