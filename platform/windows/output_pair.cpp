/*
 * Keeps two output files together: once the first is committed, it is deleted again unless the
 * second is committed too. The destructor does this on an ordinary exit or exception, the
 * interrupt handler when the process is stopped.
 */
#include "platform/output_pair.h"

#include <windows.h>

#include <string>

#include "platform/windows/console_interrupt.h"

namespace gedconv {

namespace {

// The path as the C runtime gave it in the arguments: in the ANSI code page.
std::wstring widePath(const std::string& path) {
  // The first call only measures; with the length passed explicitly, no terminating null is
  // counted.
  int size = MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), wide.data(), size);
  return wide;
}

}  // namespace

OutputPair::~OutputPair() {
  if (!firstCommitted_) return;
  InterruptsHeld held;
  DeleteFileW(widePath(firstPath_).c_str());
  clearInterruptFinishedFile();
}

void OutputPair::commitFirst(OutputFile& first, std::string_view firstPath) {
  firstPath_.assign(firstPath);
  installInterruptCleanup();
  InterruptsHeld held;
  first.commit();
  setInterruptFinishedFile(widePath(firstPath_));
  firstCommitted_ = true;
}

void OutputPair::commitSecond(OutputFile& second) {
  // If commit throws, firstCommitted_ stays true and the destructor removes the first file.
  InterruptsHeld held;
  second.commit();
  clearInterruptFinishedFile();
  firstCommitted_ = false;
}

}  // namespace gedconv
