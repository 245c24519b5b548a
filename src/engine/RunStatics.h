#pragma once

#include <cstddef>

namespace engine {

// The statics that belong to one run of the game rather than to the process: flags, pacing
// clocks, static events and caches that the game's classes keep beside them. Each one registers
// its reset where it is declared, with a RunReset object next to it (ENGINE_RUN_STATIC declares
// both for a plain value), and StartRun runs every registered reset, in the order they
// registered. Whoever starts a game calls StartRun before building its scene, so a process that
// plays one game after another (a test program) starts each of them from the statics a fresh
// process has.
//
// Needing no reset: Refs, which read as none once their scene has ended, and statics meant to live
// for the whole process.
//
// Declare them as static members of a class: an inline variable at namespace scope that nothing
// reads is not emitted by GCC at all, so its RunReset would never register.
//
// Resets register during static initialisation; the registry is built on first use, so the order
// in which translation units initialise does not matter. Main thread only.
class RunStatics {
 public:
  using Reset = void (*)();

  static void StartRun();
  // How many resets are registered.
  static size_t Count();

 private:
  friend class RunReset;
  static void Register(Reset reset);
};

// Registers `reset` to run at every run start. Declare one beside the static it resets:
//   static inline engine::Event<bool> changed;
//   static inline const engine::RunReset changedReset{[] { changed.RemoveAllListeners(); }};
class RunReset {
 public:
  explicit RunReset(RunStatics::Reset reset) { RunStatics::Register(reset); }
};

}  // namespace engine

// Declares a static data member that starts over with every run: `init` is its initial value and
// what each run start assigns to it again.
//   ENGINE_RUN_STATIC(float, TimerForInter, 0);
#define ENGINE_RUN_STATIC(Type, name, ...)                 \
  static inline Type name = __VA_ARGS__;                   \
  static inline const ::engine::RunReset name##RunReset_ { \
    [] { name = __VA_ARGS__; }                             \
  }
