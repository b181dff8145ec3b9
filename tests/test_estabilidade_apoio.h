#pragma once
// A trial at several locations set directly into the run-wide tables, as
// the several-location readers and the solution would leave them, for the
// tests of the stability reports (models 51 to 54).
#include <string>
#include <vector>

#include "Constantes.h"
#include "dados/Arvores.h"
#include "dados/Blocos.h"
#include "dados/Dados.h"
#include "dados/Fatores4.h"
#include "dados/Individuos.h"
#include "dados/Locais.h"
#include "runtime/Codigo.h"
#include "solucao/Solucao.h"
#include "test_relatorio_apoio.h"

namespace apoio {

struct CelulaLocal {
    int genotipo, local;
    std::string codigo;
    double ge;  // Q of the factor-4 level
};
struct BlocoLocal {
    int local;
    double B;
};
struct EnsaioLocais {
    std::vector<std::string> genotipos;  // codes of genotypes 1..F
    std::vector<double> A;               // their effects
    std::vector<std::string> locais;     // codes of locations 1..L
    std::vector<BlocoLocal> blocos;      // blocks 1..nb
    std::vector<CelulaLocal> celulas;    // factor-4 levels 1..NFATOR4
    int registros = 40;                  // NINDIVIDUOS
    double arvoreMaxima = 5.0;           // ARVOREMAXIMA
};

// Installs the trial; MEDIAGERAL is the mean of the block solutions. The
// capacity of the record arrays is N + F + `folga` (the slots they hold
// are always enough for the tables).
inline void instalarLocais(const EnsaioLocais& e, int folga = 0) {
    const int N = e.registros, F = static_cast<int>(e.genotipos.size()), L = static_cast<int>(e.locais.size()),
              nb = static_cast<int>(e.blocos.size()), nq = static_cast<int>(e.celulas.size());
    const int M = N + F + nq + 1;
    alocarTabelas(M, F, nb, 1);
    INDIVIDUOS::INDIVIDUOLOCALFAM.allocate(M, 0);
    CONSTANTES::NINDIVIDUOS = N;
    CONSTANTES::NFAMILIAS = F;
    CONSTANTES::NLOCAIS = L;
    CONSTANTES::NBLOCOS = nb;
    CONSTANTES::NFATOR4 = nq;
    CONSTANTES::MAXINDIVIDUOS = N + F + folga;
    CONSTANTES::MAXFAMILIAS = F;
    CONSTANTES::MAXLOCAIS = L;
    CONSTANTES::MAXBLOCOS = nb;
    CONSTANTES::MAXFATOR4 = nq;
    ARVORES::ARVOREMAXIMA = e.arvoreMaxima;
    for (int f = 1; f <= F; ++f) {
        FAMILIAS::FAMILIACODIGO(f) = rt::codigo(e.genotipos[f - 1]);
        DADOS::A(f) = e.A[f - 1];
    }
    LOCAIS::LOCALCODIGO.allocate(L, rt::codigoBranco());
    for (int l = 1; l <= L; ++l) LOCAIS::LOCALCODIGO(l) = rt::codigo(e.locais[l - 1]);
    BLOCOS::BLOCOLOCAL.allocate(nb, 0);
    double soma = 0.0;
    for (int b = 1; b <= nb; ++b) {
        BLOCOS::BLOCOCODIGO(b) = rt::codigo("B" + std::to_string(b));
        BLOCOS::BLOCOLOCAL(b) = e.blocos[b - 1].local;
        DADOS::B(b) = e.blocos[b - 1].B;
        soma += e.blocos[b - 1].B;
    }
    SOLUCAO::MEDIAGERAL = soma / nb;
    FATORES4::FATOR4CODIGO.allocate(nq, rt::codigoBranco());
    FATORES4::FATOR4LOCAL.allocate(nq, 0);
    FATORES4::FATOR4FAMILIA.allocate(nq, 0);
    DADOS::Q.allocate(nq, 0.0);
    for (int m = 1; m <= nq; ++m) {
        const CelulaLocal& c = e.celulas[m - 1];
        FATORES4::FATOR4CODIGO(m) = rt::codigo(c.codigo);
        FATORES4::FATOR4LOCAL(m) = c.local;
        FATORES4::FATOR4FAMILIA(m) = c.genotipo;
        DADOS::Q(m) = c.ge;
    }
}

}  // namespace apoio
