#include "platform/workers.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace gedconv {

namespace {

// The pipe holds a worker's whole output (a few lines), so that a worker
// never waits for it to be read.
constexpr DWORD kPipeBytes = 64 * 1024;

struct Running {
  int id;
  HANDLE process;
  HANDLE output;  // the reading end of the worker's standard output
};

std::wstring wide(const std::string& text) {
  int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
  return result;
}

// One argument as the C runtime splits a command line: in quotes, a quote
// escaped by a backslash, and the backslashes before a quote doubled.
void appendArgument(std::wstring& line, const std::wstring& arg) {
  line += L'"';
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"')
      line.append(2 * backslashes + 1, L'\\');
    else
      line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

std::wstring programPath() {
  std::wstring path(32768, L'\0');
  DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  if (size == 0 || size >= path.size())
    throw std::runtime_error("cannot find the program's own file");
  path.resize(size);
  return path;
}

}  // namespace

struct Workers::Host {
  std::wstring program = programPath();
  // The workers belong to it; it ends them all when this process ends, by
  // whatever way, as its handle closes.
  HANDLE job = nullptr;
  std::vector<Running> running;
  int nextId = 0;
};

Workers::Workers() : host_(std::make_unique<Host>()) {
  host_->job = CreateJobObjectW(nullptr, nullptr);
  if (host_->job != nullptr) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(host_->job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }
}

Workers::~Workers() {
  for (Running& worker : host_->running) {
    TerminateProcess(worker.process, 1);
    WaitForSingleObject(worker.process, INFINITE);
    CloseHandle(worker.process);
    CloseHandle(worker.output);
  }
  if (host_->job != nullptr) CloseHandle(host_->job);
}

int Workers::start(const std::vector<std::string>& args) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE reading = nullptr;
  HANDLE writing = nullptr;
  // Only the writing end is inherited, and only by this worker: this
  // process starts its workers one at a time and closes its copy at once.
  if (!CreatePipe(&reading, &writing, &inherited, kPipeBytes)) {
    throw std::runtime_error("cannot make a pipe for a worker");
  }
  SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
  HANDLE nothing =
      CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherited, OPEN_EXISTING, 0, nullptr);
  std::wstring line;
  appendArgument(line, host_->program);
  for (const std::string& arg : args) {
    line += L' ';
    appendArgument(line, wide(arg));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nothing;
  startup.hStdOutput = writing;
  startup.hStdError = nothing;
  PROCESS_INFORMATION started{};
  const BOOL ok = CreateProcessW(host_->program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                 CREATE_SUSPENDED, nullptr, nullptr, &startup, &started);
  CloseHandle(writing);
  if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
  if (!ok) {
    CloseHandle(reading);
    throw std::runtime_error("cannot start a worker process");
  }
  if (host_->job != nullptr) AssignProcessToJobObject(host_->job, started.hProcess);
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
  int id = host_->nextId++;
  host_->running.push_back(Running{id, started.hProcess, reading});
  return id;
}

WorkerEnd Workers::waitForOne() {
  std::vector<Running>& running = host_->running;
  for (size_t first = 0;;
       first = first + MAXIMUM_WAIT_OBJECTS < running.size() ? first + MAXIMUM_WAIT_OBJECTS : 0) {
    std::vector<HANDLE> processes;
    for (size_t i = first; i < running.size() && processes.size() < MAXIMUM_WAIT_OBJECTS; ++i) {
      processes.push_back(running[i].process);
    }
    // All at once when they fit in one wait, else each group in turn.
    const DWORD limit = running.size() <= MAXIMUM_WAIT_OBJECTS ? INFINITE : 20;
    DWORD which = WaitForMultipleObjects(static_cast<DWORD>(processes.size()), processes.data(),
                                         FALSE, limit);
    if (which == WAIT_TIMEOUT) continue;
    if (which >= WAIT_OBJECT_0 + processes.size()) {
      throw std::runtime_error("cannot wait for the workers");
    }
    const size_t index = first + (which - WAIT_OBJECT_0);
    Running worker = running[index];
    running.erase(running.begin() + static_cast<std::ptrdiff_t>(index));
    WorkerEnd end;
    end.id = worker.id;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(worker.output, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      end.output.append(buffer, got);
    }
    DWORD code = 1;
    GetExitCodeProcess(worker.process, &code);
    // A worker ended from outside (a kill, Ctrl-C) has a code of its own.
    end.exitCode = code <= 2 ? static_cast<int>(code) : -1;
    CloseHandle(worker.process);
    CloseHandle(worker.output);
    return end;
  }
}

int Workers::running() const { return static_cast<int>(host_->running.size()); }

bool workersCanStart() { return true; }

int processorCount() {
  DWORD count = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
  return count > 0 ? static_cast<int>(count) : 1;
}

}  // namespace gedconv
