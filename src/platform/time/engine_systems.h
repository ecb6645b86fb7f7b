// The engine systems the player loop drives, in one table: which phase each one runs in, and
// what each forgets when the game stops. Install puts every engine hook into the loop (the first
// frame does it if nobody has); Reset is the one teardown used when the game stops and between
// tests, so the two cannot drift apart.
#pragma once

namespace wisp::EngineSystems {

// Adds every engine hook to its phase; calling it again does nothing.
void Install();
// Destroys every object and forgets the state of every system (scenes, timed sequences, clocks,
// tweens, input, UI, the preferences store back to memory, a requested quit).
void Reset();

}  // namespace wisp::EngineSystems
