/*
 * Creates the main window, then each family's form by ascending criacao.
 */
#include "Janelas.h"

#include <algorithm>
#include <vector>

#include "FamiliasAnalise.h"
#include "TavoramFrm.h"

void CriarJanelas(TApplication& programa) {
    programa.CreateForm(frmTavoram);
    std::vector<const FamiliaAnalise*> ordem;
    for (const FamiliaAnalise& familia : FamiliasAnalise()) ordem.push_back(&familia);
    // Sorting pointers leaves the family table's own order untouched.
    std::ranges::sort(ordem, {}, &FamiliaAnalise::criacao);
    for (const FamiliaAnalise* familia : ordem) {
        // Has to precede SetCaption, which uses the created form.
        programa.CreateForm(*familia->formulario, familia->criar);
        (*familia->formulario)->SetCaption(familia->Legenda());
    }
}
