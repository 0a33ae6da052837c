#pragma once
// Under AddressSanitizer only: keeps every shared library loaded so far in memory until the process ends.
//
// Closing the window tears down EGL, and Mesa then unloads its driver modules. What those modules' globals still
// pointed at looks leaked to the exit-time leak check (its owner is gone), with a stack into "<unknown module>" that
// no suppression can name. Pinning the modules keeps that memory reachable, so the leak check reports only real
// leaks. Outside sanitizer builds this does nothing.

namespace engine {

void PinLoadedLibrariesForLeakCheck();

}  // namespace engine
