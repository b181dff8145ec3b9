/*
 * Runs a single-list form in which two models, 194 and 195, also take index weights. The table
 * PESOS decides which models these are, and supplies their hints, their index line and the number
 * of weights they use. Choosing a model shows or hides the four edits through that table.
 * Completing a run's parameters reads the edits into b1 to b4, copies them to the run and adds a
 * notice when the weights in use are all zero.
 */
#include "SelecaoDistribuicaoMaximoFrm.h"

#include <algorithm>

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden). The index weights b1 to b4 follow the
// model, not the mask (shown for 194 and 195).
const CatalogoModelos& CatalogoSelecaoDistribuicaoMaximo() {
    // The weights have no place in the six-character masks: 193 and 194 share "xxxx-x", yet only
    // 194 shows b1 to b4.
    static const CatalogoModelos catalogo = {
        {"", false,
         {
          {"170. Seleção em S0 (Irmãos Germanos) com Medidas Repetidas", "xxxx-x"},
          {"171. Seleção em S1 com Medidas Repetidas", "xxxx-x"},
          {"172. Seleção em S2 com Medidas Repetidas", "xxxx-x"},
          {"173. Seleção em S3 com Medidas Repetidas", "xxxx-x"},
          {"174. Seleção em S4 com Medidas Repetidas", "xxxx-x"},
          {"175. Seleção em S5 com Medidas Repetidas", "xxxx-x"},
          {"176. Seleção em S2 com uma só Medida", "xxx---"},
          {"177. Seleção em S3 com uma só Medida", "xxx---"},
          {"178. Seleção em S4 com uma só Medida", "xxx---"},
          {"179. Seleção em S5 com uma só Medida", "xxx---"},
          {"180. Seleção em S1+S2+S3+S4 (BDP-BLUP) (Vantiro, Ortaldi, et al. 2014)", "xxx---"},
          {"186. SIPPPG-BLUP (Vantiro, Ortaldi, et al. 2015)", "xxx---"},
          {"187. Avaliação de Populações F2 (ou F3) e Genitores", "xxx---"},
          {"188. Avaliação de Populações e Progênies/Pop em uma Geração", "xxx---"},
          {"191. Avaliação de Populações F1 e Genitores", "xxx---"},
          {"192. Cruzamentos Fatoriais entre Linhagens: Dados Simultâneos de Populações e Genitores", "xxxx-x"},
          {"193. Progenies de várias populações, com medidas repetidas (C. arábica)", "xxxx-x"},
          {"194. Seleção Simultânea pelos Genitores, F1 e F2 (Cruz. Fatoriais)", "xxxx-x"},
          {"195. Seleção com 4 entidades genéticas: spp, pop, prog, ind (com med. repet.)", "xxxx-x"},
         }},
    };
    return catalogo;
}

// The weight edits are created only after the base constructor has finished, so nothing that runs
// during base construction may use them.
TfrmSelecaoDistribuicaoMaximo::TfrmSelecaoDistribuicaoMaximo()
    : TfrmListaUnica("frmSelecaoDistribuicaoMaximo", CatalogoSelecaoDistribuicaoMaximo()) {
    // Below the phenotypic variance, empty, shown by cbModeloClick.
    ed_b1 = AdicionarEdicao("ed_b1", "b1");
    ed_b2 = AdicionarEdicao("ed_b2", "b2");
    ed_b3 = AdicionarEdicao("ed_b3", "b3");
    ed_b4 = AdicionarEdicao("ed_b4", "b4");
}

