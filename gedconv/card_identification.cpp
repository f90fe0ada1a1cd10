#include "gedconv/card_identification.h"

#include <algorithm>
#include <optional>
#include <string>

#include "cardconv/byte_reader.h"
#include "cardconv/card_file.h"
#include "cardconv/card_header.h"
#include "cardconv/card_layout.h"
#include "cardconv/card_run.h"
#include "cardconv/card_variant.h"
#include "cardconv/structure_detection.h"

namespace gedconv {

namespace cl = card_layout;

namespace {

// The smallest Stirpex card that holds a start card's counts and the first
// byte of its name; a header that states less is no Stirpex header.
constexpr int kSmallestStirpexCard = cl::kName + 1;
// The cards of a Stirpex file start after its header, and their base must
// fit the 16 bits the card programs keep it in.
constexpr int64_t kFirstStirpexStart = cl::kHeaderSize;
constexpr int64_t kLastStirpexStart = INT16_MAX - cl::kCardBaseAfterStartOffset;

// What the first cards of a file say under one program's reading.
struct CardSample {
  int sampled = 0;      // cards looked at
  int startCards = 0;   // cards whose flag says they start a person
  int ownNumber = 0;    // start cards that carry their own card number
  int otherNumber = 0;  // start cards that carry a number other than theirs and 0
  int goodLinks = 0;    // spouse and parent links to a card the file can hold
  int badLinks = 0;

