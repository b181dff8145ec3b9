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

// A character inside the text of a code that does not show: a control byte,
// below 0x20 (the tab excepted, which the readers take as a separator and so
// reach a code only between quotes) or 0x7F, or an invisible character
// (U+00A0 no-break space, U+2007 figure space, U+200B to U+200D zero-width
// space, non-joiner and joiner, U+202F narrow no-break space, U+FEFF
// anywhere but before a file's first line, where the line reading drops
// it). Such a character is none the breeder meant: it would make a level
// of its own that prints exactly like the code it copies. The readers of
// data, pedigree and per-family value files refuse the line with the text
// this returns, "" when the code is clean; it names the line's field
// `campo` (from 1) and the first such character, and shows the code with
// each one made visible (a control byte in caret notation, "F0^A2"; an
// invisible character by its code point, "F1<U+00A0>"). Case and leading
// zeros are part of a code: "F1", "f1" and "F01" stay three codes.
std::string codigoControle(std::string_view texto, int campo);

// Characters (not bytes) of UTF-8 text.
int nCaracteres(std::string_view utf8);
std::string primeirosCaracteres(std::string_view utf8, int n);  // at most n characters
std::size_t bytesDosPrimeiros(std::string_view utf8, int n);    // bytes of those characters
std::string preencher(std::string_view utf8, int n);           // cut or pad to n characters

}  // namespace rt
