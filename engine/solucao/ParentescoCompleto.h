#pragma once
// The inverse of the complete relationship matrix of a pedigree, for the
// individual models whose genetic units are the pedigree members (models
// 165 to 169, 183 and 184).
//
// The inverse is written straight from the pedigree by Henderson's rules for
// a pedigree without inbreeding: each member adds its contributions (below)
// to the entries of itself and of its known parents, and the inverse is
// their sum. A parent is known when its code is a member (the pedigree
// reader makes every parent and every genetic unit a member, a founder
// without a line of its own being a base member); a parent given as "0" is
// unknown.
//
//   parents known        contributions of member i
//   none                 (i, i) + 1
//   one, p (the mother   (i, i) + 4/3; (i, p), (p, i) - 2/3; (p, p) + 1/3
//   when she is known)
//   both, father s and   (i, i) + 2; (i, d), (i, s), (d, i), (s, i) - 1;
//   mother d             (d, d), (s, s), (d, s), (s, d) + 1/2
//
// 2, 1 and 1/2 are exact; the thirds are single-precision values widened to
// double (4/3 = 1.3333333730697632, 2/3 = 0.6666666865348816, 1/3 =
// 0.3333333432674408), so every entry a one-parent member touches carries
// that rounding. No inbreeding coefficient enters: the result is the inverse
// of the relationship matrix of the pedigree taken as non-inbred, and it
// does not depend on the order of the pedigree lines apart from the
// rounding of the sums (a member named as both parents of i adds both
// parents' contributions: (i, p) - 2, (p, p) + 2).
//
// Held sparse: the contributions, at most nine per member, are sorted by
// row and column and summed in the order in which the members made them
// (the order in which a dense table cleared to zero would have received
// them), so every value is the one the dense sum gives. SOLUCAO::A1 then
// holds one row of non-zero elements per genetic unit, sorted by column,
// and the working copy and the traces visit exactly the non-zero elements
// in the order a scan of the dense matrix row by row would: memory and time
// grow with the members, never with their square.
//
// Members and genetic units meet by code: entry (i, j) over members goes to
// A1(g, h) with g and h the genetic units of the codes of members i and j;
// a member whose code is no unit is passed over. The leading NGENITORES
// block of A1 is replaced; elements beyond it keep what they held. The run
// control then sets NFAMILIAS to NGENITORES.
//
// The routine belongs to module SOLUCAO165, named after the first model that
// uses it; the module's other part, model 165's report, is
// engine/models/Solucao165.cpp.
namespace SOLUCAO165 {

// The inverse relationship matrix of the pedigree members into SOLUCAO::A1.
// Reads NGENITORES, the member tables (GENITORES) and the genetic-unit codes.
void MATRIZA1COMPLETAMONTAR();

}  // namespace SOLUCAO165
