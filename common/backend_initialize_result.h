// BackendInitializeResult: what the save backend publishes once the data root
// has initialised. Subscribers treat the event itself as "data is ready".
#pragma once

class BackendInitializeResult {
public:
    explicit BackendInitializeResult(bool success) : _success(success) {}

    bool success() const { return _success; }
    void SetSuccess(bool success) { _success = success; }

private:
    bool _success;
};