// What each index weight multiplies in the selection index of the model's
// crosses (194) or genetic entities (195).
struct PesosIndice {
    int modelo;
    const char* dicas[4];  // UTF-8; b1 to b4
    const char* indice;    // the report's index line
    // Counts from b1 onwards, so the weights in use must come first: 3 means b1, b2 and b3.
    int usados;            // the weights the model reads
};
// A row here is enough to make a model show the edits and send its weights; the model must also be
// in the catalogue to be chosen.
static const PesosIndice PESOS[] = {
    {194,
     {"b1: peso, no índice de seleção dos cruzamentos, da média dos efeitos dos dois genitores (Pai1 e Pai2).",
      "b2: peso, no índice de seleção dos cruzamentos, do efeito do próprio cruzamento (F1).",
      "b3: peso, no índice de seleção dos cruzamentos, do efeito da população F2 do cruzamento.",
      "b4: não é usado pelo modelo 194 (seu índice tem três pesos)."},
     "Seleção por b1 x 0.5 (Pai1 + Pai2) + b2 x F1 + b3 x F2", 3},
    {195,
     {"b1: peso, no índice de seleção, do efeito da entidade genética 1 (g1).",
      "b2: peso, no índice de seleção, do efeito da entidade genética 2 (g2).",
      "b3: peso, no índice de seleção, do efeito da entidade genética 3 (g3), a que é ordenada.",
      "b4: peso, no índice de seleção, do efeito da entidade genética 4 (g4)."},
     "Seleção por b1 x g1 + b2 x g2 + b3 x g3 + b4 x g4", 4},
};

// The result points into the static table, so it stays valid and must not be deleted. Null means
// that the model has no index weights, and callers test for it.
static const PesosIndice* pesosDo(int modelo) {
    for (const PesosIndice& p : PESOS)
        if (p.modelo == modelo) return &p;
    return nullptr;
}

bool TfrmSelecaoDistribuicaoMaximo::ComPesos() const { return pesosDo(ModeloAtual()) != nullptr; }

void TfrmSelecaoDistribuicaoMaximo::cbModeloClick() {
    TfrmListaUnica::cbModeloClick();
    for (auto* edicao : {ed_b1, ed_b2, ed_b3, ed_b4}) edicao->SetVisible(ComPesos());
    // Resets the stored numbers only; the text in the edits is not touched by this line.
    if (!ComPesos()) b1 = b2 = b3 = b4 = 0.0;
    if (const PesosIndice* p = pesosDo(ModeloAtual())) {
        TLabeledEdit* const edicoes[] = {ed_b1, ed_b2, ed_b3, ed_b4};
        // Going from 194 to 195 changes the meaning of each weight, so the hints are replaced at
        // each choice. For other models the old hints remain, but their edits are hidden.
        for (int k = 0; k < 4; ++k) edicoes[k]->setToolTip(QString::fromUtf8(p->dicas[k]));
    }
}

void TfrmSelecaoDistribuicaoMaximo::CompletarValores(ExecCmd::ValoresParametros& v) {
    if (ComPesos()) {
        // Shown for these models; blank gives 0.
        b1 = ValorEdicao(ed_b1);
        b2 = ValorEdicao(ed_b2);
        b3 = ValorEdicao(ed_b3);
        b4 = ValorEdicao(ed_b4);
    } else {
        // Hidden edits may still hold text from an earlier choice, so they are not read and the
        // run gets zeros.
        b1 = b2 = b3 = b4 = 0.0;
    }
    v.b1 = b1;
    v.b2 = b2;
    v.b3 = b3;
    // For 194 a typed b4 is still passed on, although that model's index has three weights.
    v.b4 = b4;
    v.blupHeterogeneo = "N";
    // Weights all zero (left blank): the index is the general mean for every
    // entry, and its table ranks nothing; the report must not pass for one.
    if (const PesosIndice* p = pesosDo(ModeloAtual())) {
        const double pesos[] = {b1, b2, b3, b4};
        // Only the first usados weights count. With 194 and 0, 0, 0, 1 the notice is still given,
        // because b4 is outside the three; with 0, 0.5, 0, 0 it is not. The notice is added to a
        // list and does not stop this method. Its wording covers three or four weights.
        if (std::all_of(pesos, pesos + p->usados, [](double b) { return b == 0.0; }))
            AvisosFormulario << QString::fromUtf8("Os pesos do índice (%1) estão em branco ou iguais a zero: na tabela "
                                                  "\"%2\" o índice é a média geral para todos, e a ordem não "
                                                  "seleciona nada. Informe os pesos para ordenar pelo índice.")
                                    .arg(p->usados == 3 ? "b1, b2 e b3" : "b1, b2, b3 e b4", QString::fromUtf8(p->indice));
    }
}
