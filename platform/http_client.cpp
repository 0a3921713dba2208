/*
 * Keeps the process-wide HttpClient pointer in a function-local static. Each guard swaps its
 * replacement in and restores the previous pointer, so nested guards must end in reverse order.
 */
#include "platform/http_client.h"

#include <utility>

namespace platform {
namespace {

HttpClient*& slot()
{
    static HttpClient* client = nullptr;
    return client;
}

}  // namespace

HttpClient* installedHttpClient()
{
    return slot();
}

ScopedHttpClient::ScopedHttpClient(HttpClient& replacement) : m_saved(std::exchange(slot(), &replacement)) {}

ScopedHttpClient::~ScopedHttpClient()
{
    slot() = m_saved;
}

}  // namespace platform
