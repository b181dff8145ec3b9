#pragma once
// Formatted output by edit descriptors.
//
// Each descriptor is a pure function of value, width and decimals returning
// the characters of its field (UTF-8; widths count characters, not bytes).
// `format` interprets a whole format such as "(A,F15.6,A,F7.4)",
// "(/,A,I6)", "(3A)", "(A,I2.2,'/',I2.2,'/',I4.4)" or "(1X,A7,2F10.4)":
// descriptors A, Aw, Iw, Iw.m, Fw.d, Ew.d, nX, Tn, TRn, TLn, '/', quoted
// literals, repeat counts, nested groups and reversion when the items
// outlast the format. Records are separated by '\n' in the result.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace rt {

// Iw / Iw.m: right-justified, at least m digits; asterisks when it does not fit.
std::string edI(long long value, int w, int m = -1);
// Fw.d: correctly rounded (ties to even on the binary value), leading zero
// written when it fits and dropped only when that makes the number fit,
// asterisks when it does not fit, no minus sign on a value that rounds to
// zero; NaN / Infinity / -Infinity (Inf when narrow) right-justified.
std::string edF(double value, int w, int d);
// The same field appended to `out` (for lines of thousands of values).
void appendF(std::string& out, double value, int w, int d);
// True when a finite value shows no significant digit in Fw.d: the field is
// asterisks (too large), or every digit is 0 while the value is not (too
// small). What a report checks before it lets a magnitude pass unremarked.
bool lacksSignificantDigit(double value, int w, int d);
// Ew.d: 0.ddddE+xx; a three-digit exponent drops the E (0.1234+100).
std::string edE(double value, int w, int d);
// A: the text whole. Aw: its first w characters, or right-justified when shorter.
std::string edA(std::string_view text);
std::string edA(std::string_view text, int w);
std::string edX(int n);

// One item of an output list.
class Item {
public:
    Item(int v) : v_(static_cast<long long>(v)) {}
    Item(long v) : v_(static_cast<long long>(v)) {}
    Item(long long v) : v_(v) {}
    Item(std::int16_t v) : v_(static_cast<long long>(v)) {}
    Item(unsigned v) : v_(static_cast<long long>(v)) {}
    Item(std::size_t v) : v_(static_cast<long long>(v)) {}
    Item(double v) : v_(v) {}
    Item(float v) : v_(static_cast<double>(v)) {}
    Item(const char* v) : v_(std::string_view(v)) {}
    Item(std::string_view v) : v_(v) {}
    Item(const std::string& v) : v_(std::string_view(v)) {}
    const std::variant<long long, double, std::string_view>& value() const { return v_; }

private:
    std::variant<long long, double, std::string_view> v_;
};

// The records produced by `fmt` with `items`, joined by '\n' (no final '\n').
std::string format(std::string_view fmt, std::initializer_list<Item> items);
// Writes those records on `unit`.
void write(int unit, std::string_view fmt, std::initializer_list<Item> items);
// The same for a list whose length is known only at run time (a row of a
// matrix, the values of a table line): the format's reversion starts a new
// record when the items outlast it, so "(20F15.7)" writes 20 values a line;
// when they fall short the record ends after the last one, so a table row
// whose trailing columns are optional keeps one layout.
std::string format(std::string_view fmt, std::span<const Item> items);
void write(int unit, std::string_view fmt, std::span<const Item> items);
// A format parsed once, for a table that writes one layout row after row:
// format(handle, items) and write(unit, handle, items) give exactly what the
// same calls with the format's text give, without looking the text up. A
// malformed format throws std::logic_error here, as the first write with
// its text would. A handle stays valid across reset().
class Formato {
public:
    explicit Formato(std::string_view fmt);
    const std::string& texto() const { return texto_; }
    struct Analise;  // the parsed format (Formato.cpp)

private:
    std::string texto_;
    std::shared_ptr<const Analise> analise_;
    friend std::string format(const Formato& fmt, std::span<const Item> items);
    friend void write(int unit, const Formato& fmt, std::span<const Item> items);
};
std::string format(const Formato& fmt, std::span<const Item> items);
std::string format(const Formato& fmt, std::initializer_list<Item> items);
void write(int unit, const Formato& fmt, std::span<const Item> items);
void write(int unit, const Formato& fmt, std::initializer_list<Item> items);

// List-directed output: one leading blank, then the items.
std::string formatList(std::initializer_list<Item> items);
void writeList(int unit, std::initializer_list<Item> items);
// Forgets the formats parsed so far and the room kept by the write buffers
// (the start-of-process state of this module).
void reset();

// Internal write into a text of fixed length n (blank-padded / cut to n characters).
std::string formatInternal(int n, std::string_view fmt, std::initializer_list<Item> items);

}  // namespace rt
