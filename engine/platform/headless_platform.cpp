/*
 * Supplies the local time and the URL handling of a platform without a device.
 */
#include "engine/platform/headless_platform.h"

#include "engine/core/log.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(PlatformConfig config) : PlatformBase(std::move(config)) {}

std::int64_t HeadlessPlatform::localTimeSeconds() const {
    return _clock ? _clock() : config().localTimeSeconds;
}

bool HeadlessPlatform::OpenCheckedUrl(const std::string& url) {
    // Recorded before the opener runs, so an address that then fails to open is listed too.
    _openedUrls.push_back(url);
    if (!config().openUrlsForReal) return true;
    std::string error;
    if (_opener.Open(url, &error)) return true;
    Log::Dev("OpenURL: " + error);
    return false;
}

}  // namespace engine
