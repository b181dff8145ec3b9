#pragma once
// The heterogeneous-variance solution: one BLUP pass at the variance
// components of the main run, with the residual variance of each genetic
// unit in place of the common one.
//
// The main run leaves, per genetic unit F, the variance VARFAM(F) of the
// residuals of its records (the per-genotype table of the .Het file). Each
// random level then takes the ratio of its own unit's residual variance to
// its block's component: the unit itself VARFAM(F)/VARA, a plot, factor-4,
// factor-5 or factor-6 level linked to F VARFAM(F)/VARC, /VARQ, /VARP,
// /VARU, a dominance equation VARFAM(F)/VARDOM (L1FAM, L2FAM, L3FAM, L4FAM,
// L7FAM and L5FAM); the unit-by-location cells keep the common ratio
// LAMBDAT. A component exactly 0 gives ratio 0 (the levels are solved
// without shrinkage), except the dominance block, which is then held at
// zero: its equations repeat the units' incidence, so without a ratio of
// its own the units' effects would all be 0 and the dominance effects
// would take the whole of each unit's effect.
//
// The system has no block equations: the main run's block solutions B are
// taken off the observations (SOLUCAO::MATRIZMONTARHET), so B, MEDIAGERAL,
// the components, VARFAM, DEVIANCIA and INDIVIDUODEV keep the main run's
// values. The genetic units are unrelated in this pass: no relationship
// inverse enters it. Equation layout: LEIAUTE(false) (SolucaoMontagem.h).
//
// Files (unit 9901, each created anew and closed): the effect file without
// the blocks group, then the likelihood and residual file, whose Log L uses
// the overall residual variance VARRESIDUAL and whose residuals stay only in
// INDIVIDUOVALOR.
#include <string>

namespace SOLUCAO {

// The whole pass: the model's flags INTERACAOLOCAL and PARCELAFIXA from its
// catalogue row (fatosModelo) as the main run set them, the per-unit ratios,
// LAMBDAT := 0 when VART is 0, H2GDADO := 0, the assembly with the ratios
// (MATRIZREMONTARBLUPHET), the solution (SISTEMASOLUCAOHET), the effect file
// ARQEFE and the likelihood file ARQDEV. Estimates nothing.
void PROBLEMASOLUCAOHET(double FATOREFEITO, const std::string& ARQDEV, const std::string& ARQEFE);

// The heterogeneous-variance equations assembled and copied to the working
// side, and every random level's ratio added to its diagonal (the dominance
// equations held at zero when VARDOM is 0). A level whose unit link lies
// outside 1..NFAMILIAS takes the ratio of the overall residual variance.
void MATRIZREMONTARBLUPHET(double FATOREFEITO);

// Factorises the working side, solves for the assembled right-hand sides
// and scatters the solution into A, C, Q, P, T (with the cells), U,
// BETACOVARIAVEL (with the covariate) and D (with dominance). Nothing else:
// no residual variance, traces or FAMDIAGC22.
void SISTEMASOLUCAOHET();

}  // namespace SOLUCAO
