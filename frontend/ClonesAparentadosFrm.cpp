/*
 * Offers three designs of models and keeps the input controls in step with the design and model
 * chosen. The design handler sets the group that decides whether zeros count; the model handler
 * sets the method group, the pedigree row and the h2g field; CompletarValores then adds this
 * form's values to a run. Both handlers make their own settings after the base handler has run, so
 * that these are the ones that stand.
 */
#include "ClonesAparentadosFrm.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden). ed_h2g follows the
// design, not the mask: shown on the first two designs except for model 182.
const CatalogoModelos& CatalogoClonesAparentados() {
    static const CatalogoModelos catalogo = {
        {"Blocos ao Acaso", false,
         {
          {"030. Blocos ao acaso, teste de clones aparentados, uma planta por parcela", "x-----"},
          {"031. Blocos ao acaso, teste de clones aparentados, uma planta por parcela, vários locais", "xx----"},
          {"047. Blocos ao acaso, teste de clones aparentados, várias plantas por parcela", "xx----"},
          {"050. Blocos ao acaso, teste de clones aparentados, várias plantas por parcela, vários locais", "xxx---"},
          {"141. Modelo com covariável : Blocos ao acaso, teste de clones aparentados, várias plantas por parcela", "xx----"},
          {"142. Modelo com covariável : Blocos ao acaso, teste de clones aparentados, várias plantas por parcela, vários locais", "xxx---"},
          {"164. Modelo resistência a doenças: avaliação clonal e seminal de genitores, DBC ou DIC, uma planta por parcela", "x-----"},
         }},
        {"Blocos Incompletos ( Látice, Alpha, Aumentados )", false,
         {
          {"032. Látice, teste de clones aparentados, uma planta por parcela, vários locais", "xxx---"},
          {"048. Látice, teste de clones aparentados, uma planta por parcela", "xx----"},
          {"049. Látice, teste de clones aparentados, várias plantas por parcela", "xxx---"},
          {"092. Blocos aumentados, teste de clones aparentados, uma planta por parcela, um local, medidas repetidas", "xxx---"},
          {"143. Modelo com covariável : Látice, teste de clones aparentados, uma planta por parcela", "xx----"},
          {"144. Modelo com covariável : Látice, teste de clones aparentados, uma planta por parcela, vários locais", "xxx---"},
          {"182. Teste clonal com familias de irmaos completos (Cana-de-açúcar, Mandioca e Eucalipto)", "xxx---"},
         }},
        {"Matriz A Completa", false,
         {
          {"165. Modelo Individual - Matriz A Completa", "x-----"},
          {"166. Modelo Individual - Matriz A Completa + 1 fator", "xx----"},
          {"167. Modelo Individual - Matriz A Completa + 2 fatores", "xxx---"},
          {"168. Modelo Individual - Matriz A Completa + 3 fatores", "xxxx--"},
          {"169. Modelo Individual - Matriz A Completa + 3 fatores : Modelo Clone / Família", "xxxx--"},
          {"184. Matriz A", "xx----"},
         }},
    };
    return catalogo;
}

namespace {
// Position of the complete-matrix design in the catalogue, counted from 0: moving the designs
// there means changing this too.
constexpr int MATRIZACOMPLETA = 2;
}  // namespace

TfrmClonesAparentados::TfrmClonesAparentados() : TfrmAnalise("frmClonesAparentados", CatalogoClonesAparentados()) {
    // The three designs stand in one column.
    auto* grade = static_cast<QGridLayout*>(rgDelineamentoExperimental->layout());
    for (int i = 0; i < rgDelineamentoExperimental->Count(); ++i) {
        grade->removeWidget(rgDelineamentoExperimental->Botao(i));
        grade->addWidget(rgDelineamentoExperimental->Botao(i), i, 0);
    }
    CriarLinhaPedigree();
    ed_h2g = new TLabeledEdit("h2g", "0.15", pnlParametros);
    ed_h2g->setObjectName("ed_h2g");
    ed_h2g->EditLabel()->setFixedWidth(edVf->EditLabel()->minimumWidth());
    ed_h2g->Edit()->setFixedWidth(edVf->Edit()->minimumWidth());
    auto* parametros = static_cast<QVBoxLayout*>(pnlParametros->layout());
    // The field goes directly below ed_c24. The position is looked up because the number of rows
    // above belongs to the base form; the widths copied from edVf keep the columns aligned.
    parametros->insertWidget(parametros->indexOf(ed_c24) + 1, ed_h2g);
    chbBLUP_Heterogeneo->setVisible(false);
}

void TfrmClonesAparentados::rgDelineamentoExperimentalClick() {
    TfrmAnalise::rgDelineamentoExperimentalClick();
    // The complete-matrix models count zeros; the others start without them.
    const bool matriz = rgDelineamentoExperimental->ItemIndex() == MATRIZACOMPLETA;
    // Item 0 counts zeros, item 1 does not. The complete-matrix design locks the group at 0; the
    // other two start at 1 and leave it open, so an earlier choice is lost whenever this handler
    // runs.
    rgConsiderarZeros->SetItemIndex(matriz ? 0 : 1);
    rgConsiderarZeros->setEnabled(!matriz);
}

void TfrmClonesAparentados::cbModeloClick() {
    // Lifts the lock that 184 may have left: going from 184 to 165 frees the group. Done before
    // the base handler, so that anything it sets for the new model is kept.
    rgREML_BLUP->setEnabled(true);
    TfrmAnalise::cbModeloClick();
    const int modelo = ModeloAtual();
    if (modelo == 184) {
        // The relationship matrix alone: predictions only. The next model the
        // user chooses frees the group and keeps "BLUP" on view to change.
        rgREML_BLUP->SetItemIndex(1);
        rgREML_BLUP->setEnabled(false);
    }
    MostrarLinhaPedigree(modelo != 182);
    // Both tests are needed: 165 is excluded by its design, while 182 stands in the second design
    // and is excluded by number. Model 030 passes both and shows the field.
    ed_h2g->SetVisible(rgDelineamentoExperimental->ItemIndex() != MATRIZACOMPLETA && modelo != 182);
}

void TfrmClonesAparentados::CompletarValores(ExecCmd::ValoresParametros& v) {
    v.taxaAutofecundacao = 0.0;
    // Read whether or not the field is on view: a run of 165 also carries its text, 0.15 unless
    // edited.
    v.h2g = ValorEdicao(ed_h2g);
    v.h2d = 0.0;
    v.arquivoPedigree = RegistroPedigree();
    // Fixed to match the check box that the constructor hides.
    v.blupHeterogeneo = "N";
}
