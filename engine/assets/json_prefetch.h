// Raw documents read ahead of their use: PrefetchJson reads and parses a file on
// a worker thread, and the next Resources::LoadJson of that path takes the parsed
// document (waiting for the worker if it is not done, reading the file itself if
// no worker has started on it) instead of reading the file in its own frame. The
// document and the messages of a missing or malformed file are those of a plain
// LoadJson, reported when LoadJson takes it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// Nothing happens for a malformed path (LoadJson reports it), a document already
// cached or one already being read. ClearCache waits for and drops prefetches.
void PrefetchJson(std::string_view path);
// Reads the listed documents ahead on a few shared worker threads, from the
// list's end; a LoadJson of one that no worker has started yet reads it itself
// (so a caller loading in list order works from the front meanwhile).
void PrefetchJsonAll(const std::vector<std::string_view>& paths);
// True while a prefetched document waits to be taken by LoadJson.
bool JsonPrefetchPending(std::string_view path);
// The worker threads kept: those still running, and finished ones that the next
// prefetch (or ClearCache) joins.
std::size_t JsonPrefetchWorkers();

}  // namespace engine
