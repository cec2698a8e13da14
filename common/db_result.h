// DBResult: the outcome of a data operation; data operations report it
// instead of throwing.
#pragma once

class DBResult {
public:
    enum class Desc { Success = 0, Failure = 1 };

    constexpr DBResult() = default;
    constexpr DBResult(Desc desc) : _desc(desc) {}

    // Success when the file work completed, else Failure.
    static constexpr DBResult FromCompleted(bool completed) { return completed ? Desc::Success : Desc::Failure; }

    constexpr Desc desc() const { return _desc; }
    constexpr void SetDesc(Desc desc) { _desc = desc; }
    constexpr bool isSuccess() const { return _desc == Desc::Success; }
    constexpr bool isFailure() const { return _desc == Desc::Failure; }

    constexpr bool operator==(const DBResult&) const = default;

private:
    Desc _desc = Desc::Success;
};
