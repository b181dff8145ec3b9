#pragma once
// Fixed texts of the front end.
inline constexpr const char* NOMEPRODUTO = "TAVORAM-REML/BLUP";
// The version beside the product name: the date of the current version
// (the main window adds the number of models of the engine's catalogue).
inline constexpr const char* DATAVERSAO = "Versão de 16/12/2026";
inline constexpr const char* SUBTITULO = "Modelos Lineares Mistos via REML/BLUP e REML/GLS";
