#pragma once
// Input: formatted fields and list-directed records.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// ---- formatted input (fixed columns) -----------------------------------
// The field of width w starting at 1-based column `col` of `record`; a short
// record reads as padded with blanks. Widths count characters.
std::string fieldAt(std::string_view record, int col, int w);
// Iw: optional sign and digits, blanks ignored; all blank reads 0.
// std::nullopt when the field holds anything else.
std::optional<long long> readI(std::string_view field);
// Fw.d / Ew.d: blanks ignored; without a decimal point the last d digits are
// decimals; an exponent (E, D, or a signed exponent after the digits) is
// allowed; all blank reads 0. std::nullopt when the field cannot be read.
std::optional<double> readF(std::string_view field, int d);

// ---- list-directed input ------------------------------------------------
// One value of a list-directed record, as written in the line.
struct ListValue {
    std::string text;     // the value (quotes removed, doubled quotes folded)
    bool quoted = false;  // written between apostrophes or quotation marks
    bool empty = false;   // nothing between two separators (or r*)
    bool slash = false;   // a "/" that ends the record
};
// Splits one line into values: blanks, tabs and commas separate; quoted text
// may hold separators; r*v stands for r copies of v and r* for r empty
// values. A "/" outside quotes ends the list (a value with slash = true is
// appended). At most `limit` values are built, the number the caller's record
// still needs: the rest of the line is not split, so a repeat count such as
// 1000000*7 costs no more than the record. `more`, when given, tells whether
// the line holds a further value beyond the limit (a "/" is not a value).
// Returns false with `error` set on an unterminated quote among the values
// built.
bool splitList(std::string_view line, std::vector<ListValue>& values, std::string& error, std::size_t limit,
               bool* more = nullptr);
// An integer value: optional sign and digits only.
std::optional<long long> parseInteger(std::string_view text);
// A real value: integer or decimal, optional exponent E/D/Q in either case,
// NaN, Inf, Infinity (either case, optional sign).
std::optional<double> parseReal(std::string_view text);

}  // namespace rt
