#include "Despacho.h"

#include <string>

#include "Constantes.h"
#include "dados/EntradaDados.h"
#include "dados/EntradaDadosLocal.h"
#include "Parametros.h"
#include "solucao/Solucao.h"
#include "solucao/Solucao165.h"
#include "Tavoram_W.h"
#include "models/Solucao01.h"
#include "models/Solucao04.h"
#include "models/Solucao158.h"
#include "models/Solucao159.h"
#include "models/Solucao19.h"
#include "models/Solucao22.h"
#include "models/Solucao80.h"
#include "models/Solucao82.h"
#include "runtime/Formato.h"
#include "runtime/Parada.h"

// The model catalogue: one row per model number, 1 to 200, with the pair of
// genetic coefficients, the data reader, the pedigree steps and the report
// (its argument list and, once built, its routine). A report routine joins
// the catalogue by naming it in its model's row: {UF, SOLUCAO04::RESOLVER04}.
namespace DESPACHO {

namespace {
using enum Par;
using enum Pedigree;
using enum Argumentos;
namespace E = ENTRADADADOS;

constexpr Modelo catalogo[201] = {
    /*   0 */ {},
    /*   1 */ {P4, E::DADOS3, SemPedigree, {UF, SOLUCAO01::RESOLVER01}},
    /*   2 */ {P1, E::DADOS3, SemPedigree, U},
    /*   3 */ {P1, E::DADOS4, SemPedigree, U},
    /*   4 */ {P4, E::DADOS4, SemPedigree, {UF, SOLUCAO04::RESOLVER04}},
    /*   5 */ {P4, E::DADOS4, SemPedigree, UF},
    /*   6 */ {P4, E::DADOS4, SemPedigree, UF},
    /*   7 */ {P1, E::DADOS4, SemPedigree, U},
    /*   8 */ {P4, E::DADOS4, SemPedigree, UF},
    /*   9 */ {P1, E::DADOS4, SemPedigree, U},
    /*  10 */ {P4, E::DADOS4, SemPedigree, UF},
    /*  11 */ {P1, E::DADOS4, SemPedigree, U},
    /*  12 */ {P1, E::DADOS5, SemPedigree, U},
    /*  13 */ {P4, E::DADOS5, SemPedigree, UF},
    /*  14 */ {P4, E::DADOS5, SemPedigree, UF},
    /*  15 */ {P4, E::DADOS3, SemPedigree, UF},
    /*  16 */ {P1, E::DADOS3, SemPedigree, U},
    /*  17 */ {P1, E::DADOS3, SemPedigree, U},
    /*  18 */ {P1, E::DADOS3, SemPedigree, U},
    /*  19 */ {P4, E::DADOS2, SemPedigree, {UF, SOLUCAO19::RESOLVER19}},
    /*  20 */ {P1, E::DADOS2, SemPedigree, U},
    /*  21 */ {P1, E::DADOS2, SemPedigree, U},
    /*  22 */ {P4, E::DADOS3, SemPedigree, {UF, SOLUCAO22::RESOLVER22}},
    /*  23 */ {P1, E::DADOS3, SemPedigree, U},
    /*  24 */ {P1, E::DADOS3, SemPedigree, UF},
    /*  25 */ {P1, E::DADOS3, SemPedigree, U},
    /*  26 */ {P1, E::DADOS4, SemPedigree, U},
    /*  27 */ {P1, E::DADOS4, SemPedigree, U},
    /*  28 */ {P1, E::DADOS3, SemPedigree, U},
    /*  29 */ {P1, E::DADOS3, SemPedigree, U},
    /*  30 */ {P1, E::DADOS2, A0D, U},
    /*  31 */ {P1, E::DADOS3, A0D, U},
    /*  32 */ {P1, E::DADOS4, A0D, U},
    /*  33 */ {P2, E::DADOS4A, SemPedigree, UF},
    /*  34 */ {P2, E::DADOS4LOCAL, SemPedigree, UF},
    /*  35 */ {P2, E::DADOS4A, SemPedigree, UF},
    /*  36 */ {P2, E::DADOS3A, SemPedigree, UF},
    /*  37 */ {P2, E::DADOS5LOCAL, SemPedigree, UF},
    /*  38 */ {P2, E::DADOS5A, SemPedigree, UF},
    /*  39 */ {P2, E::DADOS5LOCAL, SemPedigree, UF},
    /*  40 */ {P2, E::DADOS4A, A0, UF},
    /*  41 */ {P2, E::DADOS4LOCAL, A0, UF},
    /*  42 */ {P2, E::DADOS4A, A0, UF},
    /*  43 */ {P2, E::DADOS3A, A0, UF},
    /*  44 */ {P2, E::DADOS5LOCAL, A0, UF},
    /*  45 */ {P2, E::DADOS5A, A0, UF},
    /*  46 */ {P2, E::DADOS5LOCAL, A0, UF},
    /*  47 */ {P1, E::DADOS3, A0D, U},
    /*  48 */ {P1, E::DADOS3, A0D, U},
    /*  49 */ {P1, E::DADOS4, A0D, U},
    /*  50 */ {P1, E::DADOS4, A0D, U},
    /*  51 */ {P1, E::DADOS3LOCAL, SemPedigree, U},
    /*  52 */ {P1, E::DADOS3LOCAL, SemPedigree, U},
    /*  53 */ {P1, E::DADOS5LOCAL1, SemPedigree, U},
    /*  54 */ {P1, E::DADOS2LOCAL, SemPedigree, U},
    /*  55 */ {P1, E::DADOS3LOCAL, SemPedigree, U},
    /*  56 */ {P4, E::DADOS5, SemPedigree, UF},
    /*  57 */ {P1, E::DADOS5, SemPedigree, U},
    /*  58 */ {P1, E::DADOS4, SemPedigree, U},
    /*  59 */ {P1, E::DADOS3, SemPedigree, UF},
    /*  60 */ {P1, E::DADOS2, SemPedigree, UF},
    /*  61 */ {P1, E::DADOS4, SemPedigree, UF},
    /*  62 */ {P1, E::DADOS5LOCAL1, SemPedigree, U},
    /*  63 */ {P1, E::DADOS2, SemPedigree, U},
    /*  64 */ {P1, E::DADOS5, SemPedigree, U},
    /*  65 */ {P4, E::DADOS5, SemPedigree, UF},
    /*  66 */ {P1, E::DADOS5, SemPedigree, U},
    /*  67 */ {P4, E::DADOS5, SemPedigree, UF},
    /*  68 */ {P1, E::DADOS4, SemPedigree, U},
    /*  69 */ {P1, E::DADOS4, SemPedigree, U},
    /*  70 */ {P1, E::DADOS4, SemPedigree, U},
    /*  71 */ {P1, E::DADOS5, SemPedigree, U},
    /*  72 */ {P1, E::DADOS6, SemPedigree, U},
    /*  73 */ {P4, E::DADOS6, SemPedigree, UF},
    /*  74 */ {P1, E::DADOS3, SemPedigree, U},
    /*  75 */ {P1, E::DADOS3LOCAL, SemPedigree, U},
    /*  76 */ {P1, E::DADOS3, SemPedigree, U},
    /*  77 */ {P1, E::DADOS3LOCAL, SemPedigree, U},
    /*  78 */ {P1, E::DADOS5LOCAL1, SemPedigree, U},
    /*  79 */ {P1, E::DADOS5LOCAL1, SemPedigree, U},
    /*  80 */ {P4, E::DADOS3, SemPedigree, {UF, SOLUCAO80::RESOLVER80}},
    /*  81 */ {P1, E::DADOS3, SemPedigree, U},
    /*  82 */ {P4, E::DADOS2, SemPedigree, {UF, SOLUCAO82::RESOLVER82}},
    /*  83 */ {P1, E::DADOS2, SemPedigree, U},
    /*  84 */ {P4, E::DADOS2, SemPedigree, UF},
    /*  85 */ {P4, E::DADOSFAMILIABLOCOFATOR4, SemPedigree, UF},
    /*  86 */ {P4, E::DADOS3, SemPedigree, UF},
    /*  87 */ {P1, E::DADOS4, SemPedigree, U},
    /*  88 */ {P1, E::DADOS5, SemPedigree, U},
    /*  89 */ {P1, E::DADOS6, SemPedigree, U},
    /*  90 */ {P1, E::DADOS5, SemPedigree, U},
    /*  91 */ {P1, E::DADOS6, SemPedigree, U},
    /*  92 */ {P1, E::DADOS4, A0D, U},
    /*  93 */ {P4, E::DADOS3, SemPedigree, UF},
    /*  94 */ {P1, E::DADOS3, SemPedigree, U},
    /*  95 */ {P4, E::DADOS2, SemPedigree, UF},
    /*  96 */ {P1, E::DADOS2, SemPedigree, U},
    /*  97 */ {P1, E::DADOS3, SemPedigree, U},
    /*  98 */ {P1, E::DADOS4, SemPedigree, U},
    /*  99 */ {P1, E::DADOS2, SemPedigree, U},
    /* 100 */ {P1, E::DADOS6, SemPedigree, U},
    /* 101 */ {SemPar, nullptr, SemPedigree, UN},
    /* 102 */ {SemPar, nullptr, SemPedigree, UN},
    /* 103 */ {SemPar, nullptr, SemPedigree, UN},
    /* 104 */ {SemPar, nullptr, SemPedigree, UN},
    /* 105 */ {SemPar, nullptr, SemPedigree, UN},
    /* 106 */ {SemPar, nullptr, SemPedigree, UN},
    /* 107 */ {P1, E::DADOS3, SemPedigree, UF},
    /* 108 */ {P1, E::DADOS2, SemPedigree, UF},
    /* 109 */ {P1, E::DADOS4, SemPedigree, UF},
    /* 110 */ {P1, E::DADOS3, SemPedigree, UF},
    /* 111 */ {P1, E::DADOS2, SemPedigree, UF},
    /* 112 */ {P1, E::DADOS4, SemPedigree, UF},
    /* 113 */ {SemPar, nullptr, SemPedigree, UN},
    /* 114 */ {P1, E::DADOS5LOCAL1, SemPedigree, U},
    /* 115 */ {P1, E::DADOS3LOCAL, SemPedigree, U},
    /* 116 */ {P1, E::DADOS6, SemPedigree, U},
    /* 117 */ {P1, E::DADOS4, SemPedigree, U},
    /* 118 */ {P1, E::DADOS3, SemPedigree, U},
    /* 119 */ {P1, E::DADOS2FATOR7, SemPedigree, U},
    /* 120 */ {P1, E::DADOS3, SemPedigree, U},
    /* 121 */ {P1, E::DADOS2, SemPedigree, U},
    /* 122 */ {P1, E::DADOS3, SemPedigree, U},
    /* 123 */ {P1, E::DADOS4, SemPedigree, U},
    /* 124 */ {P1, E::DADOS5, SemPedigree, U},
    /* 125 */ {P1, E::DADOS6, SemPedigree, U},
    /* 126 */ {P1, E::DADOS2, Leitura, Nenhum},
    /* 127 */ {P1, E::DADOS3FATOR7, SemPedigree, U},
    /* 128 */ {P1, E::DADOS4FATOR7, SemPedigree, U},
    /* 129 */ {P1, E::DADOS5FATOR7, SemPedigree, U},
    /* 130 */ {P1, E::DADOS6FATOR7, SemPedigree, U},
    /* 131 */ {P4, E::DADOS3FATOR7, SemPedigree, UF},
    /* 132 */ {P4, E::DADOS4FATOR7, SemPedigree, UF},
    /* 133 */ {P4, E::DADOS4FATOR7, SemPedigree, UF},
    /* 134 */ {P4, E::DADOS5FATOR7, SemPedigree, UF},
    /* 135 */ {P4, E::DADOS2FATOR7, SemPedigree, UF},
    /* 136 */ {P4, E::DADOS3FATOR7, SemPedigree, UF},
    /* 137 */ {P4, E::DADOS3FATOR7, SemPedigree, UF},
    /* 138 */ {P4, E::DADOS4FATOR7, SemPedigree, UF},
    /* 139 */ {P1, E::DADOS5FATOR7, SemPedigree, U},
    /* 140 */ {P1, E::DADOS4FATOR7, SemPedigree, U},
    /* 141 */ {P1, E::DADOS3FATOR7, A0D, U},
    /* 142 */ {P1, E::DADOS4FATOR7, A0D, U},
    /* 143 */ {P1, E::DADOS3FATOR7, A0D, U},
    /* 144 */ {P1, E::DADOS4FATOR7, A0D, U},
    /* 145 */ {P1, E::DADOS3FATOR7, SemPedigree, UF},
    /* 146 */ {P1, E::DADOS4FATOR7, SemPedigree, UF},
    /* 147 */ {P1, E::DADOS3, SemPedigree, UF},
    /* 148 */ {P1, E::DADOS4, SemPedigree, UF},
    /* 149 */ {SemPar, nullptr, SemPedigree, Nenhum},
    /* 150 */ {SemPar, nullptr, SemPedigree, Nenhum},
    /* 151 */ {P1, E::DADOS3LOCAL, SemPedigree, U},
    /* 152 */ {P1, E::DADOS5LOCAL1, SemPedigree, U},
    /* 153 */ {P1, E::DADOS5LOCAL1, SemPedigree, U},
    /* 154 */ {P4, E::DADOS5, SemPedigree, UF},
    /* 155 */ {P1, E::DADOS6LOCAL1, SemPedigree, U},
    /* 156 */ {P1, E::DADOS3, SemPedigree, U},
    /* 157 */ {P1, E::DADOS2, SemPedigree, U},
    /* 158 */ {P4, E::DADOS4, SemPedigree, {UF, SOLUCAO158::RESOLVER158}},
    /* 159 */ {P4, E::DADOS3, SemPedigree, {UF, SOLUCAO159::RESOLVER159}},
    /* 160 */ {P2, E::DADOS5LOCAL, SemPedigree, UF},
    /* 161 */ {P2, E::DADOS5LOCAL, A0, UF},
    /* 162 */ {P2, E::DADOS5A, SemPedigree, UF},
    /* 163 */ {P1, E::DADOS4FATOR7, SemPedigree, URF},
    /* 164 */ {P1, E::DADOS2, A1D, U},
    /* 165 */ {P1, E::DADOS2, Completa, U},
    /* 166 */ {P1, E::DADOS3, Completa, U},
    /* 167 */ {P1, E::DADOS4, Completa, U},
    /* 168 */ {P1, E::DADOS5, Completa, U},
    /* 169 */ {P1, E::DADOS5, Completa, U},
    /* 170 */ {P1, E::DADOS6, SemPedigree, UFC, 1.0f},
    /* 171 */ {P1, E::DADOS6, SemPedigree, UFC, 0.5f},
    /* 172 */ {P1, E::DADOS6, SemPedigree, UFC, 0.167f},
    /* 173 */ {P1, E::DADOS6, SemPedigree, UFC, 0.071f},
    /* 174 */ {P1, E::DADOS6, SemPedigree, UFC, 0.033f},
    /* 175 */ {P1, E::DADOS6, SemPedigree, UFC, 0.016f},
    /* 176 */ {P1, E::DADOS4, SemPedigree, UFC, 0.167f},
    /* 177 */ {P1, E::DADOS4, SemPedigree, UFC, 0.071f},
    /* 178 */ {P1, E::DADOS4, SemPedigree, UFC, 0.033f},
    /* 179 */ {P1, E::DADOS4, SemPedigree, UFC, 0.016f},
    /* 180 */ {P1, E::DADOS3LOCAL, SemPedigree, U},
    /* 181 */ {P1, E::DADOS6, SemPedigree, U},
    /* 182 */ {P1, E::DADOS4, SemPedigree, UF},
    /* 183 */ {P1, E::DADOS3, Completa, Laco},
    /* 184 */ {P1, E::DADOS2, Completa, N},
    /* 185 */ {P1, E::DADOS4, SemPedigree, U},
    /* 186 */ {P1, E::DADOS3LOCAL, SemPedigree, U},
    /* 187 */ {P1, E::DADOS4, SemPedigree, U},
    /* 188 */ {P1, E::DADOS4, SemPedigree, UF},
    /* 189 */ {P2, E::DADOS4A, SemPedigree, U},
    /* 190 */ {P2, E::DADOS5LOCAL, SemPedigree, U},
    /* 191 */ {P1, E::DADOS4, SemPedigree, U},
    /* 192 */ {P1, E::DADOS6, SemPedigree, U},
    /* 193 */ {P1, E::DADOS6, SemPedigree, U},
    /* 194 */ {P1, E::DADOS6, SemPedigree, UB3},
    /* 195 */ {P1, E::DADOS6, SemPedigree, UB4},
    /* 196 */ {P1, E::DADOS4, SemPedigree, U},
    /* 197 */ {P1, E::DADOS6, SemPedigree, U},
    /* 198 */ {P2, E::DADOS4A, SemPedigree, U},
    /* 199 */ {P2, E::DADOS5LOCAL, SemPedigree, U},
    /* 200 */ {P2, E::DADOS5LOCAL, SemPedigree, UF},
};

const Modelo vazio{};
}  // namespace

const Modelo& modelo(int MODELO) { return MODELO >= 1 && MODELO <= 200 ? catalogo[MODELO] : vazio; }

bool temLeitor(rt::Inteiro2 MODELO) { return modelo(MODELO).par != SemPar; }
bool leitorDisponivel(rt::Inteiro2 MODELO) { return modelo(MODELO).leitor != nullptr; }
bool relatorioDisponivel(rt::Inteiro2 MODELO) { return modelo(MODELO).relatorio.disponivel(); }

void PRIMEIRODESPACHO(rt::Inteiro2 MODELO) {
    const Modelo& m = modelo(MODELO);
    switch (m.par) {
        case SemPar: return;  // no reader: the coefficients stay unset
        case P4: TAVORAM::DIVISORVARIANCIA = 4.0; TAVORAM::FATOREFEITO = 0.5; break;
        case P2: TAVORAM::DIVISORVARIANCIA = 2.0; TAVORAM::FATOREFEITO = 0.5; break;
        case P1: TAVORAM::DIVISORVARIANCIA = 1.0; TAVORAM::FATOREFEITO = 1.0; break;
    }
    if (m.leitor == nullptr) modeloIndisponivel(MODELO, "leitura de dados");
    m.leitor(PARAMETROS::ARQNOME);
    // A run without a single record to analyse cannot estimate anything.
    if (CONSTANTES::NINDIVIDUOS == 0)
        rt::stop("Nenhum registro para analisar no arquivo de dados " + PARAMETROS::ARQNOME, CONSTANTES::UNIDADEERRO);
}

void PASSOSPEDIGREE(rt::Inteiro2 MODELO) {
    const Pedigree p = modelo(MODELO).pedigree;
    if (p == SemPedigree) return;
    SOLUCAO::PARENTESCO = true;
    const int NFAMILIASAUX = CONSTANTES::NFAMILIAS;
    ENTRADADADOS::PEDIGREE(PARAMETROS::ARQPEDIGREE);
    if (p == A0 || p == A0D || p == A1D) {
        SOLUCAO::MATRIZAMONTAR(NFAMILIASAUX, p == A1D ? 1 : 0);
    }
    if (p == Completa) {
        SOLUCAO165::MATRIZA1COMPLETAMONTAR();
        CONSTANTES::NFAMILIAS = CONSTANTES::NGENITORES;  // every pedigree member is a genetic unit
    }
    if (p == A0D || p == A1D) {
        SOLUCAO::MATRIZDMONTAR(NFAMILIASAUX);
        SOLUCAO::DOMINANCIA = true;
    }
    if (p == Completa) {
        SOLUCAO::DOMINANCIA = false;
    } else {
        CONSTANTES::NFAMILIAS = NFAMILIASAUX;  // the reader's units hold again
    }
}

void DESPACHORELATORIO(rt::Inteiro2 MODELO, int ARQREL) {
    const Modelo& m = modelo(MODELO);
    const Argumentos a = m.relatorio.argumentos;
    if (a == Nenhum) return;
    if (a == Laco || !m.relatorio.disponivel()) modeloIndisponivel(MODELO, "relatório");
    const double FATOREFEITO = TAVORAM::FATOREFEITO;
    const Rotina& r = m.relatorio.rotina;
    using namespace PARAMETROS;
    switch (a) {
        case U: std::get<1>(r)(ARQREL); break;
        case UF: std::get<2>(r)(ARQREL, FATOREFEITO); break;
        case UN: std::get<3>(r)(ARQREL, ARQNOME); break;
        case URF: std::get<4>(r)(ARQREL, ARQRELNOME, FATOREFEITO); break;
        case UFC: std::get<5>(r)(ARQREL, FATOREFEITO, m.COEFMODELO); break;
        case N: std::get<6>(r)(ARQNOME); break;
        case UB3: std::get<7>(r)(ARQREL, B1DADO, B2DADO, B3DADO); break;
        case UB4: std::get<8>(r)(ARQREL, B1DADO, B2DADO, B3DADO, B4DADO); break;
        case Nenhum:
        case Laco: break;
    }
}

void modeloIndisponivel(rt::Inteiro2 MODELO, const char* oQueFalta) {
    rt::stop(rt::format("(A,I3,A,A,A)", {"Modelo ", MODELO, ": ", oQueFalta, " ainda não disponível nesta versão"}),
             CONSTANTES::UNIDADEERRO);
}

}  // namespace DESPACHO
