#pragma once
// Saved indices read back into range: a list may have been shortened since the value was saved,
// or the stored value damaged. Never index a list with a saved value without one of these.

// The stage number wraps round: saved stage 7 of 3 stages plays stage 1.
int wrapIndex(int index, int count);
// A stick or tank index outside its list falls back to `fallback` (itself brought into range).
int indexOrFallback(int index, int count, int fallback);
