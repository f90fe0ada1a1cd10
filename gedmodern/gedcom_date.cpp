#include "gedmodern/gedcom_date.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace gedconv {

namespace {

// In upper case, as words are compared after upperCased; the index plus 1 is the month number.
constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a text between blanks, as written.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    if (i > start) {
      words.emplace_back(text.substr(start, i - start));
    }
  }
  return words;
}

// Works on its own copy, so the caller's words keep their case for a phrase.
std::vector<std::string> upperCased(std::vector<std::string> words) {
  for (std::string& word : words) {
    for (char& c : word) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return words;
}

std::string joined(const std::vector<std::string>& words, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to; ++i) {
    if (!text.empty()) text += ' ';
    text += words[i];
  }
  return text;
}

// The value of a word of 1 to `maxDigits` decimal digits.
std::optional<int> numberOf(const std::string& word, size_t maxDigits) {
  // The length is checked before the digits, so the sum cannot overflow; 19000 fails as a year and
  // 003 as a day.
  if (word.empty() || word.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

int monthOf(const std::string& word) {
  for (size_t i = 0; i < kMonths.size(); ++i) {
    if (word == kMonths[i]) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The month must be 1 to 12: a 0 from monthOf would read before the table. 1896 is a leap year,
// 1900 is not, 2000 is.
int daysIn(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// One calendar date of the words [from, to): [day] [month] year.
struct ParsedDate {
  std::string regular;  // what the grammar holds of it
  bool whole = true;    // false when a day had to be left out
};

std::optional<ParsedDate> parseDate(const std::vector<std::string>& words, size_t from, size_t to) {
  size_t count = to - from;
  if (count < 1 || count > 3) return std::nullopt;
  std::optional<int> year = numberOf(words[to - 1], 4);
  if (!year || *year == 0) return std::nullopt;
  const std::string& yearWord = words[to - 1];
  if (count == 1) return ParsedDate{yearWord, true};

  int month = monthOf(words[to - 2]);
  if (count == 2) {
    if (month != 0) return ParsedDate{words[to - 2] + " " + yearWord, true};
    std::optional<int> day = numberOf(words[from], 2);
    if (!day) return std::nullopt;
    // A day without a month: the grammar has no place for it.
    return ParsedDate{yearWord, *day == 0};
  }
  std::optional<int> day = numberOf(words[from], 2);
  if (!day || month == 0) return std::nullopt;
  std::string monthYear = words[to - 2] + " " + yearWord;
  if (*day == 0) return ParsedDate{monthYear, true};
  if (*day > daysIn(month, *year)) return ParsedDate{monthYear, false};
  return ParsedDate{words[from] + " " + monthYear, true};
}

// A date_value of the grammar made of whole dates, or nullopt.
std::optional<std::string> parseDateValue(const std::vector<std::string>& words) {
  // A date that lost its day is refused here, so "ABT 30 FEB 1900" becomes a phrase and not "ABT
  // FEB 1900".
  auto whole = [&](size_t from, size_t to) -> std::optional<std::string> {
    std::optional<ParsedDate> date = parseDate(words, from, to);
    if (!date || !date->whole) return std::nullopt;
    return date->regular;
  };
  if (words.empty()) return std::nullopt;
  const std::string& first = words.front();
  if (first == "ABT" || first == "CAL" || first == "EST" || first == "BEF" || first == "AFT" ||
      first == "TO") {
    std::optional<std::string> date = whole(1, words.size());
    if (!date) return std::nullopt;
    return first + " " + *date;
  }
  auto split = [&](std::string_view opening, std::string_view middle,
                   bool middleOptional) -> std::optional<std::string> {
    // "BET 1900 AND 1910" splits at i = 2 into the ranges [1, 2) and [3, 4).
    for (size_t i = 1; i < words.size(); ++i) {
      if (words[i] != middle) continue;
      std::optional<std::string> a = whole(1, i);
      std::optional<std::string> b = whole(i + 1, words.size());
      if (a && b) return std::string(opening) + " " + *a + " " + std::string(middle) + " " + *b;
    }
    if (!middleOptional) return std::nullopt;
    std::optional<std::string> a = whole(1, words.size());
    if (!a) return std::nullopt;
    return std::string(opening) + " " + *a;
  };
  if (first == "BET") return split("BET", "AND", false);
  if (first == "FROM") return split("FROM", "TO", true);
  return whole(0, words.size());
}

}  // namespace

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The date of the form most dates take, "5 JAN 1900" or "05 JAN 1900" with
// a day that every month has and a year of four digits, blanks around it
// allowed: the text without those blanks. nullopt for any other text.
std::optional<std::string_view> plainDate(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  size_t dayDigits = text.size() == 11 ? 2 : text.size() == 10 ? 1 : 0;
  if (dayDigits == 0) return std::nullopt;
  std::string_view day = text.substr(0, dayDigits);
  std::string_view month = text.substr(dayDigits + 1, 3);
  std::string_view year = text.substr(dayDigits + 5);
  if (text[dayDigits] != ' ' || text[dayDigits + 4] != ' ') return std::nullopt;
  for (char c : day) {
    if (!isDigit(c)) return std::nullopt;
  }
  int dayNumber = dayDigits == 2 ? (day[0] - '0') * 10 + (day[1] - '0') : day[0] - '0';
  if (dayNumber < 1 || dayNumber > 28) return std::nullopt;
  if (std::find(kMonths.begin(), kMonths.end(), month) == kMonths.end()) return std::nullopt;
  if (year[0] < '1' || year[0] > '9') return std::nullopt;
  for (char c : year) {
    if (!isDigit(c)) return std::nullopt;
  }
  return text;
}

}  // namespace

ModernDate modernDate(std::string_view text) {
  // Most dates take the short way; grammarDate gives the same for them.
  if (std::optional<std::string_view> plain = plainDate(text)) {
    return {std::string(*plain), plain->size() == text.size() ? ModernDate::Form::kAsWritten
                                                              : ModernDate::Form::kRewritten};
  }
  return grammarDate(text);
}

ModernDate grammarDate(std::string_view text) {
  std::vector<std::string> written = wordsOf(text);
  if (written.empty()) return {"", ModernDate::Form::kEmpty};
  std::vector<std::string> words = upperCased(written);
  if (std::optional<std::string> value = parseDateValue(words)) {
    bool same = *value == text;
    return {*value, same ? ModernDate::Form::kAsWritten : ModernDate::Form::kRewritten};
  }
  // The phrase keeps the text as written, only its blanks made single.
  std::string all = joined(written, 0, written.size());
  std::optional<ParsedDate> date = parseDate(words, 0, words.size());
  if (date && !date->whole) {
    return {"INT " + date->regular + " (" + all + ")", ModernDate::Form::kPhrase};
  }
  return {"(" + all + ")", ModernDate::Form::kPhrase};
}

}  // namespace gedconv
