/*
 * Supplies the catalogue of the covariate models, split into two designs, and a form that hands it
 * to the analysis frame. The frame works from the catalogue by reference: the positions chosen in
 * the design group and the model box lead to a model, and the same lines later give the title of
 * the run. A new model therefore needs only a new line here, under the design where it should be
 * offered.
 */
#include "ModelosMistosCovariavelFrm.h"

// Masks: h2, c2, c21, c22, c23, c24 (x shown, - hidden). Both designs offer
// the heterogeneous-variance run, so its box is always shown.
const CatalogoModelos& CatalogoModelosMistosCovariavel() {
    // The masks grow with the trial: model 127 shows h2 and c2, and 128, the same trial over
    // several locations, adds c21. Model 130 has "xxxx-x", so its repeated measures bring in c24
    // while c23 stays hidden.
    static const CatalogoModelos catalogo = {
        {"Blocos ao Acaso", true,
         {
          {"119. Modelo com covariável : Blocos ao acaso, teste de clones não aparentados, uma planta por parcela", "x-----"},
          {"127. Modelo com covariável : Blocos ao acaso, teste de clones não aparentados, várias plantas por parcela", "xx----"},
          {"128. Modelo com covariável : Blocos ao acaso, teste de clones não aparentados, várias plantas por parcela, vários locais", "xxx---"},
          {"131. Modelo com covariável : Blocos ao acaso, progênies de meios irmãos, várias plantas por parcela", "xx----"},
          {"132. Modelo com covariável : Blocos ao acaso, progênies de meios-irmãos, várias plantas por parcela, vários locais", "xxx---"},
          {"135. Modelo com covariável : Blocos ao acaso, progênies de meios irmãos, uma planta por parcela", "x-----"},
          {"136. Modelo com covariável : Blocos ao acaso, progênies de meios irmãos, uma planta por parcela, vários locais", "xx----"},
          {"139. Modelo com covariável : Fatorial Interpopulacional : Blocos, várias plantas por parcela, um local", "xxxx--"},
          {"140. Modelo com covariável : Fatorial Interpopulacional : Blocos, uma planta por parcela, um local", "xxx---"},
          {"145. Modelo com covariável : Blocos ao acaso, progênies de irmãos germanos, várias plantas por parcela", "xx----"},
          {"146. Modelo com covariável : Blocos ao acaso, progênies de irmãos germanos, várias plantas por parcela, vários locais", "xxx---"},
         }},
        {"Blocos Incompletos ( Látice, Alpha, Aumentados )", true,
         {
          {"129. Modelo com covariável : Látice, teste de clones não aparentados, várias plantas por parcela, vários locais", "xxxx--"},
          {"130. Modelo com covariável : Látice, genótipos, várias plantas por parcela, vários locais, medidas repetidas", "xxxx-x"},
          {"133. Modelo com covariável : Látice, progênies de meios-irmãos, várias plantas por parcela", "xxx---"},
          {"134. Modelo com covariável : Látice, progênies de meios-irmãos, várias plantas por parcela, vários locais", "xxxx--"},
          {"137. Modelo com covariável : Látice, progênies de meios irmãos, uma planta por parcela", "xx----"},
          {"138. Modelo com covariável : Látice, progênies de meios-irmãos, uma planta por parcela, vários locais", "xxx---"},
          {"163. Modelo com covariável : BLUP-VEG Individual", "xxx---"},
         }},
    };
    // The static object lives until the program ends, so the form may keep the reference.
    return catalogo;
}

TfrmModelosMistosCovariavel::TfrmModelosMistosCovariavel()
    : TfrmAnalise("frmModelosMistosCovariavel", CatalogoModelosMistosCovariavel()) {
    // cbModelo belongs to the frame and exists once the base constructor has run.
    cbModelo->SetAutoDropDown(true);
}
