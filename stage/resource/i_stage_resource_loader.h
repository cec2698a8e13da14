// A stage object that loads something needed before play.
#pragma once

class IStageResourceLoader {
public:
    virtual ~IStageResourceLoader() = default;
    // True while the loader still waits for a load.
    virtual bool loading() const = 0;
    // True once a load has failed; the stage then leaves instead of waiting.
    virtual bool failed() const { return false; }
};
