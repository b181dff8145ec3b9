#pragma once
// Level codes and character-counted text.
//
// A level code is kept as exactly 15 characters, blank-padded: a longer text
// keeps its first 15 characters (never cut inside a UTF-8 character). Two
// codes are equal when equal after the padding, so plain == on the padded
// form compares them; case and leading blanks count.
#include <string>
#include <string_view>

namespace rt {

constexpr int CODIGOTAMANHO = 15;
using Codigo = std::string;  // always the padded form of codigo()

Codigo codigo(std::string_view text);                   // cut to 15 characters, pad
Codigo codigoBranco();                                  // 15 blanks
std::string_view semBrancosFinais(std::string_view s);  // trailing blanks removed
bool codigoZero(std::string_view code);                 // "0" up to trailing blanks

// A character inside the text of a code that prints as nothing or as a
// blank: a control (C0 below 0x20, the tab excepted, which the readers take
// as a separator and so reach a code only between quotes; 0x7F; C1), a
// space or separator other than the ASCII blank (U+00A0, U+2000 to U+200A,
// U+202F, U+205F, U+3000, U+2028, ...), a format character (U+00AD, the
// zero-width characters, the direction marks and overrides, U+2060 to
// U+2064, U+FEFF anywhere but before a file's first line, where the line
// reading drops it, ...), or another code point that Unicode leaves
// without a glyph (variation selectors, fillers such as U+3164 and
// U+034F). A byte that is no UTF-8 in a line read as Latin-1 is a Latin-1
// character: its controls and invisible characters are those above. Such
// a character is none the breeder meant: it would make a level of its own
// that prints exactly like the code it copies. The readers of data,
// pedigree and per-family value files refuse the line with the text this
// returns, "" when the code is clean; it names the line's field `campo`
// (from 1) and the first such character, and shows the code with each one
// made visible (a control byte of ASCII in caret notation, "F0^A2"; any
// other by its code point, "F1<U+00A0>"). Accented letters and every other
// printable character are characters of a code; case and leading zeros are
// part of it: "F1", "f1" and "F01" stay three codes.
std::string codigoControle(std::string_view texto, int campo);

// Characters (not bytes) of UTF-8 text.
int nCaracteres(std::string_view utf8);
std::string primeirosCaracteres(std::string_view utf8, int n);  // at most n characters
std::size_t bytesDosPrimeiros(std::string_view utf8, int n);    // bytes of those characters
std::string preencher(std::string_view utf8, int n);           // cut or pad to n characters

}  // namespace rt
