// The packed 3-byte date of a card event and the 15-character card date
// text it becomes. Byte numbers are 0-based within the three bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace gedconv::card_date_layout {

// Packed date: three unsigned bytes, in this order in the event.
inline constexpr int kBytes = 3;
inline constexpr int kDayByte = 0;  // the day times 8 (low three bits carry nothing)
inline constexpr int kDayScale = 8;
inline constexpr int kMonthYearByte = 1;  // low nibble: month 1-12; high nibble: year mod 16
inline constexpr int kMonthMask = 0x0F;
inline constexpr int kYearLowScale = 16;  // year mod 16 = byte / 16
inline constexpr int kYearHighByte = 2;   // year / 16
inline constexpr int kYearHighScale = 16;

// Card date text: day (2 digits), blank, month (3 letters or 3 blanks),
// blank, year digits left-aligned, blank-filled to the full width.
inline constexpr size_t kTextWidth = 15;
inline constexpr size_t kTextDayAt = 0;
inline constexpr size_t kTextMonthAt = 3;
inline constexpr size_t kTextMonthWidth = 3;
inline constexpr size_t kTextYearAt = 7;

// Month m (1-12) is the three letters at 3 * (m - 1).
inline constexpr std::string_view kMonthNames = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

}  // namespace gedconv::card_date_layout
