// A platform with a virtual screen, for headless runs and tests. Input comes from
// the attached input source; OpenURL records the accepted addresses (and starts
// the system opener when the config asks for it); the local clock is fixed by the
// config unless replaced.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/platform_base.h"
#include "engine/platform/url_opener.h"

namespace engine {

class HeadlessPlatform : public PlatformBase {
public:
    explicit HeadlessPlatform(PlatformConfig config = {});

    const std::vector<std::string>& openedUrls() const { return _openedUrls; }
    UrlOpener& urlOpener() { return _opener; }

    std::int64_t localTimeSeconds() const override;
    void SetLocalClock(std::function<std::int64_t()> clock) { _clock = std::move(clock); }

    // Shortcut for tests: resizes the virtual screen now.
    void ResizeScreen(int width, int height) { SetScreenSize(width, height); }

protected:
    // No device of its own; collects finished URL openers once per frame.
    void PumpDeviceEvents(std::vector<InputEvent>&) override { _opener.Reap(false); }
    bool OpenCheckedUrl(const std::string& url) override;

private:
    std::vector<std::string> _openedUrls;
    UrlOpener _opener;
    std::function<std::int64_t()> _clock;
};

}  // namespace engine