  // A card file of this program: start cards that carry their own number,
  // and few that carry another. A card whose number is 0 says nothing: the
  // programs leave unused cards so.
  bool numbersFit() const { return ownNumber >= 1 && otherNumber * 4 <= ownNumber; }
  bool linksFit() const { return badLinks * 4 <= goodLinks; }
};

// Cards 1..kSampledCards of `cards` (fewer when the file ends) under
// `variant`, the marriage area shifted by `structureOffset`; a link is
// plausible from 1 to `highestLink`. Links are counted as the Stirpex
// structure detection counts them: the spouse slots that fit the card, and
// the parent entries of a card whose slots all fit.
CardSample sampleCards(CardFile& cards, const CardVariant& variant, int structureOffset,
                       int64_t highestLink) {
  CardSample sample;
  auto count = [&](int16_t link) {
    if (link >= 1 && link <= highestLink) {
      ++sample.goodLinks;
    } else {
      ++sample.badLinks;
    }
  };
  for (int64_t n = 1; n <= kSampledCards && !cards.beginsPastEnd(n); ++n) {
    ++sample.sampled;
    if (readCardFlag(cards.byte(n, cl::kCardFlag)).kind != CardKind::kStart) continue;
    ++sample.startCards;
    const int16_t number = cards.number(n, cl::kPersonNumber);
    if (number == n) {
      ++sample.ownNumber;
    } else if (number != 0) {
      ++sample.otherNumber;
    }
    const LinkArea area = readLinkArea(cards, variant, n, structureOffset);
    const int fitting = area.slotsThatFit(cards.cardSize());
    for (int k = 1; k <= fitting; ++k) count(cards.number(n, area.spouseSlot(k) + cl::kSlotSpouse));
    if (fitting < area.spouseCount) continue;
    for (int k = 1; k <= area.parentCount; ++k) {
      count(cards.number(n, area.parentEntry(k) + cl::kEntryNumber));
    }
  }
  return sample;
}

// Cards 1.. that begin inside the file.
int64_t cardsInFile(const CardFile& cards) {
  if (cards.cardSize() < 1 || cards.length() < cards.cardBase()) return 0;
  return (cards.length() - cards.cardBase()) / cards.cardSize();
}

// How one program reads the file.
struct CardReading {
  bool fits = false;
  // Stirpex: the header is one, whether or not the cards fit it.
  bool hasHeader = false;
  // Stirpex: the start offset the first bytes state, whatever the rest.
  int64_t statedStart = -1;
  CardGeometry geometry;
  CardSample sample;
  std::string why;  // why it does not fit, when it does not
};

std::string sampleText(const CardSample& sample) {
  std::string text = std::to_string(sample.ownNumber) + " of the first " +
                     std::to_string(sample.sampled) + " cards ";
  text += sample.ownNumber == 1 ? "is a start card that carries its"
                                : "are start cards that carry their";
  text += " own number";
  if (sample.otherNumber > 0) {
    text += ", " + std::to_string(sample.otherNumber) + " another one";
  }
  return text;
}

CardReading readAsStirpex(InputFile& file) {
  CardReading reading;
  ByteReader reader(file);
  CardFile cards(reader, LinkRule::kStirpex);
  if (reader.length() < cl::kHeaderSize) {
    reading.why = "too short for a Stirpex header";
    return reading;
  }
  const CardHeader header = readCardHeaderQuietly(cards);
  reading.statedStart = header.startOffset;
  if (header.startOffset < kFirstStirpexStart || header.startOffset > kLastStirpexStart ||
      header.cardSize < kSmallestStirpexCard) {
    reading.why = "no Stirpex header";
    return reading;
  }
  reading.hasHeader = true;
  reading.geometry.cardSize = header.cardSize;
  reading.geometry.cardsStart = header.startOffset;
  reading.geometry.cards = cardsInFile(cards);
  reading.geometry.peopleCount = header.peopleCount;
  if (reading.geometry.cards < 1) {
    reading.why = "a Stirpex header whose cards lie beyond the end of the file";
    return reading;
  }
  const std::optional<int> offset = findStructureOffset(cards, header.peopleCount);
  if (!offset) {
    reading.why = "a Stirpex header, but no place of the marriage area fits the links of its cards";
    return reading;
  }
  reading.geometry.structureOffset = *offset;
  reading.sample = sampleCards(cards, stirpexVariant(), *offset, int64_t{header.peopleCount} + 1);
  if (!reading.sample.numbersFit()) {
    reading.why = "a Stirpex header, but its cards do not carry their own numbers";
    return reading;
  }
  reading.fits = true;
  return reading;
}

CardReading readAsCognata(InputFile& file, std::optional<int64_t>& persons) {
  CardReading reading;
  ByteReader reader(file);
  CardFile cards(reader, LinkRule::kCognata);
  cards.setGeometry(cl::kCognataCardSize, cl::kCognataCardBase);
  reading.geometry.cardSize = cl::kCognataCardSize;
  reading.geometry.cardsStart = cards.cardPos(0) - 1;
  reading.geometry.cards = cardsInFile(cards);
  if (reading.geometry.cards < 1) {
    reading.why = "too short for a Cognata card";
    return reading;
  }
  reading.sample = sampleCards(cards, cognataVariant(), 0, reading.geometry.cards);
  if (!reading.sample.numbersFit()) {
    reading.why = "no Cognata cards that carry their own numbers";
    return reading;
  }
  if (!reading.sample.linksFit()) {
    reading.why = "Cognata cards whose links lead nowhere";
    return reading;
  }
  reading.fits = true;
  if (reading.geometry.cards <= kCountedCognataCards) {
    int64_t starts = 0;
    for (int64_t n = 1; n <= reading.geometry.cards; ++n) {
      if (readCardFlag(cards.byte(n, cl::kCardFlag)).kind == CardKind::kStart &&
          cards.number(n, cl::kPersonNumber) != 0) {
        ++starts;
      }
    }
    persons = starts;
  }
  return reading;
}

std::string stirpexSummary(const CardReading& reading) {
  return "a Stirpex card file: " + std::to_string(reading.geometry.peopleCount) +
         " people, cards of " + std::to_string(reading.geometry.cardSize) + " bytes";
}

std::string stirpexReason(const CardReading& reading) {
  return "the header states cards of " + std::to_string(reading.geometry.cardSize) +
         " bytes from " + std::to_string(reading.geometry.cardsStart) + ", " +
         std::to_string(reading.geometry.peopleCount) + " people; marriage area at offset " +
         std::to_string(reading.geometry.structureOffset) + "; " + sampleText(reading.sample);
}

std::string cognataSummary(const CardReading& reading, const std::optional<int64_t>& persons) {
  std::string text = "a Cognata card file: " + std::to_string(reading.geometry.cards) + " cards";
  if (persons) text += ", " + std::to_string(*persons) + " people";
  return text;
}

std::string cognataReason(const CardReading& reading) {
  return "cards of 505 bytes from 610; " + sampleText(reading.sample) + "; " +
         std::to_string(reading.sample.goodLinks) + " of " +
         std::to_string(reading.sample.goodLinks + reading.sample.badLinks) +
         " links lead to a card of the file";
}

// Whether a Stirpex header puts the cards where Cognata's lie.
bool sameCards(const CardReading& stirpex, const CardReading& cognata) {
  return stirpex.hasHeader && stirpex.geometry.cardSize == cognata.geometry.cardSize &&
         stirpex.geometry.cardsStart + cl::kPeopleCountWidth == cognata.geometry.cardsStart;
}

// Whether the first bytes state the start offset that puts the people
// count right before Cognata's card 0, whatever the rest of the header.
bool statesCognataStart(const CardReading& stirpex, const CardReading& cognata) {
  return stirpex.statedStart + cl::kPeopleCountWidth == cognata.geometry.cardsStart;
}

}  // namespace

Identification identifyCardFile(InputFile& file, std::string path) {
  Identification result;
  result.path = std::move(path);
  if (file.length() == 0) {
    result.summary = "not a file of Stirpex, Cognata or Arbolix";
    result.reason = "the file is empty";
    return result;
  }
  const CardReading stirpex = readAsStirpex(file);
  std::optional<int64_t> cognataPersons;
  const CardReading cognata = readAsCognata(file, cognataPersons);

  // A Stirpex header that puts the cards where Cognata's lie: the two read
  // the same cards, and the header, which a Cognata file does not have,
  // tells them apart.
  const bool stirpexWins = stirpex.fits && (!cognata.fits || sameCards(stirpex, cognata));
  if (stirpexWins) {
    result.format = SourceFormat::kStirpex;
    result.persons = stirpex.geometry.peopleCount;
    result.geometry = stirpex.geometry;
    result.summary = stirpexSummary(stirpex);
    result.reason = stirpexReason(stirpex);
    if (cognata.fits) result.reason += "; its cards lie where a Cognata file's would";
    return result;
  }
  // A Stirpex start offset that puts the cards where Cognata's lie is no
  // chance in a Cognata file: the file is a Stirpex one whose cards no
  // longer fit its damaged header, or a Cognata one with a Stirpex header,
  // and which of the two cannot be told.
  if (cognata.fits && !stirpex.fits && statesCognataStart(stirpex, cognata)) {
    result.format = SourceFormat::kAmbiguous;
    result.summary = "either a Stirpex or a Cognata card file";
    result.reason = "as Cognata: " + cognataReason(cognata) + "; as Stirpex: " + stirpex.why +
                    ", and the header puts the cards where a Cognata file's lie";
    return result;
  }
  if (cognata.fits && !stirpex.fits) {
    result.format = SourceFormat::kCognata;
    result.persons = cognataPersons;
    result.geometry = cognata.geometry;
    result.summary = cognataSummary(cognata, cognataPersons);
    result.reason = cognataReason(cognata);
    return result;
  }
  if (cognata.fits && stirpex.fits) {
    result.format = SourceFormat::kAmbiguous;
    result.summary = "either a Stirpex or a Cognata card file";
    result.reason =
        "as Stirpex: " + stirpexReason(stirpex) + "; as Cognata: " + cognataReason(cognata);
    return result;
  }
  result.summary = "not a file of Stirpex, Cognata or Arbolix";
  result.reason = "as Stirpex: " + stirpex.why + "; as Cognata: " + cognata.why;
  return result;
}

}  // namespace gedconv
