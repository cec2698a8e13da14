// DBTaskResult<T>: a DBResult with the record the operation delivers.
// resultData is meaningful only on Success; on Failure it is T's default
// (empty for the optional records the stores deliver).
#pragma once

#include <utility>

#include "common/db_result.h"

template <class T>
struct DBTaskResult {
    DBResult result;
    T resultData{};

    static DBTaskResult Success(T data) { return {DBResult::Desc::Success, std::move(data)}; }
    static DBTaskResult Failure() { return {DBResult::Desc::Failure, T{}}; }
    // Keeps `data` only when the file work completed.
    static DBTaskResult FromCompleted(bool completed, T data) {
        return completed ? Success(std::move(data)) : Failure();
    }
};
