#include "Constantes.h"

namespace CONSTANTES {

void zerarContagens(unsigned quais) {
    const struct {
        unsigned bit;
        int* contagem;
    } contagens[] = {{contagem::individuos, &NINDIVIDUOS}, {contagem::familias, &NFAMILIAS},
                     {contagem::genitores, &NGENITORES},   {contagem::blocos, &NBLOCOS},
                     {contagem::parcelas, &NPARCELAS},     {contagem::arvores, &NARVORES},
                     {contagem::locais, &NLOCAIS},         {contagem::fator4, &NFATOR4},
                     {contagem::fator5, &NFATOR5},         {contagem::fator6, &NFATOR6},
                     {contagem::fator7, &NFATOR7},         {contagem::celulas, &NCELULASLOCALFAMILIA}};
    for (const auto& c : contagens)
        if ((quais & c.bit) != 0) *c.contagem = 0;
}

void reset() {
    UNIDADEERRO = 86;
    MODOBLUPHET = 0;
    NITERACOESTOTAL = 0;
    zerarContagens(contagem::todas);
    MAXINDIVIDUOS = MAXFAMILIAS = MAXGENITORES = MAXBLOCOS = MAXPARCELAS = 0;
    MAXLOCAIS = MAXFATOR4 = MAXFATOR5 = MAXFATOR6 = 0;
    MAXCELULASLOCALFAMILIA = MAXEQUACOES = MAXNAOZEROS = 0;
}

}  // namespace CONSTANTES
