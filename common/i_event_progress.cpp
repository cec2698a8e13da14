/*
 * Holds one process-wide progress pointer; setting it replaces the previous one.
 */
#include "common/i_event_progress.h"

namespace {
IEventProgress* g_current = nullptr;
}

IEventProgress* IEventProgress::Current() { return g_current; }

void IEventProgress::SetCurrent(IEventProgress* progress) { g_current = progress; }
