// Fuzz target: the answer normalisation of the dialogue on arbitrary typed
// lines. The first input byte picks the question and the program; the rest
// is what the user types. The answer each question returns, and for the
// plain question the whole screen, are checked against a model of the
// answer rules written from the dialogue's contract.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "common/converters.h"
#include "common/dialogue.h"
#include "platform/testing/scripted_console.h"
#include "tools/fuzz/work_budget.h"

namespace gedconv {
namespace {

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "dialogue: %s\n", what.c_str());
  std::abort();
}

// The lines a user typed: LF ends a line, a CR right before it belongs to
// the line end, a last line without LF is still a line.
std::vector<std::string> typedLines(std::string_view input) {
  std::vector<std::string> lines;
  while (!input.empty()) {
    size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.emplace_back(line);
    input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
  }
  return lines;
}

// The answer rules: leading blanks, tabs and line feeds skipped; a quoted
// answer runs to its closing quote, which must end the line (or to the end
// of the line when it is never closed); an unquoted answer may hold no
// comma and loses its trailing blanks. nullopt: "Redo from start".
std::optional<std::string> modelAnswer(const std::string& line) {
  size_t start = line.find_first_not_of(" \t\n");
  if (start == std::string::npos) return std::string();
  std::string rest = line.substr(start);
  if (rest.front() == '"') {
    size_t close = rest.find('"', 1);
    if (close == std::string::npos) return rest.substr(1);
    if (close + 1 != rest.size()) return std::nullopt;
    return rest.substr(1, close - 1);
  }
  if (rest.find(',') != std::string::npos) return std::nullopt;
  size_t last = rest.find_last_not_of(' ');
  return rest.substr(0, last + 1);
}

// The answers the user's lines give, refused lines left out.
std::vector<std::string> modelAnswers(const std::vector<std::string>& lines) {
  std::vector<std::string> answers;
  for (const std::string& line : lines) {
    if (auto answer = modelAnswer(line)) answers.push_back(*answer);
  }
  return answers;
}

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool endsInGed(const std::string& name) {
  return name.size() >= 4 && upper(name.substr(name.size() - 4)) == ".GED";
}

enum class Question { kLine, kContinue, kCardFile, kDrive, kGedcom, kCount };

// What a question should end with: an answer, or the end of the run
// (exit code 0 for "N", else the fatal report of an exhausted input).
struct Outcome {
  std::optional<std::string> answer;
  bool quietEnd = false;
};

Outcome expectedOutcome(Question question, const ProgramDescription& program,
                        const std::vector<std::string>& answers) {
  for (const std::string& answer : answers) {
    switch (question) {
      case Question::kLine:
        return {answer};
      case Question::kContinue:
        if (answer == "Y" || answer == "y") return {answer};
        if (answer == "N" || answer == "n") return {std::nullopt, true};
        break;
      case Question::kCardFile:
        if (program.cardFileLetterIsDrive && answer.size() == 1) return {answer + ":"};
        return {answer};
      case Question::kDrive: {
        std::string drive = answer.size() == 1 ? answer + ":" : answer;
        drive.erase(drive.find_last_not_of(' ') + 1);
        if (drive.size() > 2 && drive.back() != '\\') drive += '\\';
        return {drive};
      }
      case Question::kGedcom:
        if (endsInGed(answer)) return {answer};
        break;
      case Question::kCount:
        break;
    }
  }
  return {};
}

}  // namespace
}  // namespace gedconv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gedconv;
  if (size == 0) return 0;
  const int choice = data[0];
  const auto question = static_cast<Question>(choice % static_cast<int>(Question::kCount));
  const ProgramDescription& program = *converters()[(choice / 5) % converters().size()];
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<std::string> lines = typedLines(input);

  ScriptedConsole console(input);
  WorkBudget budget(budgetFor(size), "dialogue");
  BudgetedConsole budgeted(console, budget);
  Dialogue dialogue(budgeted, program);

  Outcome got;
  try {
    switch (question) {
      case Question::kLine:
        got.answer = dialogue.askLine("? ");
        break;
      case Question::kContinue:
        dialogue.askContinue();
        got.answer = "asked";
        break;
      case Question::kCardFile:
        got.answer = dialogue.askCardFileName();
        break;
      case Question::kDrive:
        got.answer = dialogue.askSourceDrive();
        break;
      case Question::kGedcom:
        got.answer = dialogue.askGedcomFileName();
        break;
      case Question::kCount:
        break;
    }
  } catch (const RunEnd& end) {
    if (end.kind() == RunEnd::Kind::kQuiet && end.exitCode() == 0) {
      got.quietEnd = true;
    } else if (end.kind() != RunEnd::Kind::kFatal || end.failure() != Failure::kInputPastEnd) {
      finding(std::string("the question ended otherwise than by the end of input: ") + end.what());
    }
  }

  Outcome expected = expectedOutcome(question, program, modelAnswers(lines));
  if (question == Question::kContinue && expected.answer) expected.answer = "asked";
  if (got.answer != expected.answer || got.quietEnd != expected.quietEnd) {
    finding("the answer " + got.answer.value_or("(none)") + " where the rules give " +
            expected.answer.value_or(expected.quietEnd ? "(the end of the run)" : "(none)"));
  }

  if (question == Question::kLine) {
    // The screen of the plain question: the prompt, each line as typed (the
    // echo) and, after a refused one, an empty line and "Redo from start".
    std::string screen;
    for (const std::string& line : lines) {
      screen += "? " + line + "\n";
      if (modelAnswer(line)) break;
      screen += "\nRedo from start\n";
    }
    if (!got.answer) screen += "? ";
    if (console.transcript() != screen)
      finding("the screen differs from the typed lines' transcript");
  }
  return 0;
}
