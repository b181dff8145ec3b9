#pragma once
// Fixed texts of the front end.
inline constexpr const char* NOMEPRODUTO = "TAVORAM-REML/BLUP";
// The version line beside the product name: date of the current version and
// the number of models.
inline constexpr const char* LINHAVERSAO = "Versão de 16/12/2026 - 200 Modelos";
inline constexpr const char* SUBTITULO = "Modelos Lineares Mistos via REML/BLUP e REML/GLS";
